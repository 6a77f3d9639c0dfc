#pragma once

class QLabel;
class QString;
class QWidget;

// A line that tells the user what became of a change of theirs when there is something to tell (the
// controller refused it): it shows only then, and keeps its room on the page while it does not. Screen
// readers learn it as a notification, which they speak as it appears; each new message appears anew. A
// notice is spoken once: when its page or window goes out of sight it goes too, and it does not come back
// with them.
namespace controls {

// Makes the line one of these, empty and not shown; as it is made, before anything else is set on it.
void makeNotice(QLabel &line);
// Shows the message, or takes the line away when the message is empty.
void showNotice(QLabel &line, const QString &message);

// Tells screen readers what the screen shows no line for, as a notice of the window that only they get
// (the end of a run that no box tells of).
void announce(QWidget &inWindow, const QString &message);

// Makes such lines known to screen readers that way.
void installNoticeAccessibility();

} // namespace controls
