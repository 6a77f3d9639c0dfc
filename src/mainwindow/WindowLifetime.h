#pragma once

class QObject;
class QWidget;

namespace wizard {

// A window shown without an owner still goes when the main window goes; it may close (and delete
// itself) earlier.
void closeWith(QObject &mainWindow, QWidget *window);

} // namespace wizard
