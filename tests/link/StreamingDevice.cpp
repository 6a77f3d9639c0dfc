/*
 * A test device. The constructor opens a pseudo-terminal, points the COMn entry of "Ports" at its
 * slave path and starts a thread. That thread writes one line per 20 ms, up to `lines` times,
 * discarding whatever the program sent each round. The destructor sets m_stop and joins the
 * thread. m_streaming turns false when the loop ends or the open fails.
 */
#include "StreamingDevice.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

namespace {

constexpr auto lineInterval = std::chrono::milliseconds(20);

} // namespace

StreamingDevice::StreamingDevice(int comPort, QByteArray line, int lines) {
    QString error;
    if (!m_pty.open(&error)) {
        ADD_FAILURE() << "pseudo-terminal: " << qPrintable(error);
        // No thread is started, so isStreaming must turn false here.
        m_streaming = false;
        return;
    }
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(comPort), m_pty.slavePath());
    m_thread = std::thread([this, line = std::move(line), lines] { stream(line, lines); });
}

StreamingDevice::~StreamingDevice() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void StreamingDevice::stream(QByteArray line, int lines) {
    for (int sent = 0; sent < lines && !m_stop; ++sent) {
        QByteArray requests;
        (void)m_pty.readAvailable(requests);
        // A full queue on the other side drops the line, as a line without flow control would.
        (void)::write(m_pty.masterHandle(), line.constData(), size_t(line.size()));
        std::this_thread::sleep_for(lineInterval);
    }
    m_streaming = false;
}
