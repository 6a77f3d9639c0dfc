#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

// Cyclic redundancy checks over texts and files: an 8-bit CRC (polynomial 0x07, register starting at 0xFF,
// no final XOR), CRC-16/ARC and the standard CRC-32. Texts enter as their single-byte Windows-1252 codes; a
// text with a character outside the code page gives 0. The tables are built when the object is created.
class CRC1632 {
public:
    CRC1632();

    // One table step of the 8-bit CRC; the caller keeps the register.
    [[nodiscard]] quint8 crc8_update(quint8 nData, quint8 Crc8) const;
    [[nodiscard]] quint8 Crc8(const QString &sMessage) const;
    [[nodiscard]] qint32 Crc32(const QString &sMessage);
    [[nodiscard]] qint32 crc32Bytes(QByteArrayView bytes);
    // CRC-32 of the file's bytes from the 1-based position StartOffset to its end; 0 for a missing, empty
    // or unreadable file and for a StartOffset below 1.
    [[nodiscard]] qint32 Crc32File(const QString &sFilename, qint32 StartOffset);
    [[nodiscard]] qint16 CRC16(const QString &sMessage) const;
    [[nodiscard]] qint16 crc16Bytes(QByteArrayView bytes) const;
    [[nodiscard]] qint16 CRC16File(const QString &sFilename) const;
    [[nodiscard]] bool IsFileExist(const QString &FileNames) const;

private:
    void InitCrc8Table();
    void InitCrc16Table();
    void InitCrc32Table();
    [[nodiscard]] static quint16 HighByte16(quint16 x);
    [[nodiscard]] static quint32 ShiftRight8(quint32 x);

    std::array<quint8, 256> Crc8Table{};
    std::array<quint16, 256> Crc16Table{};
    std::array<quint32, 256> Crc32Table{};
    bool m_crc32TableReady = false;
};
