#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the last reads from the controller left of each slot's two names, and what a write sends for a
// name. The controller keeps both as 16 bytes: the model name on the pages "PXA06"/"PXA07", the function
// name in the slot's record. A name the slot list still shows as it was read goes back byte for byte as it
// was read, whatever bytes it holds (blanks around it, the NUL and 0xFF bytes of unused memory, a TAB or a
// no-break space); an edited name goes out without the blanks (0x20) around it, and the writer pads it with
// blanks.
namespace modIRControl {

enum class SlotName { Model, Function };

// A name's bytes as the record holds them: without the NUL and 0xFF bytes of unused memory.
[[nodiscard]] QString NameText(QByteArrayView bytes);

// The last read took the name's 16 bytes from the controller.
void NoteNameRead(SlotName name, int slot, const QByteArray &bytes);
// The last read could not take the slot's model name; the slot holds `kept`, the project's name.
void NoteModelNameUnread(int slot, const QString &kept);
// The last read learned nothing of the name: the one the project holds is the one to write.
void ForgetNameRead(SlotName name, int slot);
// A project was loaded: its names are the user's to write.
void ForgetNamesRead();

// Nothing unread is written back: a name the last read could not take is the project's, not the
// controller's. True while slot's model name is one the last read could not take and the slot list still
// shows the name it kept then (blanks around it aside); an edit, a project loaded or a later read that
// takes it ends that.
[[nodiscard]] bool ModelNameUnread(int slot, const QString &shown);

// What a write sends for the name the slot list shows: the 16 bytes read, as 16 characters, while it shows
// them as they were read; otherwise the name shown without the blanks around it.
[[nodiscard]] QString NameToWrite(SlotName name, int slot, const QString &shown);

} // namespace modIRControl
