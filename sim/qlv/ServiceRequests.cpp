/*
 * Builds the memory images from ControllerState in a fixed byte order, pads them with 0xFF to the
 * EEPROM size and prints them as addressed hex lines. The I2C and preset replies are listed
 * straight from the state. Each handler refuses any arguments, except externalEeprom, which hands
 * them to irModelNames.
 */
#include "Controller.h"
#include "RequestFields.h"

// Requests for service staff. "PXE" and "PXA" dump the internal and the external EEPROM as hex lines of 16
// bytes ("0000: 51 4C ..."), "PXD" lists the devices that answer on the I2C bus, "PPI" sums up the stored
// presets. The memory images are built from the state, so a dump shows what the controller keeps.
namespace qlvsim {

namespace {

constexpr int internalEepromSize = 256;
constexpr int externalEepromSize = 2048;
constexpr int bytesPerDumpLine = 16;
constexpr int userCommandBytes = 28;
constexpr int userCommandRecord = 32;
constexpr quint8 erased = 0xFF;
constexpr int firstOutputCardAddress = 0x40;
constexpr int firstBoardAddress = 0x20;

QByteArray hexByte(int value) {
    // Two upper-case hex digits, for example 10 gives "0A".
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

QByteArray dumpLines(const QByteArray &memory) {
    QByteArray reply;
    for (int offset = 0; offset < memory.size(); offset += bytesPerDumpLine) {
        // A four-digit upper-case hex address, for example offset 32 gives "0020:". With 16 bytes
        // per line, 256 bytes give 16 lines and 2048 give 128.
        reply += QByteArray::number(offset, 16).toUpper().rightJustified(4, '0') + ':';
        for (int i = offset; i < offset + bytesPerDumpLine && i < memory.size(); ++i)
            reply += ' ' + hexByte(quint8(memory[i]));
        reply += "\r\n";
    }
    return reply;
}

void appendZone(QByteArray &memory, const ZoneSettings &zone) {
    // Eleven bytes per zone in this order. char() keeps only the low byte of each value.
    for (int value : {int(zone.videoInput), int(zone.audioInput), int(zone.videoMute), int(zone.audioMute),
                      int(zone.videoPriority), int(zone.volume), int(zone.balance), int(zone.loudness),
                      int(zone.bass), int(zone.middle), int(zone.treble)})
        memory += char(value);
}

QByteArray internalImage(const ControllerState &state) {
    QByteArray memory;
    for (const ZoneSettings &zone : state.zones)
        appendZone(memory, zone);
    for (quint8 gain : state.inputGain)
        memory += char(gain);
    memory += char(state.monitorSource);
    const ModeFlags &flags = state.modeFlags;
    // Five flags are packed into bits 0 to 4 of one byte, volumeScale lowest. For example,
    // volumeScale with echo2 gives 0x05.
    memory += char(int(flags.volumeScale) | int(flags.echo1) << 1 | int(flags.echo2) << 2 |
                   int(flags.echo3) << 3 | int(flags.flag5) << 4);
    memory += char(state.frontLight);
    memory += char(state.knx.physAreaLine);
    memory += char(state.knx.physMember);
    memory += char(state.knx.groupMainMiddle);
    // The padding fills the rest with erased bytes up to 256; leftJustified does not cut a longer
    // image.
    return memory.leftJustified(internalEepromSize, char(erased));
}

QByteArray externalImage(const ControllerState &state) {
    QByteArray memory;
    for (const UserCommand &command : state.userCommands) {
        // Each user command is a record of 32 bytes. Its bytes are cut or padded with 0xFF to 28,
        // followed by outputs, timer, next and nextDelay.
        memory += command.bytes.left(userCommandBytes).leftJustified(userCommandBytes, char(erased));
        for (quint8 value : {command.outputs, command.timer, command.next, command.nextDelay})
            memory += char(value);
    }
    static_assert(userCommandBytes + 4 == userCommandRecord);
    return memory.leftJustified(externalEepromSize, char(erased));
}

} // namespace

QByteArray Controller::internalEeprom(QByteArrayView arguments) {
    if (!arguments.isEmpty())
        return refusal();
    return dumpLines(internalImage(m_state));
}

QByteArray Controller::externalEeprom(QByteArrayView arguments) {
    // Arguments are not refused here: irModelNames answers them instead of the memory dump.
    if (!arguments.isEmpty())
        return irModelNames(arguments);
    return dumpLines(externalImage(m_state));
}

QByteArray Controller::i2cDump(QByteArrayView arguments) {
    if (!arguments.isEmpty())
        return refusal();
    QByteArray reply;
    for (int board = 0; board < boardCount; ++board)
        if (m_state.system.boards[board])
            reply += "I2C " + hexByte(firstBoardAddress + board) + " ACK\r\n";
    for (int card = 0; card < zoneCount; ++card)
        if (m_state.system.outputCards[card])
            reply += "I2C " + hexByte(firstOutputCardAddress + 2 * card) + " ACK\r\n";
    return reply + "I2C END\r\n";
}

QByteArray Controller::presetInfo(QByteArrayView arguments) {
    if (!arguments.isEmpty())
        return refusal();
    QByteArray reply;
    for (int zone = 0; zone < zoneCount; ++zone) {
        for (int number = 0; number < presetsPerZone; ++number) {
            const ZoneSettings &kept = m_state.presets[zone][number];
            // For example, zone 2, preset 3 with video 1, audio 4 and volume 7 gives "PI023 V1 A4
            // VOL07".
            reply += "PI" + twoDigitText(zone + 1) + QByteArray::number(number + 1) + " V" +
                     QByteArray::number(kept.videoInput) + " A" + QByteArray::number(kept.audioInput) +
                     " VOL" + twoDigitText(kept.volume) + "\r\n";
        }
    }
    return reply;
}

} // namespace qlvsim
