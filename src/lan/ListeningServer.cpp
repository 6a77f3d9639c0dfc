/*
 * Keeps a process-wide list of live servers so a caller holding only a listener's socket handle
 * can find it. Each incoming connection is queued as a raw descriptor instead of being wrapped by
 * QTcpServer, and the host is told through the callback. The host then pulls descriptors, oldest
 * first, with takePending.
 */
#include "lan/ListeningServer.h"

#include <QTcpSocket>

#include <algorithm>
#include <vector>

namespace lan {

namespace {

std::vector<ListeningServer *> &servers() {
    static std::vector<ListeningServer *> all;
    return all;
}

} // namespace

ListeningServer::ListeningServer(std::function<void()> onRequest) : m_onRequest(std::move(onRequest)) {
    servers().push_back(this);
}

ListeningServer::~ListeningServer() {
    // The server leaves the list first, so withHandle can no longer return it while its pending
    // descriptors are closed.
    std::erase(servers(), this);
    // Connections nobody accepted are closed, not leaked.
    for (const qintptr descriptor : m_pending) {
        QTcpSocket unwanted;
        if (unwanted.setSocketDescriptor(descriptor))
            unwanted.abort();
    }
}

ListeningServer *ListeningServer::withHandle(qintptr handle) {
    const auto found = std::find_if(servers().begin(), servers().end(), [handle](ListeningServer *server) {
        // A server that is not listening has no valid descriptor, so it never matches.
        return server->isListening() && server->socketDescriptor() == handle;
    });
    return found == servers().end() ? nullptr : *found;
}

std::optional<qintptr> ListeningServer::takePending() {
    if (m_pending.empty())
        return std::nullopt;
    const qintptr descriptor = m_pending.front();
    m_pending.pop_front();
    return descriptor;
}

void ListeningServer::incomingConnection(qintptr descriptor) {
    // Queued before the callback runs, so the host can take the descriptor from inside the
    // callback.
    m_pending.push_back(descriptor);
    m_onRequest();
}

} // namespace lan
