/*
 * Implements the fixture. SetUp starts a qlvsim::Simulator, points the COM1 entry of the "Ports"
 * setting at its pseudo-terminal and opens COM1 through modRS232 at 9600 baud with parity "None".
 * TearDown closes the program's port and then stops the simulator. The other members forward to
 * the simulator.
 */
#include "SimulatedController.h"

#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "platform/Settings.h"
#include "qlv/RequestLog.h"

void PrintTo(const QString &text, std::ostream *out) {
    // The text is converted to ANSI bytes and printed through the byte overload, so both overloads
    // print escaped bytes in quotes.
    PrintTo(platform::toAnsi(text), out);
}

void PrintTo(const QByteArray &bytes, std::ostream *out) {
    *out << '"' << qlvsim::escapeBytes(bytes).toStdString() << '"';
}

void SimulatedController::SetUp() {
    m_simulator = std::make_unique<qlvsim::Simulator>(qlvsim::Options{});
    QString error;
    ASSERT_TRUE(m_simulator->start(&error)) << qPrintable(error);
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), m_simulator->portPath());
    QString parity = QStringLiteral("None");
    ASSERT_TRUE(modRS232::OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
}

void SimulatedController::TearDown() {
    modRS232::ClosePort();
    if (m_simulator)
        (void)m_simulator->stop();
}

void SimulatedController::changeState(const std::function<void(qlvsim::ControllerState &)> &change) {
    // Copies the whole state, applies the change to the copy, then writes the copy back.
    qlvsim::ControllerState changed = m_simulator->state();
    change(changed);
    m_simulator->setState(changed);
}

qlvsim::ControllerState SimulatedController::state() const {
    return m_simulator->state();
}

void SimulatedController::setFault(qlvsim::Fault fault) {
    m_simulator->setFault(fault);
}

void SimulatedController::script(const QByteArray &request, const QByteArray &reply) {
    m_simulator->setScriptedReply(request, reply);
}

QByteArrayList SimulatedController::requests() const {
    return m_simulator->requests();
}

// For each request logged after at least one reply, gives the ms since the latest reply. Requests
// before the first reply are skipped. For example, a reply at t and requests at t+30 and t+80 give
// 30 and 80.
std::vector<int> SimulatedController::gapsBetweenRequests() const {
    std::vector<int> gaps;
    QTime lastReply;
    for (const qlvsim::LogEntry &entry : m_simulator->log()) {
        if (entry.kind == qlvsim::LogEntry::Kind::Reply)
            lastReply = entry.time;
        else if (entry.kind == qlvsim::LogEntry::Kind::Request && lastReply.isValid())
            gaps.push_back(lastReply.msecsTo(entry.time));
    }
    return gaps;
}
