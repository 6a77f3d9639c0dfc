#include "link/SendCheck.h"

#include "link/modRS232.h"

namespace modDatatable {

namespace {

// An echo is no answer: the reply without the controller's echo of the request, as an echoed argument may
// itself hold the letters of "ER" or "OK" (a user name "peter", a table of next commands).
QString withoutEcho(QString reply, const QString &request) {
    QString echo = request;
    while (echo.endsWith(QLatin1Char('\r')))
        echo.chop(1);
    if (!echo.isEmpty())
        reply.remove(echo, Qt::CaseInsensitive);
    return reply;
}

Answer answerOf(const QString &reply, const QString &request) {
    if (reply.isEmpty())
        return Answer::Unclear;
    const QString answer = withoutEcho(reply, request);
    if (answer.contains(QLatin1String("ER"), Qt::CaseInsensitive))
        return Answer::Refused;
    return answer.contains(QLatin1String("OK"), Qt::CaseInsensitive) ? Answer::Confirmed : Answer::Unclear;
}

} // namespace

bool SendCheck(const QString &request, CheckMode mode) {
    const QString reply = modRS232::SendReceive(request, 100, 0);
    if (mode == CheckMode::Echo)
        return !reply.isEmpty() && reply.contains(request, Qt::CaseInsensitive);
    return answerOf(reply, request) == Answer::Confirmed;
}

Answer SendForAnswer(const QString &request) {
    return answerOf(modRS232::SendReceive(request, 100, 0), request);
}

bool isRefusal(const QString &reply, const QString &request) {
    return answerOf(reply, request) == Answer::Refused;
}

} // namespace modDatatable
