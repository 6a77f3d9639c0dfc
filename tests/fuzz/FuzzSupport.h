#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Sets up once per process: a private program folder, silent message boxes, German texts.
void setUpOnce();

// Writes the input as the named file in the program folder and returns its path.
QString writeBesideProgram(const QString &name, const QByteArray &content);

inline QByteArray bytesOf(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz
