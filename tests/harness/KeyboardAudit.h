#pragma once

#include <QList>
#include <QStringList>

class QWidget;

// Plays a user with a keyboard and a screen reader in one window as it stands: what the window offers them,
// walked from its widgets and their accessible interfaces, never from a list of its controls.
namespace harness {

// The faults such a user meets among the window's input controls (every shown, enabled control that a
// screen reader presents as something to operate, or that Tab stops at), each as "control: fault":
// - "not reached": neither Tab nor the arrow keys from a Tab stop beside it (a stop of the same parent)
//   bring the focus to it;
// - "keys do nothing": its keys (Space for a button, the arrows for a value, a list or a tab strip,
//   editing keys for a text) change nothing that its accessible interface reports;
// - "no name", "name shared with ...": a screen reader cannot tell which item it is;
// - "role ...": its role says nothing the user can do with it;
// - "no value", "no state": it does not say what it holds (a value, an entry, a text, checked or not).
// A control that hands its focus to another (its focus proxy) is reached, worked and named through that one.
// What a key changed is changed back. The keys of the controls left alone (by name and index,
// "cmdVelk10(4)") are not pressed; whether they are reached and what they say is looked at all the same. The
// window is made the active one.
[[nodiscard]] QStringList keyboardFaults(QWidget &window, const QStringList &leftAlone = {});

// The controls that Tab stops at in the window, which has the keyboard, from its first stop until Tab comes
// round again (or stays: a text that takes Tab as a character keeps it), each key as the desktop delivers it.
// A stop in a part of a control (the edit field of a list) is that control.
[[nodiscard]] QList<QWidget *> tabCycle(QWidget &window);

} // namespace harness
