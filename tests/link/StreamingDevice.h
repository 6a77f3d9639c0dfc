#pragma once

#include "qlv/PseudoTerminal.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// Not a controller: a device on a pseudo-terminal that sends the same line every 20 ms without ever
// pausing, whatever it is asked (a wrong device on the port, a noisy line). It stops by itself after
// `lines` lines, so that a program that waits for it to fall quiet still ends.
class StreamingDevice {
public:
    StreamingDevice(int comPort, QByteArray line, int lines);
    ~StreamingDevice();
    StreamingDevice(const StreamingDevice &) = delete;
    StreamingDevice &operator=(const StreamingDevice &) = delete;

    [[nodiscard]] bool isRunning() const { return m_pty.isOpen(); }
    // Still sending: it has not yet sent all its lines.
    [[nodiscard]] bool isStreaming() const { return m_streaming; }

private:
    void stream(QByteArray line, int lines);

    qlvsim::PseudoTerminal m_pty;
    std::atomic<bool> m_streaming{true};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
