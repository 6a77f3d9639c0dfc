/*
 * Sends ICMP echo requests for ping and traceroute and reports each reply or timeout to an
 * optional event handler. Both entry points resolve the host (the local host name when empty),
 * open the echo handle, send and close it again, and a failure at any step raises Error and stops.
 * A trace sends one echo per TTL from 1 upward and stops when the replier is the target. Events
 * are processed between requests, so handlers run meanwhile and the handle is checked again
 * afterwards.
 */
#include "lan/clsICMP.h"

#include "lan/IcmpEchoSocket.h"
#include "lan/MWinsock.h"
#include "platform/Events.h"

#include <QByteArray>

#include <cerrno>
#include <map>
#include <unistd.h>

namespace {

const QByteArray EchoPayload = "abcdefghijklmnopqrstuvwabcdefghi";
constexpr int MaxHopRetries = 6;

// Statuses not listed are formatted as unknown together with their number.
const std::map<qint32, const char *> &statusTable() {
    static const std::map<qint32, const char *> table = {
        {0, "Success"},
        {11001, "Buffer too Small"},
        {11002, "Dest Network Not Reachable"},
        {11003, "Dest Host Not Reachable"},
        {11004, "Dest Protocol Not Reachable"},
        {11005, "Dest Port Not Reachable"},
        {11006, "No Resources Available"},
        {11007, "Bad Option"},
        {11008, "Hardware Error"},
        {11009, "Packet too Big"},
        {11010, "Rqst Timed Out"},
        {11011, "Bad Request"},
        {11012, "Bad Route"},
        {11013, "TTL Exprd in Transit"},
        {11014, "TTL Exprd Reassemb"},
        {11015, "Parameter Problem"},
        {11016, "Source Quench"},
        {11017, "Option too Big"},
        {11018, "Bad Destination"},
        {11019, "Address Deleted"},
        {11020, "Spec MTU Change"},
        {11021, "MTU Change"},
        {11022, "Unload"},
        {11050, "General Failure"},
    };
    return table;
}

} // namespace

// Empty defaults let a handler override only the events it uses.
void IIcmpEvents::TracertStatus(const QString &) {}
void IIcmpEvents::TracertEnd() {}
void IIcmpEvents::TracertResponce(qint32, const QString &, qint32) {}
void IIcmpEvents::PingStatus(const QString &, const QString &) {}
void IIcmpEvents::PingResponce(const QString &, const QString &, qint32, qint32) {}
void IIcmpEvents::Error(const QString &) {}

clsICMP::clsICMP() = default;
clsICMP::~clsICMP() = default;

void clsICMP::raise(const std::function<void(IIcmpEvents &)> &event) {
    // Without a handler every event is dropped.
    if (EventHandler)
        event(*EventHandler);
}

QString clsICMP::IcmpStatusText(qint32 status) {
    // e.g. 11010 gives "Rqst Timed Out (11010)" and 99 gives "Unknown Failure - 99 (99)".
    const auto found = statusTable().find(status);
    const QString text = found != statusTable().end() ? QString::fromLatin1(found->second)
                                                      : QStringLiteral("Unknown Failure - %1").arg(status);
    return QStringLiteral("%1 (%2)").arg(text).arg(status);
}

QString clsICMP::EchoUnavailableReason() {
    int error = 0;
    QString reason;
    // Opens a handle only to learn whether echo works and discards it at once; an empty result
    // means it works.
    return lan::IcmpEchoSocket::open(&error, &reason) ? QString() : reason;
}

bool clsICMP::OpenIcmpHandle() {
    int error = 0;
    QString reason;
    m_icmpHandle = lan::IcmpEchoSocket::open(&error, &reason);
    if (!m_icmpHandle)
        raise([&](IIcmpEvents &h) { h.Error(QStringLiteral("ICMP Error: %1 - %2").arg(error).arg(reason)); });
    return m_icmpHandle != nullptr;
}

void clsICMP::CloseIcmpHandle() {
    m_icmpHandle.reset();
}

QString clsICMP::GetLocalHostName() {
    char name[64] = {};
    // One byte fewer than the zeroed buffer is passed, so the last byte stays 0 and the name is
    // terminated even when cut short.
    if (::gethostname(name, sizeof name - 1) != 0) {
        // Copied at once, before later calls can change errno.
        const int error = errno;
        raise([&](IIcmpEvents &h) { h.Error(QStringLiteral("WSock32 Error%1").arg(error)); });
        return {};
    }
    return QString::fromLocal8Bit(name);
}

// Unlike a lookup that keeps the last address, a host that does not resolve clears the destination, so
// no echo goes to an address the caller did not ask for.
QString clsICMP::ResolveHost(const QString &host) {
    m_destAddress = MWinsock::HostToAddr(host.trimmed());
    if (m_destAddress == 0) {
        raise([&](IIcmpEvents &h) { h.Error(QStringLiteral("Winsock Error%1").arg(EHOSTUNREACH)); });
        return {};
    }
    return MWinsock::AddrToIPString(m_destAddress);
}

void clsICMP::getPing(const QString &strHost, int lngTimeToLive, int packets) {
    m_traceMode = false;
    // An empty host pings the local machine through its own name.
    const QString host = strHost.isEmpty() ? GetLocalHostName() : strHost;
    if (ResolveHost(host).isEmpty())
        return;
    if (!OpenIcmpHandle())
        return;
    // In ping mode the TTL passed by reference is never changed.
    SendEchoRequests(lngTimeToLive, packets);
    CloseIcmpHandle();
}

void clsICMP::getTraceRT(const QString &strHost, int maxTTL) {
    m_traceMode = true;
    const QString target = ResolveHost(strHost.isEmpty() ? GetLocalHostName() : strHost);
    if (target.isEmpty() || !OpenIcmpHandle())
        return;
    raise([&](IIcmpEvents &h) { h.TracertStatus(QStringLiteral("Tracing Route To ") + target); });
    m_hopNumber = 1;
    bool reached = false;
    // e.g. maxTTL 30 tries TTL 1 to 30 with one echo each; a timed-out hop lowers ttl so the
    // increment asks the same TTL again.
    for (int ttl = 1; ttl <= maxTTL; ++ttl) {
        platform::DoEvents();
        // A reply from the resolved destination itself ends the trace; both sides are dotted
        // strings.
        if (SendEchoRequests(ttl, 1) == target) {
            reached = true;
            break;
        }
    }
    raise([&](IIcmpEvents &h) {
        h.TracertStatus(
            reached ? QStringLiteral("Route Trace has Completed")
                    : QStringLiteral("Reached maximum Time To Live before reaching the destination."));
    });
    raise([](IIcmpEvents &h) { h.TracertEnd(); });
    CloseIcmpHandle();
}

// In trace mode a timeout lowers timeToLive by one so the caller's loop repeats it. The result is
// the last replier, empty if none replied.
QString clsICMP::SendEchoRequests(int &timeToLive, int count) {
    QString lastReplier;
    for (int i = 0; i < count && m_icmpHandle; ++i) {
        // Handlers run here and may close the handle, hence the check after it.
        platform::DoEvents();
        if (!m_icmpHandle)
            break;
        // m_sendTimeout bounds the wait for each reply.
        const auto reply = m_icmpHandle->echo(m_destAddress, timeToLive, EchoPayload, m_sendTimeout);
        if (reply) {
            lastReplier = MWinsock::AddrToIPString(reply->from);
            ReportReply(lastReplier, reply->status, reply->roundTripMs, reply->dataSize, reply->timeToLive);
        } else if (m_traceMode) {
            // The same hop is asked again, at most six times counted over the whole trace.
            if (++m_hopRetries >= MaxHopRetries)
                m_hopRetries = 0;
            else
                --timeToLive;
        } else {
            // In ping a missing reply is reported as a timeout with the text "0".
            raise(
                [](IIcmpEvents &h) { h.PingStatus(QStringLiteral("Request Timeout"), QStringLiteral("0")); });
        }
    }
    return lastReplier;
}

void clsICMP::ReportReply(const QString &address, qint32 status, qint32 roundTripMs, qint32 dataSize,
                          qint32 replyTtl) {
    platform::DoEvents();
    const QString statusText = IcmpStatusText(status);
    // Every reply counts as a hop whatever its status, so hop numbers count replies, not TTLs.
    if (m_traceMode) {
        raise([&](IIcmpEvents &h) { h.TracertResponce(m_hopNumber, address, replyTtl); });
        ++m_hopNumber;
    } else if (status != 0) {
        raise([&](IIcmpEvents &h) { h.PingStatus(address, statusText); });
    } else {
        raise([&](IIcmpEvents &h) {
            h.PingResponce(address, QString::number(dataSize), replyTtl, roundTripMs);
        });
    }
}

QString clsICMP::HostName(const QString &sIP) const {
    const QString trimmed = sIP.trimmed();
    const auto address = MWinsock::DottedToAddr(trimmed);
    // Text that is no dotted address comes back trimmed but unchanged, as it does when the reverse
    // lookup finds no name.
    if (!address)
        return trimmed;
    const QString name = MWinsock::GetHostNameByAddr(*address);
    return name.isEmpty() ? trimmed : name;
}
