/*
 * Cuts every signal connection from any descendant object of the window to the window itself.
 */
#include "controls/WindowHandlers.h"

#include <QWidget>

namespace controls {

void disconnectControlHandlers(QWidget &window) {
    const QList<QObject *> controls = window.findChildren<QObject *>();
    for (QObject *control : controls)
        QObject::disconnect(control, nullptr, &window, nullptr);
}

} // namespace controls
