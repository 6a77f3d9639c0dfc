#pragma once

#include <QByteArray>
#include <QString>

// Moving one IR code slot between the project record and the controller: written as 16 "PIP" blocks and
// its model name ("PIPM"), its header read with "PIGH", the whole slot read back as a dump ("PIGD").
// None of these tests CommAbort: a run over all slots stops between two slots, never inside one.
namespace modIRControl {

// Writes one slot. model comes back padded or cut to 16 characters once the model step is reached. With
// fastTransfer, a slot whose stored header shows it unchanged (same CRC, or no code either side and the
// same bus IR command entries) gets only its model name. True when the model name was accepted after all
// blocks, or for an unchanged slot. False for a slot number outside 0 to 95 or a code longer than 230
// bytes (nothing sent), for a block that got no reply or was refused (after a message naming slot and
// block; the rest is not sent), and for a model name without reply or refused after the blocks.
[[nodiscard]] bool WriteIRSlot(const QByteArray &code, int slot, const QString &function, quint8 reserved3,
                               quint8 learnMode, quint8 knxCmd, quint8 busCmd, QString &model,
                               bool fastTransfer);

// The stored slot's CRC, code length, Reserved3 byte, learn mode and bus IR command entries. False, with
// the values left as they were, for a slot number outside 0 to 95 and for a missing or unreadable reply.
[[nodiscard]] bool ReadIRSlotHeader(int slot, quint8 &crc, quint8 &codeLength, quint8 &reserved3,
                                    quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd);

// Reads one slot and returns its code. A complete dump whose CRC holds sets the function name, Reserved3
// and learn mode, and the KNX/EIB and bus entries when they are 96 or below (larger ones leave them as they
// were). No reply, or a dump that is incomplete, damaged or of another slot, gives an empty code, an empty
// function name, Reserved3 and learn mode 0, and leaves both entries as they were. A slot number outside
// 0 to 95 gives an empty code and sets nothing.
[[nodiscard]] QByteArray ReadIRSlot(int slot, QString &function, quint8 &reserved3, quint8 &learnMode,
                                    quint8 &knxCmd, quint8 &busCmd);

// The read-all step for one slot: reads it into IRCode(slot) and gives its function name. True when the
// slot holds a code. A slot without code (or without a usable reply) is emptied with learn mode 1 and
// Reserved3 0, but keeps its bus IR command entries: they are table entries of other slots' codes, not
// part of this slot's code.
[[nodiscard]] bool ReadIRSlotIntoRecord(int slot, QString &function);

} // namespace modIRControl
