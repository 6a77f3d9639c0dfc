#include "ScreenReader.h"

#include <QAccessible>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

// A walk of the main window through the bus takes seconds, and minutes on a machine busy with builds, each
// call waiting for the scheduler; this only tells a reader that hangs from one that walks. A walk given up
// on would answer the next question.
constexpr int walkMs = 30 * 60 * 1000;
constexpr int startMs = 30000;

} // namespace

void ScreenReader::start() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !QAccessible::isActive()) {
        m_absence = QStringLiteral("no accessibility bus (not a user's session)");
        return;
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TOLVEX_A11Y_PROBE), {QStringLiteral("reader")});
    m_absence = m_process.waitForStarted(startMs)
                    ? QString()
                    : QStringLiteral("%1 did not start").arg(QStringLiteral(TOLVEX_A11Y_PROBE));
}

ScreenReader::~ScreenReader() {
    if (!listening())
        return;
    // The end of its input ends it, once it has had the answers to the questions it is asking.
    m_process.closeWriteChannel();
    serveUntilReaderSays(startMs);
    if (listening()) {
        m_process.kill();
        (void)m_process.waitForFinished(startMs);
    }
}

void ScreenReader::serveUntilReaderSays(int ms) {
    // The program answers each of the reader's calls as it comes while it waits here, as in its own event
    // loop: a wait that looks now and then would hold each of the thousands of calls of a walk till then.
    QEventLoop wait;
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &wait, [&] {
        if (m_process.canReadLine())
            wait.quit();
    });
    QObject::connect(&m_process, &QProcess::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    if (listening() && !m_process.canReadLine())
        wait.exec();
}

void ScreenReader::walkNewWindows() {
    if (!listening())
        return;
    m_process.write("walk\n");
    serveUntilReaderSays(walkMs);
    const QByteArray answer = m_process.readLine().trimmed();
    const QList<QByteArray> figures = answer.split(' ');
    if (figures.size() != 3 || figures[0] != "walked") {
        std::fprintf(stderr, "screen reader: no walk (%s)\n", answer.constData());
        return;
    }
    m_windows += figures[1].toLong();
    m_elements += figures[2].toLong();
}
