// The controller's device vanishes in the middle of a run of any window (a USB adapter pulled): the run
// ends at once and the user hears of it once, with the lost-connection message; no failure of the run's
// own, and nothing further is asked or searched.
#include "TransferFixture.h"

#include "harness/Harness.h"

#include "commands/frmIRControl.h"
#include "commands/frmUserCmd.h"
#include "controls/RunGate.h"
#include "controls/TextListbox.h"
#include "lan/frmLAN.h"
#include "link/modRS232.h"
#include "mainwindow/frmService.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/Encoding.h"
#include "platform/SystemError.h"
#include "platform/WidgetBoxes.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"
#include "qlv/Simulator.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

namespace {

// Builds the exact text of the box expected once the port goes, with the reason taken from
// `platform::systemErrorText(EIO)`, so the expectation follows whatever the platform reports for
// `EIO` and not a fixed string.
QString portLostMessage() {
    return QStringLiteral("Die Verbindung zum QLV ist abgebrochen: Die Schnittstelle COM1: ist nicht mehr "
                          "vorhanden (%1).\r\nDie Verbindung wurde geschlossen.")
        .arg(platform::systemErrorText(EIO));
}

// Declared ahead because the `std::function` members of `LostPortCase` take the fixture by
// reference. The fixture in turn needs `LostPortCase` complete for its `WithParamInterface` base.
class PortLostDuringRunTest;

// One parametrised run: its name, the setup, the action that starts the run, the questions the run
// asks before it sends, and the request prefix after which the device vanishes.
struct LostPortCase {
    const char *name;
    // Connects, or not, and shows the page where the run starts.
    std::function<void(PortLostDuringRunTest &)> prepare;
    // Begins the run, by a press on the main window, a press in the opened dialog, or just opening
    // a window whose opening already talks to the controller.
    std::function<void(PortLostDuringRunTest &)> start;
    // The run's own questions before it sends, each answered Yes.
    std::function<QStringList()> questions;
    // The device vanishes once the controller received a request that begins so, while the program waits
    // for its reply.
    QByteArray vanishAfter;
};

// Google Test prints a parameter through this overload. Printing only the name keeps failure
// output readable instead of dumping the bytes of the `std::function` members.
void PrintTo(const LostPortCase &c, std::ostream *out) {
    *out << c.name;
}

// Adds to the transfer fixture helpers that open the program's other windows over the main window.
// It keeps the open one in `m_dialog` so that `pressIn` can find controls in it by name.
class PortLostDuringRunTest : public TransferFixture, public ::testing::WithParamInterface<LostPortCase> {
public:
    // Connects first, so the IR window opens on a live link.
    void withIRWindow() {
        connect();
        openOver(std::make_unique<frmIRControl>(&window()));
    }
    // The IR window opens with the fast transfer on; the full one writes every block of every slot.
    void withIRWindowForAFullWrite() {
        withIRWindow();
        // The click toggles the box, so a window that opened with the fast transfer on leaves it
        // off.
        pressIn("chkFastTransfer");
    }
    void withIRWindowOnALearnableSlot() {
        connect();
        // Set in the project record before the window is built, so the window is created with slot
        // 12 in that state.
        project::ProjectData.IRCode[12].LearnMode = 2;
        openOver(std::make_unique<frmIRControl>(&window()));
        // Slot 12 is selected and labelled "Power"; the irLearn case expects that label inside its
        // learn question.
        auto *slotList =
            qobject_cast<TextListbox *>(platform::findControl(*m_dialog, QStringLiteral("tlbQLVIRData")));
        // An `ASSERT` here returns only from this helper. The test body catches it through
        // `HasFatalFailure()` after `prepare`.
        ASSERT_NE(slotList, nullptr);
        slotList->setListIndex(12);
        slotList->setSecondText(12, QStringLiteral("Power"));
    }
    void withUserCommands() {
        connect();
        openOver(std::make_unique<frmUserCmd>(&window()));
    }
    // Its factory tab is read from the controller as it opens.
    void openLanWindow() { openOver(std::make_unique<frmLAN>(&window())); }
    void withServiceWindow() {
        connect();
        // Unlike `openOver`, the service window gets no parent and no modality and is simply
        // shown.
        auto service = std::make_unique<frmService>();
        service->show();
        m_dialog = std::move(service);
    }
    // Needs a dialog opened by one of the helpers above. The index picks an element of a control
    // array, or `NoIndex` for a single control.
    void pressIn(const char *name, int index = platform::NoIndex) {
        ASSERT_NE(m_dialog, nullptr);
        auto *button =
            qobject_cast<QAbstractButton *>(platform::findControl(*m_dialog, QLatin1String(name), index));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

protected:
    // The dialog is destroyed before the fixture tears down, while the main window and the
    // simulated controller it may still reach are alive.
    void TearDown() override {
        m_dialog.reset();
        TransferFixture::TearDown();
    }

private:
    // As its exec() would show it over the main window, but the test keeps control.
    void openOver(std::unique_ptr<QWidget> dialog) {
        // Application modality blocks the main window as `exec()` would. `show()` returns at once,
        // so the test goes on to press buttons in it.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        m_dialog = std::move(dialog);
    }

    // Owns the one open dialog; each opener replaces it, destroying any earlier one.
    std::unique_ptr<QWidget> m_dialog;
};

// The language table's text for a message id, so the IR and LAN cases expect whatever the loaded
// language says.
QString text(int id) {
    return modLanguage::LanguageText[id];
}

// For cases whose run starts without asking anything.
QStringList none() {
    return {};
}

// Shared by both search cases; they differ only in the request after which the device vanishes.
QStringList foundReadQuestion() {
    return {QStringLiteral("QLV gefunden !\r\nSollen Daten vom QLV gelesen und\r\naktuelle Anwendungsdaten "
                           "überschrieben werden ?")};
}

// Each case is run by the same test. Its `vanishAfter` prefix chooses the moment of loss; both
// learn cases use the same prefix and differ in the button pressed.
const LostPortCase lostPortCases[] = {
    {"readAll", [](PortLostDuringRunTest &) {}, [](PortLostDuringRunTest &t) { t.press("cmdSearchCom"); },
     foundReadQuestion, "PKUG03"},
    {"readAllBeforeTheUserCommands", [](PortLostDuringRunTest &) {},
     [](PortLostDuringRunTest &t) { t.press("cmdSearchCom"); }, foundReadQuestion, "PV11??"},
    {"transferAll", [](PortLostDuringRunTest &t) { t.connect(); },
     [](PortLostDuringRunTest &t) { t.press("cmdQLVRefreshAll"); },
     [] { return QStringList{QStringLiteral("QLV Refresh ?")}; }, "PV0520"},
    {"zoneReset", [](PortLostDuringRunTest &t) { t.connect(); },
     [](PortLostDuringRunTest &t) { t.press("cmdReset"); },
     [] {
         return QStringList{
             QStringLiteral("QLV Reset ?\r\nAlle Ausgänge Video auf Eingang 1,Alle Ausgänge Audio 0dB.")};
     },
     "PV1180"},
    {"groupPage",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(3);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdQLVRefreshFuncGrp"); }, none, "PKGA03"},
    {"objectPage",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(4);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdRefreshFuncValue"); }, none, "PKVP03FFFFFFFFFF"},
    {"presetRecall",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(2);
         t.showRoom(3);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdPresetSet", 0); },
     [] { return QStringList{QStringLiteral("1. Einstellungen für Raum 2 wieder herstellen ?")}; }, "CB11IM"},
    {"presetStore",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(2);
         t.showRoom(3);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdPresetSave", 0); },
     [] { return QStringList{QStringLiteral("1. Einstellungen für Raum 2 speichern ?")}; }, "PP0211"},
    {"zoneSwitch",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.showPage(2);
         t.showRoom(3);
     },
     [](PortLostDuringRunTest &t) { t.press("cmdInputSelect", 3); }, none, "CB0203"},
    {"closingTheConnection", [](PortLostDuringRunTest &t) { t.connect(); },
     [](PortLostDuringRunTest &t) { t.press("cmdPortClose"); }, none, "PXM"},
    {"irReadAll", [](PortLostDuringRunTest &t) { t.withIRWindow(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdIRCLoadQLV"); },
     [] { return QStringList{text(msg::AskReadAllIR) + platform::vbCrLf + text(msg::IRDataOverwritten)}; },
     "PIGD05"},
    {"irWriteAll", [](PortLostDuringRunTest &t) { t.withIRWindow(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdIRCSaveQLV"); },
     [] { return QStringList{text(msg::AskWriteAllIR)}; }, "PIGH03"},
    {"irWriteAllFull", [](PortLostDuringRunTest &t) { t.withIRWindowForAFullWrite(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdIRCSaveQLV"); },
     [] { return QStringList{text(msg::AskWriteAllIR)}; }, "PIP600"},
    {"irLearn", [](PortLostDuringRunTest &t) { t.withIRWindowOnALearnableSlot(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdIRCLearn"); },
     [] {
         // Built from two language texts around the slot label set at slot 12, so a change of
         // either text or label changes the expected question.
         return QStringList{text(msg::IRCommand) + QStringLiteral(" 'Power' ") + text(msg::LearnQuestion)};
     },
     "PIL2"},
    {"irLearnAll", [](PortLostDuringRunTest &t) { t.withIRWindowOnALearnableSlot(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdIRCLearnAll"); },
     [] { return QStringList{text(msg::AskLearnAll)}; }, "PIL2"},
    {"irErase", [](PortLostDuringRunTest &t) { t.withIRWindow(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdIRCRemoveAll"); },
     [] {
         // This run asks two questions in a row, and the test queues one Yes for each.
         return QStringList{text(msg::AskClearAllIR), text(msg::AskEraseControllerIR)};
     },
     "PXZ13"},
    {"userCommandTransfer", [](PortLostDuringRunTest &t) { t.withUserCommands(); },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdRefreshQLVUsercmd"); }, none, "PKUP03"},
    {"lanFactoryReadAtOpening", [](PortLostDuringRunTest &t) { t.connect(); },
     [](PortLostDuringRunTest &t) { t.openLanWindow(); }, none, "PA??"},
    {"lanFactorySet",
     [](PortLostDuringRunTest &t) {
         t.connect();
         t.openLanWindow();
     },
     [](PortLostDuringRunTest &t) { t.pressIn("cmdQLVLANFactory"); },
     [] { return QStringList{text(msg::AskLanFactory) + platform::vbCrLf + text(msg::LanFactoryTakesTime)}; },
     "PAIP"},
    {"serviceQuery", [](PortLostDuringRunTest &t) { t.withServiceWindow(); },
     [](PortLostDuringRunTest &t) { t.pressIn("Command4"); }, none, "PG02??"},
};

} // namespace

// Prepares the case, queues Yes answers, arranges for the device to vanish after the chosen
// request, starts the run and checks that exactly the questions and one lost-connection box were
// shown and the window shows no link.
TEST_P(PortLostDuringRunTest, endsTheRunAtOnceWithTheOneLostConnectionMessage) {
    startOnConnectionPage();
    GetParam().prepare(*this);
    // Stops here if `prepare` failed an `ASSERT` inside a fixture helper, which would only have
    // returned from that helper.
    ASSERT_FALSE(HasFatalFailure());
    // Boxes shown while connecting or opening windows are dropped, so the final comparison sees
    // the run's boxes only.
    harness::boxes().clear();
    const QStringList questions = GetParam().questions();
    // One scripted Yes per expected question; a question beyond these would find no answer queued.
    for (qsizetype question = 0; question < questions.size(); ++question)
        harness::boxes().answer(platform::vbYes);
    const QByteArray vanishAfter = GetParam().vanishAfter;
    // The reply to any request matching the prefix followed by '*' is lost, so the program is left
    // waiting on it when the controller stops.
    controller().simulator()->setReplyDamage(vanishAfter + '*', {qlvsim::ReplyDamage::lose()});
    // Only requests sent after this count are searched, so a matching request sent during
    // `prepare` does not trigger the loss early.
    const qsizetype sentBefore = controller().requests().size();
    // Checked while the test waits: as soon as one of the run's requests starts with the prefix,
    // the controller is stopped, which takes the port away; until then the callback returns false.
    whenever([this, vanishAfter, sentBefore] {
        const QByteArrayList sent = controller().requests().mid(sentBefore);
        if (std::none_of(sent.begin(), sent.end(),
                         [&](const QByteArray &request) { return request.startsWith(vanishAfter); }))
            return false;
        controller().stop();
        return true;
    });

    GetParam().start(*this);
    // Up to 30 seconds for the lost-connection box; on failure the boxes shown so far are printed.
    ASSERT_TRUE(QTest::qWaitFor([] { return harness::boxes().texts().contains(portLostMessage()); }, 30000))
        << harness::boxes().texts().join(" | ").toStdString();
    // A box of the run's own would come at its end.
    QTest::qWait(300);

    // Exact equality rules out a box of the run's own after the loss, a repeated lost-connection
    // box and any further question.
    EXPECT_EQ(harness::boxes().texts(), questions + QStringList{portLostMessage()});
    // Besides the box, the run flag, the busy link and the port handle (-1 meaning closed) must
    // all be reset, and the LED and buttons must show the disconnected state.
    EXPECT_FALSE(runs::going());
    EXPECT_FALSE(modRS232::LinkBusy());
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(control<QLabel>(QStringLiteral("shpRS232ConnectionLED"))->property("pictureFile").toString(),
              QStringLiteral("lamp-disconnected.svg"));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdSearchCom"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdPortClose"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdQLVRefreshAll"))->isEnabled());
}

// Each case name becomes the test's name suffix, so names must be unique and usable in a test
// name.
INSTANTIATE_TEST_SUITE_P(Runs, PortLostDuringRunTest, ::testing::ValuesIn(lostPortCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// The one question shown for real, so that it waits in an event loop of its own while the port goes; every
// other box from the script.
class RealQuestion final : public platform::BoxHandler {
public:
    // Installs itself as the box handler for its lifetime; the destructor puts the harness's
    // scripted boxes back. Only one may exist at a time.
    explicit RealQuestion(QString question) : m_question(std::move(question)) {
        platform::setBoxHandler(this);
    }
    ~RealQuestion() override { platform::setBoxHandler(&harness::boxes()); }
    RealQuestion(const RealQuestion &) = delete;
    RealQuestion &operator=(const RealQuestion &) = delete;

    // Only the exact text given at construction gets a real `QMessageBox`; every other box is
    // answered from the script.
    int msgBox(const QString &text, int style, const QString &title) override {
        if (text == m_question)
            return platform::WidgetBoxes().msgBox(text, style, title);
        return harness::boxes().msgBox(text, style, title);
    }
    // Input boxes always come from the script.
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     platform::InputEcho echo) override {
        return harness::boxes().inputBox(prompt, title, defaultText, echo);
    }

private:
    QString m_question;
};

// A question case: the button that asks (with its array index), the language id of the question
// and the button the simulated user presses.
struct QuestionCase {
    const char *name;
    const char *asks;
    int index;
    int question;
    QMessageBox::StandardButton answer;
};

void PrintTo(const QuestionCase &c, std::ostream *out) {
    *out << c.name;
}

// Index 2 of `cmdNavi` is the button whose question is `msg::ReallyQuit`; only the Yes case ends
// the program.
const QuestionCase questionCases[] = {
    {"newProjectAnsweredNo", "cmdNew", platform::NoIndex, msg::AskNew, QMessageBox::No},
    {"quitAnsweredNo", "cmdNavi", 2, msg::ReallyQuit, QMessageBox::No},
    {"quitAnsweredYes", "cmdNavi", 2, msg::ReallyQuit, QMessageBox::Yes},
};

// The fixture adds nothing to `TransferFixture` but the parameter.
class PortLostWhileAQuestionWaits : public TransferFixture,
                                    public ::testing::WithParamInterface<QuestionCase> {};

} // namespace

// The device vanishes while one of the program's questions waits: no box comes over the question and the page
// behind it stays as it was; the lost connection is told once the question is answered, and not at all when
// the answer ends the program.
TEST_P(PortLostWhileAQuestionWaits, isToldOnceTheQuestionIsAnswered) {
    const QuestionCase &c = GetParam();
    startOnConnectionPage();
    connect();
    harness::boxes().clear();
    // The question is shown as a real box running its own event loop, while all other boxes stay
    // scripted.
    RealQuestion real(modLanguage::LanguageText[c.question]);
    bool heldOverTheQuestion = false;
    bool answered = false;
    // Polls every 50 ms as the user. On the first tick with the question up it stops the
    // controller; once `PortGone` is set it waits, records whether anything broke through, and
    // presses the answer. `answered` stops a second press.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question || answered)
            return;
        if (!modRS232::PortGone) {
            controller().stop();
            return;
        }
        // The port watch has noticed: a box it asked for would stand by now.
        QTest::qWait(300);
        heldOverTheQuestion = !harness::boxes().texts().contains(portLostMessage()) &&
                              control<QWidget>(QStringLiteral("cmdPortClose"))->isEnabled();
        answered = true;
        question->button(c.answer)->click();
    });
    user.start(50);

    // The click opens the real question, whose own loop runs the timer above.
    QTest::mouseClick(control<QAbstractButton>(QLatin1String(c.asks), c.index), Qt::LeftButton);
    // The question must be answered within 30 seconds; the wait after it lets the deferred loss be
    // reported.
    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 30000));
    QTest::qWait(300);

    EXPECT_TRUE(heldOverTheQuestion);
    // Only a Yes ends the program, and then no lost-connection box is expected at all.
    const bool ended = c.answer == QMessageBox::Yes;
    // When the program goes on, exactly one lost-connection box follows the answer.
    EXPECT_EQ(harness::boxes().texts(), ended ? QStringList() : QStringList{portLostMessage()});
    if (!ended) {
        EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdPortClose"))->isEnabled()) << "shown disconnected";
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, PortLostWhileAQuestionWaits, ::testing::ValuesIn(questionCases),
                         [](const auto &info) { return std::string(info.param.name); });
