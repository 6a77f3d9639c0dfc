#pragma once

#include <QByteArrayList>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace harness {

// A user who clicks a window's close box at a given point of a run: from a thread of its own it watches
// what the peer (the simulated controller or LAN module) has received, and once a line it waits for has
// come, it sends the window the close box's message as a window manager does. The program is then in
// whatever wait the run has it in, with no part in the timing.
class CloseSender {
public:
    using Requests = std::function<QByteArrayList()>;
    using Due = std::function<bool(const QByteArrayList &received)>;

    // delay: how long after the line came the message goes out.
    CloseSender(Requests requests, Due due, unsigned long window,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    ~CloseSender();
    CloseSender(const CloseSender &) = delete;
    CloseSender &operator=(const CloseSender &) = delete;

    [[nodiscard]] bool sent() const { return m_sent; }
    // How many lines the peer had received when the message went out.
    [[nodiscard]] qsizetype receivedWhenSent() const { return m_receivedWhenSent; }

private:
    std::atomic<bool> m_ended = false;
    std::atomic<bool> m_sent = false;
    std::atomic<qsizetype> m_receivedWhenSent = -1;
    std::thread m_thread;
};

} // namespace harness
