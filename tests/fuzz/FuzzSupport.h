#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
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

// The login that the LAN dialogue's target types into its boxes, and that its seeds' module expects.
inline constexpr char LanLoginUser[] = "fuzz-user";
inline constexpr char LanLoginPassword[] = "fuzz-secret";

// Ends the run with the broken invariant named, so that libFuzzer keeps the input as a crash.
void require(bool holds, const char *invariant);

// Bytes as the serial line and the sockets hand them on: each one Windows-1252 character.
QString textOf(QByteArrayView bytes);

// A seed in the form FuzzedDataProvider reads it: the pieces as ConsumeRandomLengthString takes them
// (a backslash doubled, a backslash and one more character ending a piece), then the choices that
// ConsumeIntegralInRange takes from the end, the first choice last.
QByteArray seedOf(const QByteArrayList &pieces, const QByteArray &choices = {});

} // namespace fuzz
