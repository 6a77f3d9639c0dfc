// Nothing beneath a box that waits for its answer, or beneath any other modal window, acts, whatever a user
// fires at it and whichever way: while a message or input box, a file dialog or a window opened with exec()
// stands over the windows of the program, an assistive tool presses, sets and picks everything it reaches
// beneath it and a user clicks and types everywhere, and the controller receives nothing, the record, the
// saved project and what every window shows stay as they were, and no other box or window opens. Nor is the
// hold seen: every control beneath keeps the state it had. The windows are every window the user reaches
// (tests/lifetime/WindowFlows.h), each with a box over it or being one, and each that is modal with what it
// covers; the program's own questions, whose code waits under them, besides.
#include "TransferFixture.h"
#include "WhatWindowsShow.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"
#include "harness/MouseAndKeys.h"
#include "harness/NothingWanted.h"
#include "harness/UserActions.h"
#include "lifetime/WindowFlows.h"

#include "controls/RunGate.h"
#include "controls/ScriptedFileDialogs.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/RecordedDesktopOpens.h"
#include "platform/WidgetBoxes.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using outcomes::firstDifferences;
using outcomes::shownDifference;
using outcomes::whatItShows;
using outcomes::wireDifference;

// The question the test asks over a window that asks none by itself here.
const QString TestQuestion = QStringLiteral("Fortfahren ?");

// A box that waits for its answer before the windows of the program.
bool waitsForItsAnswer(const QWidget &window) {
    return window.isVisible() && window.isModal() &&
           (qobject_cast<const QMessageBox *>(&window) || qobject_cast<const QInputDialog *>(&window) ||
            qobject_cast<const QFileDialog *>(&window));
}

QWidget *boxWaiting() {
    QWidget *modal = QApplication::activeModalWidget();
    return modal && waitsForItsAnswer(*modal) ? modal : nullptr;
}

// The boxes of a case: its question shown for real, so that it waits in an event loop of its own, the others
// from the script; while the users fire, each box is noted and answered as by a user who wants nothing.
class BoxesOfTheCase final : public platform::BoxHandler {
public:
    explicit BoxesOfTheCase(QString question) : m_question(std::move(question)) {
        platform::setBoxHandler(this);
    }
    ~BoxesOfTheCase() override { platform::setBoxHandler(&harness::boxes()); }
    BoxesOfTheCase(const BoxesOfTheCase &) = delete;
    BoxesOfTheCase &operator=(const BoxesOfTheCase &) = delete;

    void setFiring(bool firing) { m_firing = firing; }
    [[nodiscard]] const QStringList &behind() const { return m_behind; }

    int msgBox(const QString &text, int style, const QString &title) override {
        if (m_firing) {
            m_behind << text;
            return harness::nothingWanted(style);
        }
        if (text == m_question)
            return platform::WidgetBoxes().msgBox(text, style, title);
        return harness::boxes().msgBox(text, style, title);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     platform::InputEcho echo) override {
        if (m_firing) {
            m_behind << prompt;
            return {};
        }
        return harness::boxes().inputBox(prompt, title, defaultText, echo);
    }

private:
    QString m_question;
    QStringList m_behind;
    bool m_firing = false;
};

struct BoxCase {
    std::string name;
    // The windows as the user opens them; none: the main window alone.
    const windowflows::Flow *flow = nullptr;
    // The control of the innermost window that asks the question, and the question's text number; none: the
    // test asks its own over that window, unless the window is a box itself.
    const char *asks = nullptr;
    int index = platform::NoIndex;
    int question = 0;
    // The innermost window itself is what stands over the others: the case fires beneath it.
    bool beneathTheWindow = false;
};

void PrintTo(const BoxCase &c, std::ostream *os) {
    *os << c.name;
}

const windowflows::Flow *flowNamed(const char *name) {
    for (const windowflows::Flow &flow : windowflows::everySecondaryWindow())
        if (std::string(flow.name) == name)
            return &flow;
    return nullptr;
}

// The program's own questions, with their code waiting under them, and a box over every window the user
// reaches (or the box that window is).
std::vector<BoxCase> boxCases() {
    std::vector<BoxCase> cases{
        {"ReallyQuit", nullptr, "cmdNavi", 2, msg::ReallyQuit},
        {"AskNew", nullptr, "cmdNew", platform::NoIndex, msg::AskNew},
        {"AskClearAllIR", flowNamed("IRCodeManager"), "cmdIRCRemoveAll", platform::NoIndex,
         msg::AskClearAllIR},
    };
    for (const windowflows::Flow &flow : windowflows::everySecondaryWindow()) {
        cases.push_back({std::string("Over") + flow.name, &flow});
        cases.push_back({std::string("Beneath") + flow.name, &flow, nullptr, platform::NoIndex, 0, true});
    }
    return cases;
}

// What the program holds and shows at one moment.
struct State {
    QByteArrayList wire;
    QByteArray record;
    QByteArray saved;
    std::map<QString, QStringList> shown;
    // Each control of the windows beneath, and whether it is enabled.
    std::map<const QWidget *, bool> enabled;
};

class InputBehindBox : public TransferFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        startOnConnectionPage();
        connectWithoutReading();
    }

    // Gets the case's box up over the innermost window, or takes that window as the box.
    void atTheInnermostWindow(QWidget &window) {
        if (waitsForItsAnswer(window)) {
            fireBehind(window);
            return;
        }
        const BoxCase &c = GetParam();
        const QString question = c.asks ? modLanguage::LanguageText[c.question] : TestQuestion;
        m_enabledBefore = enabledControls(nullptr);
        BoxesOfTheCase boxes(question);
        m_boxes = &boxes;
        bool fired = false;
        QTimer whenItWaits;
        QObject::connect(&whenItWaits, &QTimer::timeout, [&] {
            QWidget *box = boxWaiting();
            if (!box)
                return;
            whenItWaits.stop();
            fired = QTest::qWaitForWindowExposed(box);
            fireBehind(*box);
            harness::leaveWithoutChoice(*box);
        });
        whenItWaits.start(10);
        if (c.asks) {
            auto *asking = qobject_cast<QAbstractButton *>(
                platform::findControl(window, QLatin1String(c.asks), c.index));
            ASSERT_NE(asking, nullptr) << c.asks;
            QTest::mouseClick(asking, Qt::LeftButton);
        } else {
            (void)platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion);
        }
        m_boxes = nullptr;
        EXPECT_TRUE(fired) << "the question never waited: " << question.toStdString();
    }

    // A window that stands over the others by itself: what it covers is fired at.
    void beneathTheInnermostWindow(QWidget &window, bool &modal) {
        modal = QApplication::activeModalWidget() == &window;
        if (modal)
            fireBehind(window);
    }

    // Everything a user can fire, at everything behind the box, and nothing of it acts; the hold showed
    // nothing there either.
    void fireBehind(QWidget &box) {
        const State before = now(box);
        const std::string greyed = enabledDifference(m_enabledBefore, before.enabled);
        EXPECT_TRUE(greyed.empty()) << "the windows behind changed as it came: " << greyed;
        platform::RecordedDesktopOpens desktop;
        ScriptedFileDialogs fileDialogs;
        harness::AccessibleUser tool;
        tool.leaveAlone(box);
        harness::MouseAndKeys hands(tool);
        // The box that waits is the flow's own: the boxes behind it are noted all the same.
        std::optional<BoxesOfTheCase> ownBoxes;
        BoxesOfTheCase &boxes = m_boxes ? *m_boxes : ownBoxes.emplace(QString());
        boxes.setFiring(true);
        tool.pressEverything();
        tool.setEveryTextAndValue();
        hands.pickEveryEntry();
        hands.clickEverything();
        hands.typeIntoEverything();
        // What a press or a box's answer brought about later.
        QTest::qWait(200);
        boxes.setFiring(false);
        const State after = now(box);
        m_fired = true;

        SCOPED_TRACE("behind the box \"" + boxText(box).toStdString() + "\"");
        EXPECT_EQ(after.wire, before.wire) << wireDifference(before.wire, after.wire).toStdString();
        EXPECT_TRUE(after.record == before.record)
            << "the record: " << firstDifferences(before.record, after.record).toStdString();
        EXPECT_TRUE(after.saved == before.saved)
            << "the saved project: " << firstDifferences(before.saved, after.saved).toStdString();
        for (const auto &[name, shown] : before.shown) {
            const auto other = after.shown.find(name);
            const QStringList afterwards = other == after.shown.end() ? QStringList() : other->second;
            EXPECT_TRUE(afterwards == shown)
                << name.toStdString() << ": " << shownDifference(shown, afterwards).toStdString();
        }
        EXPECT_EQ(boxes.behind(), QStringList()) << "boxes asked behind it";
        EXPECT_EQ(fileDialogs.requests().size(), 0) << "file dialogs asked behind it";
        EXPECT_EQ(tool.opened(), QStringList());
        EXPECT_EQ(desktop.opened(), QStringList()) << "documents opened behind it";
        if (HasFailure())
            std::cout << "What the users did, in order:\n"
                      << tool.done().join(QLatin1Char('\n')).toStdString() << std::endl;
    }

    State now(const QWidget &box) {
        State state;
        state.wire = controller().requests();
        state.record = project::dataBytes(project::ProjectData);
        const QString path = harness::scratchPath(QStringLiteral("behind-the-box.qlv"));
        EXPECT_TRUE(modFile::SaveProject(path));
        QFile saved(path);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        state.saved = saved.readAll().mid(project::ProjectHeaderSize);
        for (QWidget *each : harness::programWindows())
            if (each != &box)
                state.shown[harness::nameOf(*each)] = whatItShows(*each);
        state.enabled = enabledControls(&box);
        return state;
    }

    // The controls of every window but the one on top, and whether each is enabled.
    static std::map<const QWidget *, bool> enabledControls(const QWidget *onTop) {
        std::map<const QWidget *, bool> enabled;
        for (QWidget *each : harness::programWindows()) {
            if (each == onTop)
                continue;
            for (const QWidget *control : each->findChildren<QWidget *>())
                if (runs::takesInput(*control))
                    enabled[control] = control->isEnabled();
        }
        return enabled;
    }

    static std::string enabledDifference(const std::map<const QWidget *, bool> &before,
                                         const std::map<const QWidget *, bool> &after) {
        QStringList differences;
        for (const auto &[control, enabled] : after) {
            const auto was = before.find(control);
            if (was != before.end() && was->second != enabled)
                differences << harness::nameOf(*control->window()) + QLatin1Char('/') +
                                   harness::nameOf(*control) +
                                   (enabled ? QStringLiteral(" came enabled") : QStringLiteral(" greyed"));
        }
        return differences.join(QStringLiteral(", ")).toStdString();
    }

    static QString boxText(const QWidget &box) {
        if (const auto *message = qobject_cast<const QMessageBox *>(&box))
            return message->text();
        if (const auto *input = qobject_cast<const QInputDialog *>(&box))
            return input->labelText();
        return box.windowTitle();
    }

    BoxesOfTheCase *m_boxes = nullptr;
    bool m_fired = false;
    // What the windows showed enabled before the box or window on top came.
    std::map<const QWidget *, bool> m_enabledBefore;
};

INSTANTIATE_TEST_SUITE_P(EveryWindow, InputBehindBox, ::testing::ValuesIn(boxCases()),
                         [](const ::testing::TestParamInfo<BoxCase> &info) { return info.param.name; });

} // namespace

TEST_P(InputBehindBox, nothingBehindItActs) {
    const BoxCase &c = GetParam();
    m_enabledBefore = enabledControls(nullptr);
    if (!c.flow) {
        atTheInnermostWindow(window());
    } else {
        int visited = 0;
        bool modal = true;
        const QStringList opened =
            windowflows::openAndClose(*c.flow, window(), harness::boxes(), [&](QWidget &each) {
                if (++visited == c.flow->windows.size())
                    c.beneathTheWindow ? beneathTheInnermostWindow(each, modal) : atTheInnermostWindow(each);
                else
                    m_enabledBefore.merge(enabledControls(nullptr));
            });
        ASSERT_EQ(opened, c.flow->windows);
        if (!modal)
            GTEST_SKIP() << "the window is not modal: the windows beside it stay at hand";
    }
    EXPECT_TRUE(m_fired) << "no box waited";
}
