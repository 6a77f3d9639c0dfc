#include "harness/AccessibleEvents.h"
#include "mainwindow/BoxUser.h"
#include "mainwindow/TransferFixture.h"
#include "mainwindow/TransferRecord.h"

#include "controls/RunGate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace {

// The focus events a reader heard, in order, as "control Role \"name\"".
QStringList focusHeard(const harness::AccessibleEvents &heard) {
    QStringList focus;
    for (const QString &event : heard.heard())
        if (event.startsWith(QLatin1String("Focus ")))
            focus << event.mid(6);
    return focus;
}

} // namespace

class FocusAfterBoxHeardTest : public TransferFixture {};

// The write-all refused at its first step ends on its box. Behind the box the run keeps the keyboard on the
// window; once the run is over the keyboard is back on the button the user pressed, and that button is the
// last thing a screen reader was told of, not the window's name.

TEST_F(FocusAfterBoxHeardTest, afterTheWriteAllsRefusalBox_theReaderHearsTheControlTheKeyboardIsOn) {
    startOnConnectionPage();
    connectWithoutReading();
    controller().simulator()->setReplyDamage(transferRecord::expectedRequests().constFirst(),
                                             {qlvsim::ReplyDamage::refuse()});
    auto *transfer = window().controlAs<QAbstractButton>(QStringLiteral("cmdQLVRefreshAll"));
    ASSERT_NE(transfer, nullptr);
    QApplication::setActiveWindow(&window());
    transfer->setFocus(Qt::TabFocusReason);

    harness::AccessibleEvents heard;
    {
        // Each box answered once it has the keyboard, as a user at the box answers it.
        const auto hasTheKeyboard = [] {
            return QApplication::activeWindow() == QApplication::activeModalWidget();
        };
        BoxUser user({{{}, QMessageBox::Yes, hasTheKeyboard}, {{}, QMessageBox::Ok, hasTheKeyboard}});
        QTest::keyClick(transfer, Qt::Key_Space);
        const QDeadlineTimer deadline(60000);
        while ((runs::going() || user.answered().size() < 2) && !deadline.hasExpired())
            QTest::qWait(20);
        EXPECT_EQ(user.answered().size(), 2);
        QTest::qWait(200);
    }
    EXPECT_EQ(QApplication::focusWidget(), transfer);
    const QStringList focus = focusHeard(heard);
    ASSERT_FALSE(focus.isEmpty());
    EXPECT_TRUE(focus.constLast().startsWith(QLatin1String("cmdQLVRefreshAll ")))
        << focus.join(QLatin1Char('\n')).toStdString();
}
