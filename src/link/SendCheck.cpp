#include "link/SendCheck.h"

#include "link/ReplyText.h"
#include "link/modRS232.h"

namespace modDatatable {

namespace {

// An echo is no answer: only what follows the request's echo says yes or no, as an echoed argument may
// itself hold the letters of "ER" or "OK" (a user name "peter", a table of next commands), and what stands
// before the echo is the late rest of an earlier reply, whose "OK" or "ER" was that request's.
Answer answerOf(const QString &reply, const QString &request) {
    if (reply.isEmpty())
        return Answer::Unclear;
    const QString answer = replytext::behindEcho(reply, request);
    if (answer.contains(QLatin1String("ER"), Qt::CaseInsensitive))
        return Answer::Refused;
    return answer.contains(QLatin1String("OK"), Qt::CaseInsensitive) ? Answer::Confirmed : Answer::Unclear;
}

} // namespace

QString SendQuery(const QString &line) {
    return modRS232::SendReceive(replytext::request(line), modRS232::UsualTries, 0);
}

bool SendCheck(const QString &request, CheckMode mode) {
    const Answer answer = mode == CheckMode::Echo ? SendForEcho(request) : SendForAnswer(request);
    return answer == Answer::Confirmed;
}

Answer SendForAnswer(const QString &request) {
    return answerOf(modRS232::SendReceive(request, modRS232::UsualTries, 0), request);
}

// The echo is the confirmation, but a refusal behind it is still a refusal.
Answer SendForEcho(const QString &request) {
    return SendForConfirmation(
        request, [&request](const QString &answer) { return answer.contains(request, Qt::CaseInsensitive); });
}

Answer SendForConfirmation(const QString &request,
                           const std::function<bool(const QString &answer)> &confirms) {
    const QString reply = modRS232::SendReceive(request, modRS232::UsualTries, 0);
    if (answerOf(reply, request) == Answer::Refused)
        return Answer::Refused;
    return confirms(replytext::fromEcho(reply, request)) ? Answer::Confirmed : Answer::Unclear;
}

// Count what failed: a request whose reply is otherwise taken as it comes (a test send, a learn request)
// still fails on the controller's explicit "no", so its caller can say so.
bool isRefusal(const QString &reply, const QString &request) {
    return answerOf(reply, request) == Answer::Refused;
}

} // namespace modDatatable
