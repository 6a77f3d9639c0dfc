// The project-file loader against arbitrary files. The first input byte chooses whether the header is
// patched to pass the magic, version and CRC checks, so that the body reader is reached as well.
#include "FuzzSupport.h"

#include "project/CRC1632.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    if (size == 0)
        return 0;
    QByteArray content = fuzz::bytesOf(data + 1, size - 1);
    if ((data[0] & 1) && content.size() >= project::ProjectHeaderSize) {
        content.replace(0, 4, "ZQLV");
        qToLittleEndian<qint32>(3, content.data() + 4);
        qToLittleEndian(CRC1632().crc32Bytes(QByteArrayView(content).sliced(project::ProjectHeaderSize)),
                        content.data() + 28);
    }
    project::SetDefaultData();
    const project::ProjectDataRecord before = project::ProjectData;
    const bool loaded = modFile::LoadProject(fuzz::writeBesideProgram("Fuzz.qlv", content));
    if (!loaded && !(project::ProjectData == before))
        __builtin_trap();
    if (loaded && project::dataBytes(project::ProjectData) !=
                      content.mid(project::ProjectHeaderSize, project::ProjectDataSize))
        __builtin_trap();
    return 0;
}
