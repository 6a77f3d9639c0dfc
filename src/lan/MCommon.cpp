#include "lan/MCommon.h"

#include "platform/Events.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>

namespace MCommon {

namespace {

// One wait step: short enough that a Stop button or a socket event is handled promptly.
constexpr int StepMs = 10;

QString programName() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("Tolvex") : QFileInfo(path).completeBaseName();
}

int remainingStep(const QDeadlineTimer &deadline) {
    if (deadline.isForever())
        return StepMs;
    return int(std::min<qint64>(deadline.remainingTime(), StepMs));
}

} // namespace

QString ApiErrorText(qint64 code) {
    const int keptErrno = errno;
    if (code == 0)
        code = keptErrno;
    if ((code & 0xFFFF) < 0x8000 && code > 0xFFFF)
        code &= 0xFFFF;
    QString text = platform::systemErrorText(int(code));
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    if (!text.endsWith(u'.') && !text.endsWith(u'?') && !text.endsWith(u'!'))
        text += u'.';
    errno = keptErrno;
    return text;
}

std::optional<SocketError> RaiseApiError(qint64 code, const QString &source, const QString &message) {
    if (code == 0)
        code = errno;
    QString text = message.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!text.endsWith(u'.') && !text.endsWith(u'?') && !text.endsWith(u'!'))
        text += u'.';
    return SocketError{ApiErrorBase + (code & 0xFFFF), source.isEmpty() ? programName() : source,
                       text + QLatin1String("\r\n") + ApiErrorText(code)};
}

bool WaitUntil(const std::function<bool()> &done, int ms, const bool *abort) {
    const QDeadlineTimer deadline =
        ms > 0 ? QDeadlineTimer(ms, Qt::PreciseTimer) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        if (done())
            return true;
        if ((abort && *abort) || deadline.hasExpired())
            return false;
        QThread::msleep(quint64(std::max(remainingStep(deadline), 0)));
        platform::DoEvents();
    }
}

void SleepPumping(int ms, const bool *abort) {
    if (ms > 0)
        WaitUntil([] { return false; }, ms, abort);
}

} // namespace MCommon
