#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

// Screen readers and UI test tools know a control by its accessible name. Qt names a control by its
// caption (the text of a button or label, the title of a window, the label whose buddy a box is) but
// leaves a control without one nameless, though a label elsewhere in the window names it, its tooltip says
// what it is (a picture button, a switch, a slider) or the titled frame it stands in does (a list). Such a
// control takes the text of that label as its name, else its tooltip, else the title of its frame. A
// button whose caption has no word ("1", "+") takes its tooltip, where it has one.
namespace controls {

// Names every control of the application that has no caption of its own, those made later included, and
// keeps the name current: whenever the tooltip changes (the language gives the tips after the layout, and
// code changes some later) and whenever the control is shown (after its window applied its texts).
void nameControlsByTheirTips(QCoreApplication &application);

// The text of the label of the control's window that names it as its buddy, without the accelerator mark;
// empty when none does.
[[nodiscard]] QString nameOfLabelNaming(const QWidget &control);

// What the control is, as its caption, a label that names it or its tooltip says (the tooltip of a button
// whose caption has no word), without the accelerator mark and a closing colon ("ASCII" for the box that
// "ASCII:" names): the part of a name that a window joins with which one of several like it the control
// is ("Befehl 7 ASCII").
[[nodiscard]] QString whatItIs(const QWidget &control);

} // namespace controls
