/*
 * Turns system error numbers into text and builds the SocketError value that a failing socket
 * operation returns. RaiseApiError uses ApiErrorText for the second line of its description.
 */
#include "lan/MCommon.h"

#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>

namespace MCommon {

namespace {

QString programName() {
    const QString path = QCoreApplication::applicationFilePath();
    // A fixed name is used when the application path is unavailable.
    return path.isEmpty() ? QStringLiteral("Tolvex") : QFileInfo(path).completeBaseName();
}

} // namespace

QString ApiErrorText(qint64 code) {
    // errno is read once and written back at the end, so the lookup leaves the caller's last error
    // unchanged.
    const int keptErrno = errno;
    if (code == 0)
        code = keptErrno;
    // Strips ApiErrorBase: 0x80070005 is above 0xFFFF and its low half, 5, is below 0x8000, so it
    // becomes 5.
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
    // Only the low 16 bits of the code are added, so Number always has the ApiErrorBase form.
    return SocketError{ApiErrorBase + (code & 0xFFFF), source.isEmpty() ? programName() : source,
                       text + QLatin1String("\r\n") + ApiErrorText(code)};
}

} // namespace MCommon
