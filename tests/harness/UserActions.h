#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

// What the users the tests play share: how they name a control and what opened, how they leave a window that
// opened without a choice, and how they tell that it runs an event loop of its own.
namespace harness {

// The visible windows of the program, a tool window (the code table) among them, not a list or menu that pops
// up; in a fixed order.
[[nodiscard]] QList<QWidget *> programWindows();

// A control's name, with its index in a control array: "cmdLoadSave(0)"; its class where it has no name.
[[nodiscard]] QString nameOf(const QObject &control);
// A window that opened: its class and title.
[[nodiscard]] QString describe(const QWidget &opened);

// Leaves a window that opened as the user does without a choice: a list's pop-up closes, anything else gets
// Escape, which a box takes as its No, Cancel or OK; one that stays open all the same is rejected or closed.
void leaveWithoutChoice(QWidget &opened);

// The event loops running on this thread: one that a window opened for itself shows as one more.
[[nodiscard]] int loopLevel();

// The widget of an accessible element: its own, or the nearest one it lies in.
[[nodiscard]] QWidget *widgetOf(QAccessibleInterface &element);
// A row of a list or table, or an item of a tree.
[[nodiscard]] bool isRow(const QAccessibleInterface &element);
// A press of the left button, or two, where the window shows that point of the screen, as the window system
// delivers it.
void clickOnScreen(QWidget &window, QPoint onScreen, bool twice);

} // namespace harness
