/*
 * An expiry timeout of -1 keeps the global pool's idle threads alive for good.
 */
#include "controls/DrawingThreads.h"

#include <QThreadPool>

namespace controls {

void keepDrawingThreads() {
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
}

} // namespace controls
