#pragma once

#include <QString>
#include <Qt>

class QAccessibleInterface;
class QComboBox;
class QWidget;
class QWindow;

namespace harness {

class AccessibleUser;

// Plays a user at the mouse and the keyboard beside an assistive tool, on the windows the tool walks. The
// input goes the way the window system delivers it: a window that a modal one blocks gets none, a disabled
// control ignores it, and during a pause it waits for the pause's end. What it does, and what that opens,
// the tool lists and leaves (AccessibleUser::actAs); what the tool leaves alone, this user leaves alone.
class MouseAndKeys {
public:
    explicit MouseAndKeys(AccessibleUser &tool) : m_tool(tool) {}

    // A click of the left button in the middle of every element the tool finds shown (a control, a tab of
    // a strip, a row of a list), and on the rows of a list a double-click and a click in the check mark.
    void clickEverything();
    // Another entry of every list box: its list opened as the tool opens it, the next entry taken with the
    // keys, as a user takes one in an open list.
    void pickEveryEntry();
    // The keys Space, Return, the arrows, a letter and a typed text, to every control that a user can give
    // the focus: an enabled one of the active window that Tab reaches, focused as Tab focuses it.
    void typeIntoEverything();

    // The same for one element, one list box and one control.
    void click(const QString &name, QAccessibleInterface &element);
    void pickAnotherEntry(QComboBox &list);
    void typeInto(QWidget &control);
    // A key pressed and let go, delivered to the window (its focus, or the list that pops up in it) as the
    // window system delivers it.
    static void typeKey(QWindow &window, Qt::Key key);

private:
    AccessibleUser &m_tool;
};

} // namespace harness
