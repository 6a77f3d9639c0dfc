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

} // namespace

bool SendCheck(const QString &request, CheckMode mode) {
    const QString reply = modRS232::SendReceive(request, 100, 0);
    if (reply.isEmpty())
        return false;
    if (mode == CheckMode::Echo)
        return reply.contains(request, Qt::CaseInsensitive);
    if (IsRefusal(reply, request))
        return false;
    return withoutEcho(reply, request).contains(QLatin1String("OK"), Qt::CaseInsensitive);
}

bool IsRefusal(const QString &reply, const QString &request) {
    return withoutEcho(reply, request).contains(QLatin1String("ER"), Qt::CaseInsensitive);
}

} // namespace modDatatable
