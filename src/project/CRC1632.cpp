/*
 * Computes table-driven 8-bit, 16-bit and 32-bit CRCs over texts converted by platform::toAnsi and
 * over file contents. The constructor fills all three tables; the 32-bit methods call the 32-bit
 * builder again, which returns at once because m_crc32TableReady is already set. File CRCs load
 * the whole file into memory block by block through readFileFrom, calling platform::DoEvents after
 * each block.
 */
#include "project/CRC1632.h"

#include "platform/Encoding.h"
#include "platform/Events.h"
#include "project/FileHelpers.h"

#include <QFile>

#include <optional>

namespace {

// The file methods let the window breathe this often while they read.
constexpr qint64 EventInterval = 10000;

// The bytes of a file from the 0-based position `from`, with the window kept alive every EventInterval
// bytes; nothing when the file is missing, empty, or cannot be read.
std::optional<QByteArray> readFileFrom(const QString &path, qint64 from) {
    if (!modFile::FileExists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return std::nullopt;
    // A start past the end is clamped to the size, so no block is read and the result is the CRC
    // of zero bytes, which is 0 for both CRC-16 and CRC-32.
    if (!file.seek(std::min(from, file.size())))
        return std::nullopt;
    QByteArray content;
    while (!file.atEnd()) {
        const QByteArray block = file.read(EventInterval);
        // A read that returns nothing before the end counts as a failure, not as the end of the
        // file.
        if (block.isEmpty())
            return std::nullopt;
        content += block;
        platform::DoEvents();
    }
    return content;
}

} // namespace

CRC1632::CRC1632() {
    InitCrc8Table();
    InitCrc16Table();
    InitCrc32Table();
}

void CRC1632::InitCrc8Table() {
    for (int i = 0; i < 256; ++i) {
        quint8 reg = quint8(i);
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 0x80) ? quint8((reg << 1) ^ 0x07) : quint8(reg << 1);
        Crc8Table[i] = reg;
    }
}

void CRC1632::InitCrc16Table() {
    for (int i = 0; i < 256; ++i) {
        quint16 reg = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 1) ? quint16((reg >> 1) ^ 0xA001) : quint16(reg >> 1);
        Crc16Table[i] = reg;
    }
}

void CRC1632::InitCrc32Table() {
    if (m_crc32TableReady)
        return;
    for (quint32 i = 0; i < 256; ++i) {
        quint32 reg = i;
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
        Crc32Table[i] = reg;
    }
    m_crc32TableReady = true;
}

quint16 CRC1632::HighByte16(quint16 x) {
    return quint16(x >> 8);
}

quint32 CRC1632::ShiftRight8(quint32 x) {
    return x >> 8;
}

quint8 CRC1632::crc8_update(quint8 nData, quint8 Crc8) const {
    return Crc8Table[nData ^ Crc8];
}

quint8 CRC1632::Crc8(const QString &sMessage) const {
    const std::optional<QByteArray> bytes = platform::toAnsi(sMessage);
    if (!bytes)
        return 0;
    quint8 reg = 0xFF;
    for (char c : *bytes)
        reg = crc8_update(quint8(c), reg);
    return reg;
}

qint32 CRC1632::Crc32(const QString &sMessage) {
    const std::optional<QByteArray> bytes = platform::toAnsi(sMessage);
    return bytes ? crc32Bytes(*bytes) : 0;
}

qint32 CRC1632::crc32Bytes(QByteArrayView bytes) {
    InitCrc32Table();
    quint32 reg = 0xFFFFFFFFu;
    for (char c : bytes)
        reg = ShiftRight8(reg) ^ Crc32Table[(reg ^ quint8(c)) & 0xFF];
    // The register starts at all ones and is inverted here, so empty input gives 0.
    return qint32(~reg);
}

qint32 CRC1632::Crc32File(const QString &sFilename, qint32 StartOffset) {
    InitCrc32Table();
    if (StartOffset < 1)
        return 0;
    // The 1-based offset becomes a 0-based seek position, so StartOffset 1 reads from byte 0.
    const std::optional<QByteArray> content = readFileFrom(sFilename, qint64(StartOffset) - 1);
    return content ? crc32Bytes(*content) : 0;
}

qint16 CRC1632::CRC16(const QString &sMessage) const {
    const std::optional<QByteArray> bytes = platform::toAnsi(sMessage);
    return bytes ? crc16Bytes(*bytes) : 0;
}

qint16 CRC1632::crc16Bytes(QByteArrayView bytes) const {
    // CRC-16/ARC starts at 0 and has no final XOR, so the result is the register reinterpreted as
    // signed 16 bits.
    quint16 reg = 0;
    for (char c : bytes)
        reg = HighByte16(reg) ^ Crc16Table[(reg ^ quint8(c)) & 0xFF];
    return qint16(reg);
}

qint16 CRC1632::CRC16File(const QString &sFilename) const {
    const std::optional<QByteArray> content = readFileFrom(sFilename, 0);
    return content ? crc16Bytes(*content) : 0;
}

bool CRC1632::IsFileExist(const QString &FileNames) const {
    return modFile::FileExists(FileNames);
}
