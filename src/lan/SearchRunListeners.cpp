/*
 * Adapters that forward ping and socket events to the callbacks given at construction, dropping
 * the event arguments the search window does not use.
 */
#include "lan/SearchRunListeners.h"

namespace lanSearch {

void PingListener::PingResponce(const QString &strRespondingHost, const QString &, qint32, qint32) {
    m_onResponse(strRespondingHost);
}

void ProbeListener::DataArrival(Winsock &, qint32) {
    m_onData();
}

void ProbeListener::CloseConnection(Winsock &) {
    m_onClose();
}

} // namespace lanSearch
