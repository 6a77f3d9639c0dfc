#include "controls/QuietScrollBars.h"

#include <QScrollBar>

namespace controls {

void takeScrollBarMenusAway(QWidget &window) {
    const QList<QScrollBar *> bars = window.findChildren<QScrollBar *>();
    for (QScrollBar *bar : bars)
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
}

} // namespace controls
