#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Moving one IR code slot between the project record and the controller: written as 16 "PIP" blocks and
// its model name ("PIPM"), its header read with "PIGH", the whole slot read back as a dump ("PIGD").
// None of these looks at the stop request: a run over all slots stops between two slots, never inside one.
namespace modIRControl {

// Whether a slot's write ends with its model name, or leaves the controller the name it holds.
enum class ModelStep { Send, Keep };

// How the write of one slot ended.
enum class IRSlotWrite {
    Failed,           // not sent, or a block or the model name was not confirmed
    Written,          // every block was written
    TakenAsUnchanged, // the fast transfer found the stored header the same and sent no block
};

// Writes one slot. model comes back padded or cut to 16 characters once the model step is reached. With
// fastTransfer, a slot whose stored header shows it unchanged gets only its model name: the same CRC, code
// length, Reserved3 byte, learn mode and bus IR command entries, or an empty slot against an empty one with
// the same bus IR command entries (empty: no code, a blank function name, Reserved3 0, learn mode 0 or 1).
// Written or TakenAsUnchanged when the controller confirmed the model name after all blocks or after finding
// the slot unchanged, or, with ModelStep::Keep, when it had confirmed every block or found the slot
// unchanged (no model name is sent then). Failed for a slot number outside 0 to 95 or a code longer than 230
// bytes (nothing sent), for a block the controller did not confirm (after a message naming slot and block;
// the rest is not sent), and for a model name it did not confirm. A model or function name with a character
// the controller's code page cannot hold is refused: Failed, nothing sent.
[[nodiscard]] IRSlotWrite WriteIRSlot(const QByteArray &code, int slot, const QString &function,
                                      quint8 reserved3, quint8 learnMode, quint8 knxCmd, quint8 busCmd,
                                      QString &model, bool fastTransfer,
                                      ModelStep modelStep = ModelStep::Send);

// The request that writes slot's model name: the name padded with blanks or cut to 16 characters, each
// as the two hex digits of its byte. None for a name the code page cannot hold.
[[nodiscard]] std::optional<QString> ModelNameRequest(int slot, const QString &model);

// The stored slot's CRC, code length, Reserved3 byte, learn mode and bus IR command entries. False, with
// the values left as they were, for a slot number outside 0 to 95 and for a missing or unreadable reply
// or one that names another slot.
[[nodiscard]] bool ReadIRSlotHeader(int slot, quint8 &crc, quint8 &codeLength, quint8 &reserved3,
                                    quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd);
// What ReadIRSlotHeader does with the controller's reply.
[[nodiscard]] bool takeIRSlotHeaderReply(int slot, const QString &reply, quint8 &crc, quint8 &codeLength,
                                         quint8 &reserved3, quint8 &learnMode, quint8 &knxCmd,
                                         quint8 &busCmd);

// What a slot dump told about the slot.
enum class IRSlotRead {
    Code,       // a sound record that holds a code
    Empty,      // a sound record without code, or erased memory: the controller holds nothing there
    Unreadable, // no reply, or a dump that cannot be trusted: nothing is known about the slot
};

// Reads one slot ("PIGD"). code gets the slot's code, empty unless the outcome is Code. A sound record
// sets the function name, Reserved3 and learn mode, and the KNX/EIB and bus entries when they are 96 or
// below (larger ones leave them as they were). A dump is sound when every one of its 16 lines came once
// and whole, for this slot, with at most 230 code bytes and a matching CRC. Erased memory (every byte
// 0xFF) gives an empty function name, Reserved3, learn mode and bus IR command entries 0. An unreadable slot
// and a slot number outside 0 to 95 set nothing but code.
[[nodiscard]] IRSlotRead ReadIRSlot(int slot, QByteArray &code, QString &function, quint8 &reserved3,
                                    quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd);
// What ReadIRSlot does with the controller's dump; what comes before the echo of its request is the late
// rest of an earlier reply and is not read.
[[nodiscard]] IRSlotRead takeIRSlotDump(int slot, const QString &reply, QByteArray &code, QString &function,
                                        quint8 &reserved3, quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd);

// The read-all step for one slot: reads it into IRCode(slot). A sound record, with a code or without,
// gives the slot its code, Reserved3, learn mode and function name's 16 bytes as the controller holds
// them, and its KNX/EIB and bus entries when they are 96 or below, so that a write sends the slot back
// whole. Erased memory empties the slot wholly: no code, learn mode 1, Reserved3 0, a blank function name
// and no bus IR command entries. An unreadable slot keeps everything the project holds for it.
[[nodiscard]] IRSlotRead ReadIRSlotIntoRecord(int slot);
// What ReadIRSlotIntoRecord does with the controller's dump.
[[nodiscard]] IRSlotRead takeIRSlotDumpIntoRecord(int slot, const QString &reply);

} // namespace modIRControl
