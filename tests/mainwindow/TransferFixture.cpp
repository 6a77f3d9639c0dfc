/*
 * Helpers for the transfer tests. SetUp points the eight COM port settings at scratch paths. A
 * test then starts an optional simulated controller and the window, and may connect through the
 * search the way a user does. The fixture keeps a count of the controller's requests, so each call
 * of newRequests returns only those that arrived since the previous call. Stops during a transfer
 * come from polling timers that run a check every 10 ms until it returns true. The two free
 * functions build the expected texts of the boxes that end a transfer.
 */
#include "TransferFixture.h"

#include "controls/RegisterTab.h"
#include "harness/Harness.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void TransferFixture::SetUp() {
    // No real serial device of the machine may take part.
    for (int port = 1; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              harness::scratchPath(QStringLiteral("absent-com%1").arg(port)));
}

// The base teardown runs first; the port is closed before the simulated controller is destroyed.
void TransferFixture::TearDown() {
    WizardFixture::TearDown();
    modRS232::ClosePort();
    m_controller.reset();
}

// ASSERT_TRUE inside a void helper returns only from this helper on failure, so the calling test
// goes on running.
void TransferFixture::startOnConnectionPage(bool withController) {
    if (withController) {
        m_controller = std::make_unique<harness::SimulatedController>();
        ASSERT_TRUE(m_controller->isRunning());
    }
    ASSERT_TRUE(start());
    // Steps one page forward from the start page to the connection page.
    window().cmdNavi_Click(1);
}

void TransferFixture::connectWithoutReading() {
    auto &boxes = harness::boxes();
    boxes.answer(platform::vbNo); // read the controller's data?
    boxes.answer(platform::vbOK); // transfer stopped by the user
    click("cmdSearchCom");
    ASSERT_NE(modRS232::ComHandle, -1);
    ASSERT_TRUE(control<QPushButton>(QStringLiteral("cmdQLVRefreshAll"))->isEnabled());
    // Clearing the boxes and taking the new requests discards what the connect caused, so later
    // checks see only what the test does afterwards.
    boxes.clear();
    newRequests();
}

// m_seen counts the requests already handed out. Example: with 5 recorded and m_seen at 3, the
// last 2 are returned and m_seen becomes 5. Without a controller the list is empty and m_seen is
// reset to 0.
QByteArrayList TransferFixture::newRequests() {
    const QByteArrayList all = m_controller ? m_controller->requests() : QByteArrayList();
    const QByteArrayList fresh = all.mid(m_seen);
    m_seen = all.size();
    return fresh;
}

void TransferFixture::click(const char *button) {
    QTest::mouseClick(control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
}

void TransferFixture::showPage(int page) {
    // Only moves forward; a page already past the wanted one is left as it is.
    while (window().currentPage() < page)
        window().cmdNavi_Click(1);
}

void TransferFixture::showRoom(int tab) {
    window().controlAs<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(tab);
}

void TransferFixture::press(const char *name, int index) {
    QTest::mouseClick(control<QAbstractButton>(QLatin1String(name), index), Qt::LeftButton);
}

void TransferFixture::stopWhenStatusShows(const QString &statusPrefix) {
    auto *status = control<QLabel>(QStringLiteral("lblTransferStatus"));
    whenever([this, status, statusPrefix] {
        if (!status->text().startsWith(statusPrefix))
            return false;
        click("cmdQLVRefreshStop");
        return true;
    });
}

// The timer is owned by the window, so it is destroyed with the window even if the check never
// succeeds. The check runs only while events are processed, for instance inside a running
// transfer. After its first success the timer is stopped and deleted.
void TransferFixture::whenever(std::function<bool()> check) {
    auto *timer = new QTimer(&window());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check = std::move(check)] {
        if (!check())
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}

QString transferStoppedBox(const QString &error, const QString &step, int output) {
    // An output above 0 picks the text that names the output card; 0 or less picks the general
    // check. Example: output 3 puts 3 into the first text.
    const QString check =
        output > 0
            ? QStringLiteral("Prüfen Sie, ob im QLV die Ausgangskarte für Ausgang %1 steckt und ob der QLV "
                             "eingeschaltet und über das Kabel verbunden ist. Senden Sie die Daten dann "
                             "erneut.")
                  .arg(output)
            : QStringLiteral("Prüfen Sie, ob der QLV eingeschaltet und über das Kabel verbunden ist. Senden "
                             "Sie die Daten dann erneut.");
    // %1 is the error, %2 the step in „“ quotes and %3 the check, joined by CR LF line breaks.
    return QStringLiteral("Fehler bei der Übertragung !\r\n%1\r\n\r\nDie Übertragung ist bei „%2“ stehen "
                          "geblieben: Der QLV hat diesen Befehl abgelehnt oder nicht beantwortet.\r\n%3")
        .arg(error, step, check);
}

QString userStoppedBox(const QString &lastStep, bool userCommandsFinished) {
    QString box = QStringLiteral("Datentransfer vom Benutzer abgebrochen !\r\nÜbertragen ist alles bis "
                                 "einschließlich „%1“; was danach kommt, hat der QLV nicht bekommen.")
                      .arg(lastStep);
    // Adds one more line only for a stop that came during the user commands.
    if (userCommandsFinished)
        box += QStringLiteral("\r\nDie Benutzerbefehle und ihre Tabellen gehören zusammen und wurden deshalb "
                              "noch ganz übertragen.");
    return box;
}
