#pragma once

#include "project/ProjectRecord.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// A slot's model and function name as the project record holds them: the 16 bytes the controller keeps
// (the model name on the pages "PXA06"/"PXA07", the function name in the slot's record), whatever bytes
// they are (blanks around the name, the NUL and 0xFF bytes of unused memory, a TAB or a no-break space).
// The record takes them as a read gives them and a project file holds them, and saves them so. A name the
// slot list shows as the record holds it goes back to the controller byte for byte; an edited one goes into
// the record and out without the blanks (0x20) around it, padded with blanks. What the controller's code
// page cannot hold never goes into the record, so nothing goes out as "?".
namespace modIRControl {

using IRName = decltype(project::IRRec::Model);

// What the slot list shows of a name: its characters without the NUL and 0xFF bytes of unused memory and
// without the blanks around them.
[[nodiscard]] QString ShownName(const IRName &name);

// The name takes the 16 bytes the controller holds.
void TakeNameBytes(IRName &name, QByteArrayView bytes);

// The name takes what the slot list shows. Shown as the record's bytes show (blanks around it aside), it
// keeps those bytes; edited, it is stored without the blanks around it, padded with blanks. False, and the
// name unchanged, when the text holds a character the controller's code page cannot hold.
[[nodiscard]] bool TakeShownName(IRName &name, const QString &shown);

// What a write sends for a name: its 16 bytes, one character each.
[[nodiscard]] QString NameToWrite(const IRName &name);

struct SlotNames {
    QString model;
    QString function;
};
// A write of slot takes both names from what the slot list shows (TakeShownName) and sends what the
// record then holds. Nothing, and the record unchanged, when either holds a character the controller's
// code page cannot hold: such a slot is refused, never sent with "?" in its name.
[[nodiscard]] std::optional<SlotNames> TakeNamesToWrite(int slot, const QString &shownModel,
                                                        const QString &shownFunction);

// The last read took slot's model name: the record holds its 16 bytes.
void TakeModelNameRead(int slot, QByteArrayView bytes);
// The last read could not take slot's model name: the slot keeps the name the project holds.
void NoteModelNameUnread(int slot);
// A project was loaded: its names are the user's to write, none is unread.
void ForgetNamesUnread();

// Nothing unread is written back: a name the last read could not take is the project's, not the
// controller's. True while slot's model name is one the last read could not take and the slot list still
// shows the name it kept then (blanks around it aside); an edit, a project loaded or a later read that
// takes it ends that.
[[nodiscard]] bool ModelNameUnread(int slot, const QString &shown);

} // namespace modIRControl
