#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace lan {
class IcmpEchoSocket;
}

// The events of clsICMP; a host implements the ones it needs.
class IIcmpEvents {
public:
    virtual ~IIcmpEvents() = default;
    virtual void TracertStatus(const QString &strStatus);
    virtual void TracertEnd();
    virtual void TracertResponce(qint32 lngHopNumber, const QString &strRespondingHost, qint32 lngTimeToLive);
    virtual void PingStatus(const QString &strRespondingHost, const QString &RCode);
    virtual void PingResponce(const QString &strRespondingHost, const QString &strBytes,
                              qint32 lngTimeToLiveMs, qint32 lngRoundTripTimeMs);
    virtual void Error(const QString &msg);
};

// ICMP echo (ping) and route trace; every outcome is an event. Each echo blocks the thread for up to
// SendTimeout ms; pending events run before each echo and before each reply is reported.
class clsICMP {
public:
    clsICMP();
    ~clsICMP();
    clsICMP(const clsICMP &) = delete;
    clsICMP &operator=(const clsICMP &) = delete;

    // Not owned.
    IIcmpEvents *EventHandler = nullptr;

    [[nodiscard]] int SendTimeout() const { return m_sendTimeout; }
    void setSendTimeout(int ms) { m_sendTimeout = ms; }

    // Pings the host (dotted address or name; empty: this machine) `packets` times.
    void getPing(const QString &strHost = {}, int lngTimeToLive = 255, int packets = 1);
    // Traces the route with time-to-live 1 up to maxTTL.
    void getTraceRT(const QString &strHost = {}, int maxTTL = 255);
    // The name of a dotted address, or the trimmed text when it is no address or has no name.
    [[nodiscard]] QString HostName(const QString &sIP) const;

    // "Success (0)", "Dest Host Not Reachable (11003)", "Unknown Failure - n (n)".
    [[nodiscard]] static QString IcmpStatusText(qint32 status);
    // Empty when this system lets the program send echo requests, else why not.
    [[nodiscard]] static QString EchoUnavailableReason();

private:
    [[nodiscard]] bool OpenIcmpHandle();
    void CloseIcmpHandle();
    [[nodiscard]] QString GetLocalHostName();
    [[nodiscard]] QString ResolveHost(const QString &host);
    QString SendEchoRequests(int &timeToLive, int count);
    void ReportReply(const QString &address, qint32 status, qint32 roundTripMs, qint32 dataSize,
                     qint32 replyTtl);
    void raise(const std::function<void(IIcmpEvents &)> &event);

    int m_sendTimeout = 2700;
    std::unique_ptr<lan::IcmpEchoSocket> m_icmpHandle;
    bool m_traceMode = false;
    qint32 m_hopNumber = 1;
    quint32 m_destAddress = 0;
    qint16 m_hopRetries = 0;
};
