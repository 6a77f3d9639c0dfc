/*
 * Runs a simulated controller, either as a qlvsim::Simulator inside the test process or as the
 * qlv-sim program, and reads back what it logged. The constructor derives a link path and a log
 * path in the scratch folder from the COM port number and starts the controller. When the
 * controller runs, the constructor saves the link as that port's setting. Reading goes to the
 * in-process simulator when there is one and otherwise parses the log file. The waiting helpers
 * poll the log until a count is reached or a deadline passes, and record a test failure when it
 * passes.
 */
#include "harness/SimulatedController.h"

#include "harness/Harness.h"
#include "platform/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace harness {

SimulatedController::SimulatedController() : SimulatedController(Setup{}) {}

SimulatedController::SimulatedController(Setup setup) : m_setup(std::move(setup)) {
    // For comPort 3, the link is qlv-com3 and the log is qlv-com3.log in the scratch folder.
    const QString name = QStringLiteral("qlv-com%1").arg(m_setup.comPort);
    m_link = scratchPath(name);
    m_log = scratchPath(name + QStringLiteral(".log"));
    if (m_setup.asProcess)
        startProcess();
    else
        startThread();
    // Only a controller that runs gets the port setting, so a failed start leaves the settings
    // unchanged.
    if (isRunning())
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(m_setup.comPort), m_link);
}

SimulatedController::~SimulatedController() {
    stop();
}

void SimulatedController::startThread() {
    m_simulator = std::make_unique<qlvsim::Simulator>(qlvsim::Options{
        m_link, m_log, m_setup.statePath, m_setup.fault, m_setup.strictTiming, {}, m_setup.namePages});
    QString error;
    if (!m_simulator->start(&error)) {
        ADD_FAILURE() << "simulated controller did not start: " << qPrintable(error);
        // Dropping the simulator is what makes isRunning report false.
        m_simulator.reset();
    }
}

void SimulatedController::startProcess() {
    QStringList arguments{QStringLiteral("--link"),  m_link,
                          QStringLiteral("--log"),   m_log,
                          QStringLiteral("--fault"), qlvsim::faultName(m_setup.fault)};
    if (!m_setup.statePath.isEmpty())
        arguments << QStringLiteral("--state") << m_setup.statePath;
    if (m_setup.strictTiming)
        arguments << QStringLiteral("--strict-timing");
    // --name-pages is always passed; --state and --strict-timing are passed only when they are
    // set.
    arguments << QStringLiteral("--name-pages") << qlvsim::namePagesText(m_setup.namePages);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QDir(binaryFolder()).filePath(QStringLiteral("qlv-sim")), arguments);
    m_process->waitForStarted();
    // The link appears once the pseudo-terminal is ready (an instrumented build on a busy machine takes a
    // while to start).
    QDeadlineTimer deadline(30000);
    // Polls every 10 ms until the link exists, the process has ended, or 30 s have passed.
    while (!QFileInfo(m_link).isSymLink() && m_process->state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        QThread::msleep(10);
    // Checked again after the loop because any of its three exits can end it. Without a link, the
    // process is killed and dropped, so isRunning reports false.
    if (!QFileInfo(m_link).isSymLink()) {
        ADD_FAILURE() << "qlv-sim did not start: " << qPrintable(m_process->errorString());
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
    }
}

bool SimulatedController::isRunning() const {
    return m_simulator || (m_process && m_process->state() == QProcess::Running);
}

QString SimulatedController::portName() const {
    return QStringLiteral("COM%1:").arg(m_setup.comPort);
}

QString SimulatedController::linkPath() const {
    return m_link;
}

QString SimulatedController::logPath() const {
    return m_log;
}

std::vector<qlvsim::LogEntry> SimulatedController::log() const {
    if (m_simulator)
        return m_simulator->log();
    std::vector<qlvsim::LogEntry> entries;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).chopped(1);
        // An unreadable line records a failure but does not stop the read, so the lines after it
        // are still returned.
        if (const auto entry = qlvsim::parseLogLine(line))
            entries.push_back(*entry);
        else
            ADD_FAILURE() << "unreadable simulator log line: " << qPrintable(line);
    }
    return entries;
}

QByteArrayList SimulatedController::requests() const {
    QByteArrayList requests;
    for (const qlvsim::LogEntry &entry : log())
        if (entry.kind == qlvsim::LogEntry::Kind::Request)
            requests.append(entry.bytes);
    return requests;
}

QByteArrayList SimulatedController::requestsOnceThereAre(int count) const {
    const QDeadlineTimer deadline(10000);
    QByteArrayList logged = requests();
    while (logged.size() < count && !deadline.hasExpired()) {
        QThread::msleep(20);
        logged = requests();
    }
    if (logged.size() < count)
        ADD_FAILURE() << "the controller logged " << logged.size() << " of " << count << " requests";
    return logged;
}

void SimulatedController::waitForReplyBursts(const QByteArray &request, int bursts) const {
    const QDeadlineTimer deadline(10000);
    do {
        const std::vector<qlvsim::LogEntry> entries = log();
        // sent counts the replies logged after a matching request, and any other request resets it
        // to -1. Only the replies to this request count, and only while it is the latest one.
        int sent = -1; // no such request yet
        for (const qlvsim::LogEntry &entry : entries) {
            if (entry.kind == qlvsim::LogEntry::Kind::Request)
                sent = entry.bytes == request ? 0 : -1;
            else if (entry.kind == qlvsim::LogEntry::Kind::Reply && sent >= 0)
                ++sent;
        }
        if (sent >= bursts)
            return;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    ADD_FAILURE() << "the controller did not send " << bursts << " bursts for " << request.constData();
}

void SimulatedController::stop() {
    if (m_simulator) {
        QString error;
        EXPECT_TRUE(m_simulator->stop(&error)) << qPrintable(error);
        // Keep the object: its log and state stay readable after the stop.
    }
    // The process is first asked to end with terminate, and is killed only if it has not finished
    // within 5 s.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            ADD_FAILURE() << "qlv-sim did not end on SIGTERM";
            m_process->kill();
            m_process->waitForFinished();
        }
    }
}

} // namespace harness
