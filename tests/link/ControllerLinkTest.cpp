#include "ControllerLinkTest.h"

#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "qlv/RequestLog.h"

void PrintTo(const QString &text, std::ostream *out) {
    PrintTo(platform::toAnsi(text), out);
}

void PrintTo(const QByteArray &bytes, std::ostream *out) {
    *out << '"' << qlvsim::escapeBytes(bytes).toStdString() << '"';
}

void ControllerLinkTest::SetUp() {
    m_controller = std::make_unique<harness::SimulatedController>();
    ASSERT_TRUE(m_controller->isRunning());
    QString parity = QStringLiteral("None");
    ASSERT_TRUE(modRS232::OpenPort(m_controller->portName(), QStringLiteral("9600"), parity));
}

void ControllerLinkTest::TearDown() {
    modRS232::ClosePort();
    m_controller.reset();
}

void ControllerLinkTest::changeState(const std::function<void(qlvsim::ControllerState &)> &change) {
    qlvsim::ControllerState changed = m_controller->simulator()->state();
    change(changed);
    m_controller->simulator()->setState(changed);
}

qlvsim::ControllerState ControllerLinkTest::state() const {
    return m_controller->simulator()->state();
}

void ControllerLinkTest::setFault(qlvsim::Fault fault) {
    m_controller->simulator()->setFault(fault);
}

void ControllerLinkTest::script(const QByteArray &request, const QByteArray &reply) {
    m_controller->simulator()->setScriptedReply(request, reply);
}

QByteArrayList ControllerLinkTest::requests() const {
    return m_controller->requests();
}

std::vector<int> ControllerLinkTest::gapsBetweenRequests() const {
    std::vector<int> gaps;
    QTime lastReply;
    for (const qlvsim::LogEntry &entry : m_controller->log()) {
        if (entry.kind == qlvsim::LogEntry::Kind::Reply)
            lastReply = entry.time;
        else if (entry.kind == qlvsim::LogEntry::Kind::Request && lastReply.isValid())
            gaps.push_back(lastReply.msecsTo(entry.time));
    }
    return gaps;
}
