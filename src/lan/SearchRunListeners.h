#pragma once

#include "lan/IWinsockEvents.h"
#include "lan/clsICMP.h"

#include <functional>

// The events of the search window's ping and probe objects that the window listens to, handed on.
namespace lanSearch {

class PingListener : public IIcmpEvents {
public:
    using Responder = std::function<void(const QString &host)>;
    explicit PingListener(Responder onResponse) : m_onResponse(std::move(onResponse)) {}
    void PingResponce(const QString &strRespondingHost, const QString &strBytes, qint32 lngTimeToLiveMs,
                      qint32 lngRoundTripTimeMs) override;

private:
    Responder m_onResponse;
};

class ProbeListener : public IWinsockEvents {
public:
    ProbeListener(std::function<void()> onData, std::function<void()> onClose)
        : m_onData(std::move(onData)), m_onClose(std::move(onClose)) {}
    void DataArrival(Winsock &Caller, qint32 BytesTotal) override;
    void CloseConnection(Winsock &Caller) override;

private:
    std::function<void()> m_onData;
    std::function<void()> m_onClose;
};

} // namespace lanSearch
