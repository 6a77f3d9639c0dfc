#pragma once

#include <QObject>
#include <QString>

// Reaching a control of a loaded window by its name and element index, and setting its Caption or Text
// (or, for texts beyond the form tables, its tooltip or a window's title).
// A control keeps its name as its Qt object name; an element of a control array carries the array's name
// and the dynamic property "index". Menu items are QActions, so a control is a QObject, not always a widget.
namespace platform {

inline constexpr int NoIndex = -1;
inline constexpr char ControlIndexProperty[] = "index";

enum class ControlProperty { Caption, Text, ToolTip, WindowTitle };

// Names the control as element index of the control array name.
void markArrayElement(QObject &control, const QString &name, int index);

// A control just made, named, and with an index made element index of the control array name:
// named(new QLabel(parent), "lblTitle"), named(new QCheckBox(parent), "chkEcho", 2).
template <class Control> Control *named(Control *control, const QString &name, int index = NoIndex) {
    if (index == NoIndex)
        control->setObjectName(name);
    else
        markArrayElement(*control, name, index);
    return control;
}

// The control called name anywhere in the window's object tree; with an index, the element of that control
// array. A plain name never finds an array element and an index never finds a plain control. Names
// compare with case. nullptr when the window has no such control.
[[nodiscard]] QObject *findControl(const QObject &window, const QString &name, int index = NoIndex);

// Whether the control's kind has the property: Caption for labels, buttons, check boxes, option buttons,
// frames (QGroupBox) and menu items (QAction, QMenu); Text for text boxes, combo boxes and list boxes;
// ToolTip for every widget; WindowTitle for a window.
[[nodiscard]] bool controlHasProperty(const QObject &control, ControlProperty property);

// Sets the property. Text on a combo box without an edit field or on a list box selects the entry that
// bears exactly that text; when no entry does, or the kind lacks the property, the control stays as it
// was and the result is false. A menu caption of a single "-" makes the item a separator line.
[[nodiscard]] bool setControlProperty(QObject &control, ControlProperty property, const QString &value);

} // namespace platform
