// The controller's device vanishes in the middle of a run (a USB adapter pulled): the run ends at once and
// the user hears of it once, with the lost-connection message; nothing further is asked or searched.
#include "TransferFixture.h"

#include "harness/Harness.h"

#include "controls/RegisterTab.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/SystemError.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <cerrno>
#include <functional>

namespace {

QString portLostMessage() {
    return QStringLiteral("Die Verbindung zum QLV ist abgebrochen: Die Schnittstelle COM1: ist nicht mehr "
                          "vorhanden (%1).\r\nDie Verbindung wurde geschlossen.")
        .arg(platform::systemErrorText(EIO));
}

class PortLostDuringRunTest;

struct LostPortCase {
    const char *name;
    // Connects, or not, and shows the page where the run starts.
    std::function<void(PortLostDuringRunTest &)> prepare;
    std::function<void(PortLostDuringRunTest &)> start;
    // The run's own questions before it sends, each answered Yes.
    QStringList questions;
    // The device vanishes once the controller received this request.
    QByteArray vanishAfter;
};

void PrintTo(const LostPortCase &c, std::ostream *out) {
    *out << c.name;
}

class PortLostDuringRunTest : public TransferFixture, public ::testing::WithParamInterface<LostPortCase> {
public:
    void connect() { connectWithoutReading(); }
    void showPage(int page) {
        while (window().currentPage() < page)
            window().cmdNavi_Click(1);
    }
    void showRoom(int tab) {
        window().controlAs<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(tab);
    }
    void press(const char *name, int index = platform::NoIndex) {
        QTest::mouseClick(control<QAbstractButton>(QLatin1String(name), index), Qt::LeftButton);
    }
};

const QString FoundReadQuestion = QStringLiteral(
    "QLV gefunden !\r\nSollen Daten vom QLV gelesen und\r\naktuelle Anwendungsdaten überschrieben werden ?");

const LostPortCase lostPortCases[] = {
    {"readAll",
     [](PortLostDuringRunTest &) {},
     [](PortLostDuringRunTest &t) { t.press("cmdSearchCom"); },
     {FoundReadQuestion},
     "PKUG03"},
    {"readAllBeforeTheUserCommands",
     [](PortLostDuringRunTest &) {},
     [](PortLostDuringRunTest &t) { t.press("cmdSearchCom"); },
     {FoundReadQuestion},
     "PV11??"},
    {"transferAll",
     [](PortLostDuringRunTest &t) { t.connect(); },
     [](PortLostDuringRunTest &t) { t.press("cmdQLVRefreshAll"); },
     {QStringLiteral("QLV Refresh ?")},
     "PV0520"},
    {"zoneReset",
     [](PortLostDuringRunTest &t) { t.connect(); },
     [](PortLostDuringRunTest &t) { t.press("cmdReset"); },
     {QStringLiteral("QLV Reset ?\r\nAlle Ausgänge Video auf Eingang 1,Alle Ausgänge Audio 0dB.")},
     "PV1180"},
    {"groupPage",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(3);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdQLVRefreshFuncGrp"); },
     {},
     "PKGA03"},
    {"objectPage",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(4);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdRefreshFuncValue"); },
     {},
     "PKVP03FFFFFFFFFF"},
    {"presetRecall",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(2);
         t.showRoom(3);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdPresetSet", 0); },
     {QStringLiteral("1. Einstellungen für Raum 2 wieder herstellen ?")},
     "CB11IM"},
};

} // namespace

TEST_P(PortLostDuringRunTest, endsTheRunAtOnceWithTheOneLostConnectionMessage) {
    startOnConnectionPage();
    GetParam().prepare(*this);
    for (qsizetype question = 0; question < GetParam().questions.size(); ++question)
        harness::boxes().answer(platform::vbYes);
    whenever([this] {
        if (!controller().requests().contains(GetParam().vanishAfter))
            return false;
        controller().stop();
        return true;
    });

    GetParam().start(*this);
    ASSERT_TRUE(QTest::qWaitFor([] { return harness::boxes().texts().contains(portLostMessage()); }, 30000));

    EXPECT_EQ(harness::boxes().texts(), GetParam().questions + QStringList{portLostMessage()});
    EXPECT_FALSE(modRS232::LinkBusy());
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(control<QLabel>(QStringLiteral("shpRS232ConnectionLED"))->property("pictureFile").toString(),
              QStringLiteral("lamp-disconnected.svg"));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdSearchCom"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdPortClose"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdQLVRefreshAll"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Runs, PortLostDuringRunTest, ::testing::ValuesIn(lostPortCases),
                         [](const auto &info) { return std::string(info.param.name); });
