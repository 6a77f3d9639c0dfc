#pragma once

#include <QTcpServer>

#include <deque>
#include <functional>
#include <optional>

// The listening side of a Winsock object. Each connection it takes waits here, as a bare descriptor,
// until a Winsock object accepts it by the listener's handle; the host hears of it through onRequest.
namespace lan {

class ListeningServer : public QTcpServer {
public:
    explicit ListeningServer(std::function<void()> onRequest);
    ~ListeningServer() override;

    // The server whose socket has this handle, or null.
    [[nodiscard]] static ListeningServer *withHandle(qintptr handle);
    // The oldest connection not yet accepted.
    [[nodiscard]] std::optional<qintptr> takePending();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::function<void()> m_onRequest;
    std::deque<qintptr> m_pending;
};

} // namespace lan
