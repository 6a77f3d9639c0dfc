/*
 * Drives the IR code manager window for tests: IRWindowDriver owns the window between open and
 * close and finds its controls by object name, so open must come first. The offline fixture loads
 * default messages and project data; the online one watches the requests sent over the link to
 * stop a run or collect a write's requests. Free helpers build expected message texts and count
 * slots reached.
 */
#include "IRWindowFixture.h"

#include "platform/Boxes.h"
#include "project/ProjectDefaults.h"
#include "text/LanguageText.h"

#include <QTest>
#include <QTimer>

#include <algorithm>

void IRWindowDriver::open() {
    m_window = std::make_unique<frmIRControl>();
    m_window->show();
    m_window->activateWindow();
    // Key presses in the tests need the active window; a failed wait returns from open with the
    // test already failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void IRWindowDriver::close() {
    if (m_window)
        m_window->close();
    m_window.reset();
}

void IRWindowDriver::click(const char *button) {
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

void IRWindowDriver::pressStopAfter(int afterMs) {
    // A learn clears the stop flag when it begins to listen, so on a slow machine a press can come too
    // early; the user presses again every 200 ms until the run has ended and disabled the button.
    auto *again = new QTimer(m_window.get());
    again->setInterval(200);
    QObject::connect(again, &QTimer::timeout, again, [this, again] {
        auto *stop = control<QPushButton>("cmdIRCStop");
        if (stop->isEnabled())
            QTest::mouseClick(stop, Qt::LeftButton);
        else
            again->stop();
    });
    QTimer::singleShot(afterMs, again, [this, again] {
        auto *stop = control<QPushButton>("cmdIRCStop");
        EXPECT_TRUE(stop->isEnabled());
        QTest::mouseClick(stop, Qt::LeftButton);
        again->start();
    });
}

void IRWindowDriver::screenshot(const QString &name) {
    m_window->grab().save(QStringLiteral("/tmp/tolvex-%1.png").arg(name));
}

void IRWindowOffline::SetUp() {
    modLanguage::SetDefaultMessages(true);
    project::SetDefaultData();
}

// The timer is captured by reference and must outlive the run; polling every 10 ms, with slotCount
// 2, it clicks STOP once a second request starting with PIPF has gone out.
void IRWindowOnline::stopOnceSlotsWritten(QTimer &timer, int slotCount) {
    QObject::connect(&timer, &QTimer::timeout, [this, &timer, slotCount] {
        const QByteArrayList sent = requests();
        if (std::count_if(sent.begin(), sent.end(),
                          [](const QByteArray &r) { return r.startsWith("PIPF"); }) < slotCount)
            return;
        timer.stop();
        click("cmdIRCStop");
    });
    timer.start(10);
}

QByteArrayList IRWindowOnline::writeAllAnsweringYes() {
    harness::boxes().clear();
    harness::boxes().answer(platform::vbYes);
    // Only this click's requests come back: with 30 sent before, mid(30) drops them.
    const qsizetype from = requests().size();
    click("cmdIRCSaveQLV");
    return requests().mid(from);
}

void IRWindowOnline::TearDown() {
    close();
    IRLinkTest::TearDown();
}

QString text(int id) {
    return modLanguage::LanguageText[id];
}

QString fastWriteCounts(int written, int unchanged) {
    QString lines = text(1249).arg(written).arg(unchanged);
    if (unchanged > 0)
        lines += QStringLiteral("\r\n") + text(1250);
    return lines;
}

int slotsReached(const QByteArrayList &sent, const QByteArray &word) {
    int reached = 0;
    for (const QByteArray &request : sent) {
        // "PIP" is followed by a block digit or "M" before the slot.
        const qsizetype at = word == "PIP" ? 4 : word.size();
        if (request.startsWith(word))
            reached = std::max(reached, request.mid(at, 2).toInt() + 1);
    }
    return reached;
}
