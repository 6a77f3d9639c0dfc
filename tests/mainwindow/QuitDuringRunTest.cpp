#include "BoxUser.h"
#include "TransferFixture.h"
#include "TransferRecord.h"

#include "harness/Harness.h"

#include "controls/RegisterTab.h"
#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "qlv/Controller.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

const QString RefreshQuestion = QStringLiteral("QLV Refresh ?");
const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");
const QString Reading = QStringLiteral("Daten lesen...");
const QString FoundReadQuestion = QStringLiteral(
    "QLV gefunden !\r\nSollen Daten vom QLV gelesen und\r\naktuelle Anwendungsdaten überschrieben werden ?");

QString exitMarker() {
    return platform::GetSetting(QStringLiteral("Current Programm Exit"), QStringLiteral("Value"));
}

bool isModeFlagsLine(const QByteArray &request) {
    return request.startsWith("PXM") && request != "PXM??";
}

} // namespace

class QuitDuringRunTest : public TransferFixture {
protected:
    void quitButton() {
        QTest::mouseClick(control<QAbstractButton>(QStringLiteral("cmdNavi"), 2), Qt::LeftButton);
    }
    bool statusShows(const QString &prefix) {
        return control<QLabel>(QStringLiteral("lblTransferStatus"))->text().startsWith(prefix);
    }
};

// The user thinks again: the transfer must end exactly as if the quit had never been pressed, with the
// question open for as long as the user takes and the run going on below it.
TEST_F(QuitDuringRunTest, quitDuringTransferAnsweredNo_theTransferGoesOnAndEndsAsWithoutTheClick) {
    startOnConnectionPage();
    connectWithoutReading();
    transferRecord::fillFixtureRecord();
    const qlvsim::ControllerState before = controller().simulator()->state();
    whenever([this] {
        if (!statusShows(QStringLiteral("Transfer...Set Volume minimal 5")))
            return false;
        quitButton();
        return true;
    });
    // The user answers once the run has sent a good number of lines while the question was open; a run
    // held up by the question would send none, and the answer comes anyway after half a minute.
    qsizetype requestsAtQuestion = -1, requestsAtAnswer = -1;
    QDeadlineTimer patience;
    const auto answerNoLater = [&] {
        const qsizetype requests = controller().requests().size();
        if (requestsAtQuestion < 0) {
            requestsAtQuestion = requests;
            patience.setRemainingTime(30000);
        }
        requestsAtAnswer = requests;
        return requests >= requestsAtQuestion + 10 || patience.hasExpired();
    };
    BoxUser user({{{}, QMessageBox::Yes}, {{}, QMessageBox::No, answerNoLater}});

    click("cmdQLVRefreshAll");

    EXPECT_EQ(user.answered(), (QStringList{RefreshQuestion, ReallyQuit}));
    EXPECT_TRUE(user.unexpected().isEmpty()) << user.unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_GE(requestsAtAnswer, requestsAtQuestion + 10) << "the run stood still under the question";
    const QByteArrayList sent = newRequests();
    const QByteArrayList expected = transferRecord::expectedRequests();
    ASSERT_EQ(sent.size(), expected.size());
    for (qsizetype index = 0; index < sent.size(); ++index)
        ASSERT_EQ(sent[index], expected[index]) << "request " << index;
    qlvsim::Controller undisturbed(before);
    for (const QByteArray &request : expected)
        (void)undisturbed.answer(request);
    EXPECT_TRUE(controller().simulator()->state() == undisturbed.state())
        << "the controller is left otherwise than an undisturbed transfer leaves it";
    EXPECT_TRUE(window().isVisible());
    EXPECT_NE(modRS232::ComHandle, -1);
    EXPECT_EQ(exitMarker(), QStringLiteral("FALSE"));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdQLVRefreshAll"))->isEnabled());
}

enum class QuitBy { QuitButton, CloseBox };

class QuitDuringEveryRunTest;
using Step = std::function<void(QuitDuringEveryRunTest &)>;

struct QuitCase {
    const char *name;
    // Connects, or not, and shows the page where the run starts.
    Step prepare;
    // The answers of the run's own boxes before the quit question.
    std::vector<int> answersBefore;
    // When the user quits: a moment in the middle of the run.
    std::function<bool(QuitDuringEveryRunTest &)> quitWhen;
    QuitBy by;
    Step start;
    // The boxes of the whole run, the quit question among them.
    QStringList boxes;
    // No line that begins so goes out: what comes after the run's stop point, or after the run.
    QByteArray neverSent = {};
    // The controller's mode flags were read in this connection before the quit, so they go back; flags
    // that were never read are not written.
    bool flagsGoBack = true;
};

void PrintTo(const QuitCase &c, std::ostream *os) {
    *os << c.name;
}

class QuitDuringEveryRunTest : public QuitDuringRunTest, public ::testing::WithParamInterface<QuitCase> {
public:
    bool transferShows(const char *prefix) { return statusShows(QLatin1String(prefix)); }
    bool reading() {
        return modRS232::LinkBusy() && control<QLabel>(QStringLiteral("lblRunFind"))->text() == Reading;
    }
    bool searching() {
        return modRS232::LinkBusy() &&
               control<QLabel>(QStringLiteral("lblRunFind"))->text() == QStringLiteral("Search...");
    }
    frmWizard &wizard() { return window(); }
    bool wasSent(const char *request) { return controller().requests().contains(request); }
};

const QuitCase quitCases[] = {
    {"transferAll",
     [](QuitDuringEveryRunTest &t) { t.connect(); },
     {platform::vbYes},
     [](QuitDuringEveryRunTest &t) { return t.transferShows("Transfer...Set Volume minimal 3"); },
     QuitBy::QuitButton,
     [](QuitDuringEveryRunTest &t) { t.press("cmdQLVRefreshAll"); },
     QStringList{RefreshQuestion, ReallyQuit},
     "CV"},
    // The search path locks the bottom bar with the Quit button: the close box is what the user has.
    {"searchThenTransfer",
     [](QuitDuringEveryRunTest &) {},
     {platform::vbYes, platform::vbYes},
     [](QuitDuringEveryRunTest &t) { return t.transferShows("Transfer...Set Volume minimal 3"); },
     QuitBy::CloseBox,
     [](QuitDuringEveryRunTest &t) { t.wizard().connectionPage().cmdQLVRefreshAll_Click(); },
     QStringList{RefreshQuestion, QStringLiteral("QLV gefunden !\r\nSollen Daten zum QLV übertragen werden."),
                 ReallyQuit},
     "CV",
     false},
    // A search that the quit stopped, or whose find is of no use any more, reports nothing.
    {"searchOfTransfer",
     [](QuitDuringEveryRunTest &) {},
     {platform::vbYes},
     [](QuitDuringEveryRunTest &t) { return t.searching(); },
     QuitBy::CloseBox,
     [](QuitDuringEveryRunTest &t) { t.wizard().connectionPage().cmdQLVRefreshAll_Click(); },
     QStringList{RefreshQuestion, ReallyQuit},
     "CV",
     false},
    // The read stops at its next step, once the mode flags were read; no user command is read then.
    {"searchAndRead",
     [](QuitDuringEveryRunTest &) {},
     {platform::vbYes},
     [](QuitDuringEveryRunTest &t) { return t.reading() && t.wasSent("CB11??"); },
     QuitBy::QuitButton,
     [](QuitDuringEveryRunTest &t) { t.press("cmdSearchCom"); },
     QStringList{FoundReadQuestion, ReallyQuit},
     "PKUG"},
    // Nothing to say of the reading the user declined to one who is leaving; the connection stops before
    // the mode flags, so none go out.
    {"searchWithoutReading",
     [](QuitDuringEveryRunTest &) {},
     {platform::vbNo},
     [](QuitDuringEveryRunTest &) { return modRS232::LinkBusy() && harness::boxes().shown().size() == 1; },
     QuitBy::QuitButton,
     [](QuitDuringEveryRunTest &t) { t.press("cmdSearchCom"); },
     QStringList{FoundReadQuestion, ReallyQuit},
     "PXM",
     false},
    {"zoneReset",
     [](QuitDuringEveryRunTest &t) { t.connect(); },
     {platform::vbYes},
     [](QuitDuringEveryRunTest &) { return modRS232::LinkBusy(); },
     QuitBy::QuitButton,
     [](QuitDuringEveryRunTest &t) { t.press("cmdReset"); },
     QStringList{QStringLiteral("QLV Reset ?\r\nAlle Ausgänge Video auf Eingang 1,Alle Ausgänge Audio 0dB."),
                 ReallyQuit},
     "PG0"},
    {"presetRecall",
     [](QuitDuringEveryRunTest &t) {
         t.connect();
         t.showPage(2);
         t.wizard().controlAs<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(3);
     },
     {platform::vbYes},
     [](QuitDuringEveryRunTest &) { return modRS232::LinkBusy(); },
     QuitBy::CloseBox,
     [](QuitDuringEveryRunTest &t) { t.press("cmdPresetSet", 0); },
     QStringList{QStringLiteral("1. Einstellungen für Raum 2 wieder herstellen ?"), ReallyQuit},
     "PB11"},
    {"groupPage",
     [](QuitDuringEveryRunTest &t) {
         t.connect();
         t.showPage(3);
     },
     {},
     [](QuitDuringEveryRunTest &) { return modRS232::LinkBusy(); },
     QuitBy::CloseBox,
     [](QuitDuringEveryRunTest &t) { t.press("cmdQLVRefreshFuncGrp"); },
     QStringList{ReallyQuit},
     "PKSP"},
    {"objectPage",
     [](QuitDuringEveryRunTest &t) {
         t.connect();
         t.showPage(4);
     },
     {},
     [](QuitDuringEveryRunTest &) { return modRS232::LinkBusy(); },
     QuitBy::CloseBox,
     [](QuitDuringEveryRunTest &t) { t.press("cmdRefreshFuncValue"); },
     QStringList{ReallyQuit},
     "PKVP39"},
};

INSTANTIATE_TEST_SUITE_P(Runs, QuitDuringEveryRunTest, ::testing::ValuesIn(quitCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The question comes while the run still goes; Yes stops it where its Stop button would (a run without one
// at its next step), no further box comes, and then the whole shutdown runs once: autosave, the mode flags
// back as the last line on the wire when they were read, the port closed and the clean-exit marker.
TEST_P(QuitDuringEveryRunTest, answeredYes_isAskedWhileTheRunGoesThenTheShutdownRunsOnceAfterIt) {
    startOnConnectionPage();
    GetParam().prepare(*this);
    harness::boxes().clear();
    newRequests();
    for (const int answer : GetParam().answersBefore)
        harness::boxes().answer(answer);
    bool askedDuringTheRun = false;
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        askedDuringTheRun = modRS232::LinkBusy();
        return int(platform::vbYes);
    });
    whenever([this] {
        if (!GetParam().quitWhen(*this))
            return false;
        if (GetParam().by == QuitBy::QuitButton)
            quitButton();
        else
            windowSystemClose(window());
        return true;
    });

    GetParam().start(*this);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, 30000));

    EXPECT_EQ(harness::boxes().texts(), GetParam().boxes);
    EXPECT_TRUE(askedDuringTheRun) << "asked only after the run";
    const QByteArrayList sent = newRequests();
    ASSERT_FALSE(sent.isEmpty());
    if (GetParam().flagsGoBack) {
        EXPECT_TRUE(isModeFlagsLine(sent.last())) << "last line: " << sent.last().data();
        EXPECT_FALSE(sent.size() > 1 && isModeFlagsLine(sent[sent.size() - 2]))
            << "the flags went back twice";
    } else {
        EXPECT_FALSE(std::any_of(sent.cbegin(), sent.cend(), isModeFlagsLine)) << "flags sent unconnected";
    }
    if (!GetParam().neverSent.isEmpty()) {
        for (const QByteArray &request : sent)
            EXPECT_FALSE(request.startsWith(GetParam().neverSent)) << request.data();
    }
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_TRUE(QFileInfo(modFile::AutoSavePath()).isFile());
    EXPECT_EQ(exitMarker(), QStringLiteral("TRUE"));
}
