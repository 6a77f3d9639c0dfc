/*
 * Sends the service dialog's requests and builds the system summary. ask sends one request line
 * with its CR and the request's own initial wait. systemSummary asks every query of the table in
 * order, masks the password in the reply flagged for it, joins the replies and normalises their
 * line ends once on the joined text.
 */
#include "link/ServiceCommands.h"

#include "link/LanCommands.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"

namespace service {

namespace {

// The twenty queries of the system summary, in the order their replies are joined.
constexpr Request summary[] = {
    {"V", 0},        {"PG01??", 100}, {"PG02??", 100},     {"PG03??", 100}, {"PG04??", 100},
    {"CB11??", 100}, {"CB11IP", 100}, {"CB11IM", 100},     {"PV11??", 100}, {"PL11??", 100},
    {"PT11??", 100}, {"PM11??", 100}, {"PB11??", 100},     {"PN11??", 100}, {"CM??", 100},
    {"PPI", 500},    {"PKI", 500},    {"PA??", 100, true}, {"PXM??", 100},  {"PXI", 100},
};

} // namespace

QString normaliseLineEnds(const QString &text) {
    using platform::vbCrLf;
    QString result = text;
    // Each CR LF is parked as a TAB first, so the next step, which turns every remaining CR into
    // vbCrLf, cannot double it: "A\r\nB\rC" becomes "A\tB\rC", then "A\tB\r\nC", then
    // "A\r\nB\r\nC".
    result.replace(vbCrLf, QStringLiteral("\t"));
    result.replace(QLatin1Char('\r'), vbCrLf);
    result.replace(QLatin1Char('\t'), vbCrLf);
    return result;
}

QString ask(const Request &request) {
    return modRS232::SendReceive(QLatin1String(request.line) + QLatin1Char('\r'), modRS232::UsualTries,
                                 request.initialWaitMs);
}

QString systemSummary() {
    QString joined;
    for (const Request &request : summary) {
        const QString reply = ask(request);
        joined += request.carriesLanPassword ? modChannel::withLanPasswordMasked(reply) : reply;
    }
    return normaliseLineEnds(joined);
}

} // namespace service
