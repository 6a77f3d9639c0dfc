/*
 * Focuses the widget, lets pending events run so the focus settles, then sends it a synthetic End
 * key press.
 */
#include "controls/FocusToEnd.h"

#include "platform/Events.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace modHelp {

void FocusToEnd(QWidget *textBox) {
    if (!textBox)
        return;
    textBox->setFocus(Qt::OtherFocusReason);
    platform::DoEvents();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(textBox, &end);
}

} // namespace modHelp
