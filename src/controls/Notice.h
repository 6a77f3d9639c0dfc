#pragma once

class QLabel;
class QString;

// A line that tells the user what became of a change of theirs when there is something to tell (the
// controller refused it): it shows only then, and keeps its room on the page while it does not. Screen
// readers learn it as a notification, which they speak as it appears; each new message appears anew.
namespace controls {

// Makes the line one of these, empty and not shown; as it is made, before anything else is set on it.
void makeNotice(QLabel &line);
// Shows the message, or takes the line away when the message is empty.
void showNotice(QLabel &line, const QString &message);

// Makes such lines known to screen readers that way.
void installNoticeAccessibility();

} // namespace controls
