#include "harness/AccessibleEvents.h"
#include "mainwindow/RoomPageFixture.h"
#include "project/ProjectRecord.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

project::RoomRecord &zone(int number) {
    return project::ProjectData.Rooms[number - 1];
}

// The events of the named controls, in the order they came.
QStringList eventsOf(const QStringList &heard, const QStringList &controls) {
    QStringList of;
    for (const QString &event : heard)
        for (const QString &control : controls)
            if (event.section(QLatin1Char(' '), 1, 1) == control)
                of << event;
    return of;
}

} // namespace

class RefusalHeardTest : public RoomPageFixture {};

// A change the controller refuses is heard, not only shown: the line under the panels appears to a screen
// reader as a notification with the reason, which it speaks as it appears, and the fader tells its value
// going up and back. The next change that is taken takes the line away again.
TEST_F(RefusalHeardTest, aRefusedLevel_appearsToAScreenReaderAsANotificationWithTheReason) {
    startOnPage(5);
    zone(4).Middle = 15;
    showTab(1);
    showTab(5);
    QApplication::setActiveWindow(&window());
    auto *fader = control<QWidget>(QStringLiteral("faderMiddle"));
    fader->setFocus(Qt::TabFocusReason);
    simulator().setReplyDamage("PM0416", {qlvsim::ReplyDamage::refuse()});
    const QString reason = QStringLiteral("Output 4 Mitten: Der QLV hat 1 dB abgelehnt und behält 0 dB.");

    harness::AccessibleEvents heard;
    QTest::keyClick(fader, Qt::Key_Up);

    EXPECT_EQ(eventsOf(heard.heard(), {"faderMiddle", "lblChangeStatus"}),
              QStringList({"ValueChanged faderMiddle Slider \"Output 4 Mitten\" = 16",
                           "NameChanged lblChangeStatus Notification \"" + reason + "\"",
                           "ObjectShow lblChangeStatus Notification \"" + reason + "\"",
                           "ValueChanged faderMiddle Slider \"Output 4 Mitten\" = 15"}));
    EXPECT_EQ(QApplication::focusWidget(), fader) << "the user stays where they were";

    heard.clear();
    QTest::keyClick(fader, Qt::Key_Down);
    const QStringList taken = eventsOf(heard.heard(), {"lblChangeStatus"});
    EXPECT_TRUE(taken.filter(QStringLiteral("ObjectShow")).isEmpty()) << taken.join('\n').toStdString();
    EXPECT_FALSE(taken.filter(QStringLiteral("ObjectHide")).isEmpty()) << taken.join('\n').toStdString();
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblChangeStatus"))->isVisible());
}
