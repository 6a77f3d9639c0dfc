#include "link/Search.h"

#include "link/ChoiceList.h"
#include "link/modRS232.h"
#include "platform/RunStop.h"

namespace modSendcode {

namespace {

const QString identification = QStringLiteral("QLV A/V 730");
const QString identificationRequest = QStringLiteral("V\r");
constexpr int searchTries = 10;

bool isAbsentPort(const QString &portText) {
    return portText.left(4) == QLatin1String("----");
}

void selectFirstEntries(std::initializer_list<ChoiceList *> lists) {
    for (ChoiceList *list : lists)
        if (list->count() > 0)
            list->select(0);
}

} // namespace

QString ProbeController(const QString &port, const QString &baud, const QString &parity, int tries) {
    if (port.trimmed().isEmpty() || baud.trimmed().isEmpty())
        return NotFound;
    QString parityLetter = parity; // the caller's text stays as it is
    QString reply = modRS232::SendReceiveOnce(port, baud, identificationRequest, tries, 0, parityLetter);
    if (reply.isEmpty())
        return NotFound;
    reply.remove(QLatin1Char('\r'));
    reply.remove(QLatin1Char('\n'));
    return reply.contains(identification, Qt::CaseInsensitive) ? reply : NotFound;
}

// Each probe opens, uses and closes a port of its own. The search holds the link from its first probe to
// its last, so the window's events between probes (the Stop button among them) cannot start an exchange.
QString SearchController(ChoiceList &ports, ChoiceList &bauds, ChoiceList &parities) {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return NotFound;
    if (!isAbsentPort(ports.text())) {
        const QString shown =
            ProbeController(ports.text(), bauds.text(), parities.text().left(1), searchTries);
        if (shown != NotFound)
            return shown;
    }
    QString found;
    for (int p = 0; p < ports.count(); ++p) {
        ports.select(p);
        found = NotFound;
        if (isAbsentPort(ports.entry(p)))
            continue;
        for (int b = 0; b < bauds.count(); ++b) {
            bauds.select(b);
            if (runs::stopRequested()) {
                selectFirstEntries({&ports, &bauds, &parities});
                return NotFound;
            }
            found = ProbeController(ports.text(), bauds.text(), QStringLiteral("N"), searchTries);
            modRS232::LinkDoEvents();
            if (found != NotFound)
                return found;
        }
    }
    if (!found.isEmpty())
        return found;
    selectFirstEntries({&ports, &bauds, &parities});
    return NotFound;
}

} // namespace modSendcode
