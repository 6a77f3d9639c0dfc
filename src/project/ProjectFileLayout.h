#pragma once

#include "project/ProjectRecord.h"

#include <QByteArray>
#include <QByteArrayView>

// The byte layout of a project file: ProjectHeader followed by ProjectData, every member at its fixed
// offset, packed, little-endian. Written and read member by member, never by copying memory.
namespace project {

inline constexpr int ProjectHeaderSize = 48;
inline constexpr int ProjectDataSize = 50684;
inline constexpr int ProjectFileSize = ProjectHeaderSize + ProjectDataSize;

[[nodiscard]] QByteArray headerBytes(const ProjectHeaderRecord &header);
[[nodiscard]] QByteArray dataBytes(const ProjectDataRecord &data);

// False, with the record untouched, when the bytes are shorter than the record. Extra bytes are ignored.
[[nodiscard]] bool readHeader(QByteArrayView bytes, ProjectHeaderRecord &header);
[[nodiscard]] bool readData(QByteArrayView bytes, ProjectDataRecord &data);

} // namespace project
