#include "platform/Events.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace platform {

void DoEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Sleep(int ms) {
    if (ms <= 0)
        return;
    constexpr int sliceMs = 50;
    QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    const bool canProcess =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    for (qint64 left = deadline.remainingTime(); left > 0; left = deadline.remainingTime()) {
        QThread::msleep(quint64(std::min<qint64>(left, sliceMs)));
        if (canProcess)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace platform
