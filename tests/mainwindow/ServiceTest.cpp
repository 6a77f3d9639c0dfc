/*
 * Tests the service window that a masked code prompt guards: it opens from the bottom bar's "COM"
 * label or a connection-page button, and each of its four panels sends its requests over the
 * serial link to a simulated controller and shows the reply. Helpers find the visible window among
 * the top-level widgets and reach a panel's controls by kind plus panel number. Each test
 * therefore goes from the prompt to the window to a Refresh click, then checks the requests sent
 * and the panel text. The access code can come from a setting, and a hidden window is reused when
 * the code is accepted again.
 */
#include "WizardFixture.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"

#include "link/ServiceCommands.h"
#include "link/modRS232.h"
#include "mainwindow/frmService.h"
#include "platform/Settings.h"
#include "qlv/Controller.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Returns the first visible frmService among the top-level widgets, or null. A hidden one is
// skipped, so a window closed by an earlier pass counts as not opened.
frmService *openServiceWindow() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *service = qobject_cast<frmService *>(window); service && service->isVisible())
            return service;
    return nullptr;
}

// Panel controls are named by kind plus panel number, so "Text" and 3 give "Text3". findChild
// returns null when no child of that type has the name.
template <class Control> Control *part(frmService &service, const char *name, int panel) {
    return service.findChild<Control *>(QLatin1String(name) + QString::number(panel));
}

// What a text box shows of a reply: its own line breaks for the controller's CR LF.
QString shownAs(QString reply) {
    // The reply is taken by value, so replace changes only the copy. "A\r\nB\r\n" becomes
    // "A\nB\n".
    return reply.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void refresh(frmService &service, int panel) {
    // The tests read the requests and the text right after this returns. The exchange is therefore
    // over when the click returns, and events are served while it waits, which the 500 ms timer in
    // the dump test relies on.
    QTest::mouseClick(part<QPushButton>(service, "Command", panel), Qt::LeftButton);
}

} // namespace

class ServiceTest : public WizardFixture {
protected:
    // Double-clicks "COM" and types the code into the prompt; the service window when it opened.
    frmService *askWithCode(const QString &typed) {
        // The answer is queued before the double-click because the prompt is shown from inside the
        // click handler.
        harness::boxes().answerInput(typed);
        QTest::mouseDClick(control<QWidget>(QStringLiteral("lblRS232Connection")), Qt::LeftButton);
        return openServiceWindow();
    }

    // The service panels need an open port. This opens the simulated controller's port at 9600
    // baud with no parity.
    void connectTo(const harness::SimulatedController &controller) {
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    }
};

// Only the exact code opens the window; any other code says that it was wrong, and a cancelled prompt (which
// gives the empty text) is the user's own choice and gets no word.
TEST_F(ServiceTest, accessCode_onlyTheExactCodeOpensTheWindowAndAWrongOneSaysSo) {
    const QString wrong = QStringLiteral("Falscher Code: Das Fenster „Hardware Service“ bleibt geschlossen.");
    // The comparison is exact. A change of case, or a leading or trailing space, counts as wrong.
    // The empty text stands for a cancelled prompt, which shows the prompt alone.
    const struct {
        const char *typed;
        bool opens;
        bool toldWrong;
    } cases[] = {
        {"vintrub", true, false},  {"Vintrub", false, true}, {"vintrub ", false, true},
        {" vintrub", false, true}, {"", false, false},
    };
    ASSERT_TRUE(start());
    for (const auto &c : cases) {
        harness::boxes().clear();
        frmService *service = askWithCode(QString::fromUtf8(c.typed));

        EXPECT_EQ(service != nullptr, c.opens) << c.typed;
        // One box is the prompt alone, and two are the prompt plus the warning. ASSERT stops here
        // because the checks below index shown() by that count.
        ASSERT_EQ(harness::boxes().shown().size(), c.toldWrong ? 2 : 1) << c.typed;
        const auto &prompt = harness::boxes().shown().first();
        EXPECT_TRUE(prompt.isInput);
        EXPECT_EQ(prompt.text, QStringLiteral("Hardware Service Password ?"));
        EXPECT_EQ(prompt.title, QStringLiteral("Service Password"));
        EXPECT_TRUE(prompt.defaultText.isEmpty());
        EXPECT_EQ(prompt.echo, platform::InputEcho::Masked) << "the code is not shown while it is typed";
        if (c.toldWrong) {
            const auto &told = harness::boxes().shown().last();
            EXPECT_FALSE(told.isInput);
            EXPECT_EQ(told.text, wrong);
            EXPECT_EQ(told.title, QStringLiteral("Service Password"));
            EXPECT_EQ(platform::iconOf(told.style), platform::vbExclamation);
            EXPECT_FALSE(told.text.contains(QLatin1String("vintrub"))) << "the code stays secret";
        }
        // Closing and serving events keeps this pass's window from being found visible by the next
        // pass.
        if (service)
            service->close();
        QApplication::processEvents();
    }
}

// "COM" in the bottom bar opens the prompt on every page by a double-click; the connection page has a Tab
// stop that does the same by keys, named for what it opens.
TEST_F(ServiceTest, accessPrompt_opensFromCOMOnEveryPageAndByKeysFromTheConnectionPage) {
    ASSERT_TRUE(start());
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        // The first pass presses button 0 and every later pass presses button 1, so the loop steps
        // through the pages one at a time and asks for the code on each.
        window().cmdNavi_Click(page == 0 ? 0 : 1);
        frmService *service = askWithCode(QStringLiteral("vintrub"));
        ASSERT_NE(service, nullptr) << page;
        service->close();
        QApplication::processEvents();
    }

    // Steps back with button 0 to page 1, the connection page, where cmdService is.
    while (window().currentPage() > 1)
        window().cmdNavi_Click(0);
    ASSERT_EQ(window().currentPage(), 1);
    // Makes the main window active so that the focus and the Space key reach the button.
    QApplication::setActiveWindow(&window());
    auto *button = control<QPushButton>(QStringLiteral("cmdService"));
    ASSERT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled()) << "without a connection as well, as the double-click";
    // The button's accessible name is used if it is set, otherwise its trimmed caption. Either
    // must name what it opens.
    EXPECT_EQ(button->accessibleName().isEmpty() ? button->text().trimmed() : button->accessibleName(),
              QStringLiteral("Hardware Service"));
    button->setFocus(Qt::TabFocusReason);
    harness::boxes().clear();
    harness::boxes().answerInput(QStringLiteral("vintrub"));
    // Space activates a focused push button like a click, so the prompt is reached by keys alone.
    QTest::keyClick(button, Qt::Key_Space);
    frmService *service = openServiceWindow();
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown().first().text, QStringLiteral("Hardware Service Password ?"));
    service->close();
    QApplication::processEvents();
}

TEST_F(ServiceTest, accessCode_isASettingAndTheBuiltInCodeNoLongerOpensWhenItIsChanged) {
    // The setting is saved before start() so the window reads it when it starts. From then on the
    // built-in code returns null.
    platform::SaveSetting(QStringLiteral("Service"), QStringLiteral("AccessCode"), QStringLiteral("k3y"));
    ASSERT_TRUE(start());

    EXPECT_EQ(askWithCode(QStringLiteral("vintrub")), nullptr);
    EXPECT_NE(askWithCode(QStringLiteral("k3y")), nullptr);
}

TEST_F(ServiceTest, window_opensWithEmptyPanelsInGermanAndSendsNothing) {
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // Language 0 is set before start so the form texts are German. FormTextControlsMissing then
    // lists any control that has no text entry.
    modLanguage::LanguageID = 0;
    ASSERT_TRUE(start());
    connectTo(controller);

    frmService *service = askWithCode(QStringLiteral("vintrub"));
    ASSERT_NE(service, nullptr);

    EXPECT_EQ(service->windowTitle(), QStringLiteral("Hardware Service"));
    EXPECT_EQ(service->parentWidget(), nullptr) << "modeless, without an owner";
    EXPECT_FALSE(service->isModal());
    const char *captions[] = {"EEPROM Intern", "EEPROM Extern", "I2C Dump", "System Info"};
    // Panels are numbered 1 to 4, and captions[panel - 1] holds the matching title.
    for (int panel = 1; panel <= 4; ++panel) {
        EXPECT_EQ(part<QGroupBox>(*service, "Frame", panel)->title(), QLatin1String(captions[panel - 1]));
        EXPECT_EQ(part<QPushButton>(*service, "Command", panel)->text(), QStringLiteral("Refresh"));
        EXPECT_EQ(part<QLabel>(*service, "Label", panel)->text(), QStringLiteral("Wait..."));
        EXPECT_FALSE(part<QLabel>(*service, "Label", panel)->isVisible()) << panel;
        EXPECT_TRUE(part<QPlainTextEdit>(*service, "Text", panel)->toPlainText().isEmpty()) << panel;
        EXPECT_TRUE(part<QPlainTextEdit>(*service, "Text", panel)->isReadOnly()) << panel;
    }
    EXPECT_TRUE(modLanguage::FormTextControlsMissing(*service).isEmpty());
    EXPECT_TRUE(controller.requests().isEmpty());
}

TEST_F(ServiceTest, codeAcceptedAgainWhileOpen_showsTheSameWindowWithItsTexts) {
    ASSERT_TRUE(start());
    frmService *service = askWithCode(QStringLiteral("vintrub"));
    ASSERT_NE(service, nullptr);
    // Hiding keeps the window object and its text. openServiceWindow finds only visible windows,
    // so getting the same pointer back also shows that it was shown again.
    part<QPlainTextEdit>(*service, "Text", 2)->setPlainText(QStringLiteral("kept"));
    service->hide();

    EXPECT_EQ(askWithCode(QStringLiteral("vintrub")), service);
    EXPECT_EQ(part<QPlainTextEdit>(*service, "Text", 2)->toPlainText(), QStringLiteral("kept"));
}

// Without a port, a refresh clears the panel's old text and leaves its button enabled for another
// try.
TEST_F(ServiceTest, noPortOpen_everyPanelStaysEmptyAfterRefresh) {
    ASSERT_TRUE(start());
    frmService *service = askWithCode(QStringLiteral("vintrub"));
    ASSERT_NE(service, nullptr);

    for (int panel = 1; panel <= 4; ++panel) {
        part<QPlainTextEdit>(*service, "Text", panel)->setPlainText(QStringLiteral("old"));
        refresh(*service, panel);
        EXPECT_TRUE(part<QPlainTextEdit>(*service, "Text", panel)->toPlainText().isEmpty()) << panel;
        EXPECT_TRUE(part<QPushButton>(*service, "Command", panel)->isEnabled()) << panel;
    }
}

// One panel and the single request its Refresh sends. Panel 4 sends twenty requests and is tested
// on its own.
struct DumpCase {
    int panel;
    const char *request;
};

void PrintTo(const DumpCase &dump, std::ostream *out) {
    *out << "panel " << dump.panel << " " << dump.request;
}

class ServiceDumpTest : public ServiceTest, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(ServiceDumpTest, refresh_sendsItsRequestAndShowsTheReplyAsReceived) {
    const DumpCase dump = GetParam();
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(start());
    connectTo(controller);
    frmService *service = askWithCode(QStringLiteral("vintrub"));
    ASSERT_NE(service, nullptr);
    bool lockedWhileWaiting = false;
    bool waitShown = false;
    // The timer fires during the exchange, since refresh serves events while it waits. It records
    // whether the panel's button was disabled and its wait label shown at that moment.
    QTimer::singleShot(500, [&] {
        lockedWhileWaiting = !part<QPushButton>(*service, "Command", dump.panel)->isEnabled();
        waitShown = part<QLabel>(*service, "Label", dump.panel)->isVisible();
    });

    refresh(*service, dump.panel);

    // Exactly one request goes out. The expected text is a fresh simulated controller's answer to
    // it, changed only from CR LF to LF.
    EXPECT_EQ(controller.requests(), QByteArrayList{dump.request});
    EXPECT_EQ(part<QPlainTextEdit>(*service, "Text", dump.panel)->toPlainText(),
              shownAs(QString::fromLatin1(qlvsim::Controller().answer(dump.request))));
    EXPECT_TRUE(lockedWhileWaiting);
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(part<QPushButton>(*service, "Command", dump.panel)->isEnabled());
    EXPECT_FALSE(part<QLabel>(*service, "Label", dump.panel)->isVisible());
    for (int other = 1; other <= 4; ++other) {
        if (other != dump.panel) {
            EXPECT_TRUE(part<QPlainTextEdit>(*service, "Text", other)->toPlainText().isEmpty()) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ServiceDumpTest,
                         ::testing::Values(DumpCase{1, "PXE"}, DumpCase{2, "PXA"}, DumpCase{3, "PXD"}),
                         [](const auto &info) { return std::string(info.param.request); });

TEST_F(ServiceTest, dumpPanel_keepsATabOfTheReplyWhereTheSummaryBreaksTheLine) {
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // The scripted reply holds a tab. The dump panel keeps it, whereas the summary panel turns a
    // tab into a line break.
    controller.simulator()->setScriptedReply("PXD", {{0, "C\tD\r\n"}});
    ASSERT_TRUE(start());
    connectTo(controller);
    frmService *service = askWithCode(QStringLiteral("vintrub"));
    ASSERT_NE(service, nullptr);

    refresh(*service, 3);

    EXPECT_EQ(part<QPlainTextEdit>(*service, "Text", 3)->toPlainText(), QStringLiteral("C\tD\n"));
}

TEST_F(ServiceTest, summary_asksTheTwentyQueriesInOrderAndShowsEveryLineEndAsALineBreak) {
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // The V reply has a lone CR and a tab, so the expected text starts "A\r\nB\r\nC\r\nD\r\n". The
    // other nineteen replies come from a fresh controller with the same state, joined in request
    // order.
    controller.simulator()->setScriptedReply("V", {{0, "A\rB\r\nC\tD\r\n"}});
    qlvsim::ControllerState state = controller.simulator()->state();
    // The password is put into the state so that one reply carries it. The test checks that it is
    // there, then expects eight asterisks in its place in the panel.
    state.lanFactory.password = QStringLiteral("Geheim 42");
    controller.simulator()->setState(state);
    ASSERT_TRUE(start());
    connectTo(controller);
    frmService *service = askWithCode(QStringLiteral("vintrub"));
    ASSERT_NE(service, nullptr);

    refresh(*service, 4);

    const QByteArrayList expected = {"V",      "PG01??", "PG02??", "PG03??", "PG04??", "CB11??", "CB11IP",
                                     "CB11IM", "PV11??", "PL11??", "PT11??", "PM11??", "PB11??", "PN11??",
                                     "CM??",   "PPI",    "PKI",    "PA??",   "PXM??",  "PXI"};
    EXPECT_EQ(controller.requests(), expected);
    QByteArray joined = "A\r\nB\r\nC\r\nD\r\n";
    qlvsim::Controller fresh(state);
    for (const QByteArray &request : expected.mid(1))
        joined += fresh.answer(request);
    ASSERT_TRUE(joined.contains(" Geheim 42\r\n"));
    joined.replace(" Geheim 42\r\n", " ********\r\n");
    const QString shown = part<QPlainTextEdit>(*service, "Text", 4)->toPlainText();
    EXPECT_EQ(shown, shownAs(QString::fromLatin1(joined))) << "the LAN module's password is masked";
    EXPECT_FALSE(shown.contains(QStringLiteral("Geheim")));
    EXPECT_TRUE(part<QPushButton>(*service, "Command", 4)->isEnabled());
}

// A lone CR and a tab each become CR LF, CR LF stays, and a lone LF stays. In "A\n\rB" the CR
// after the LF is lone, giving "A\n\r\nB". The empty text stays empty.
TEST(ServiceLineEnds, summaryTurnsEveryLineEndIntoCrLfButLeavesALoneLf) {
    const struct {
        const char *received;
        const char *shown;
    } cases[] = {
        {"A\rB\r\nC\tD", "A\r\nB\r\nC\r\nD"},
        {"A\r\n\r\nB", "A\r\n\r\nB"},
        {"A\nB", "A\nB"},
        {"A\n\rB", "A\n\r\nB"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(service::normaliseLineEnds(QString::fromLatin1(c.received)), QString::fromLatin1(c.shown))
            << c.received;
}
