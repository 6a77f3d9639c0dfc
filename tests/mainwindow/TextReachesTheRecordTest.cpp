// Whichever way a text comes into a box, the record, the saved project and the controller take it as they
// take a typed one. Every box the user can write into, found in the main window and in every window as the
// user reaches it (tests/lifetime's flows), is given one text once by the keys and once by an assistive
// tool's editable-text call, each time from a fresh program, and left the same way: by Tab, by the window's
// OK, by its close box, or by its run; the record, the saved project and the requests the controller received
// are the same afterwards. And a project whose texts hold what the boxes show alike (blanks and NULs around
// them, a no-break space, a lone CR or LF) comes back byte for byte from every window that a user walks
// through by Tab and leaves without an edit.
#include "TextBoxes.h"
#include "TransferFixture.h"
#include "WhatWindowsShow.h"

#include "harness/GlobalState.h"
#include "harness/Harness.h"
#include "lifetime/WindowFlows.h"

#include "commands/frmIRControl.h"
#include "controls/CodePageBoxes.h"
#include "controls/ProgressBar.h"
#include "controls/ReadOnlyBox.h"
#include "controls/RegisterTab.h"
#include "controls/RunGate.h"
#include "platform/ControlLookup.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using outcomes::firstDifferences;
using outcomes::wireDifference;
using windowflows::Flow;

// Wholly in the code page, with a character beyond ASCII.
const QString Text = QStringLiteral("Zat\u20AC1");

enum class Way { Typed, SetByTool };
enum class Leave { Tab, Ok, CloseBox, Run };

const char *nameOf(Leave leave) {
    switch (leave) {
    case Leave::Tab:
        return "Tab";
    case Leave::Ok:
        return "Ok";
    case Leave::CloseBox:
        return "CloseBox";
    case Leave::Run:
        return "Run";
    }
    return "";
}

// What a window offers besides Tab and its close box: the button that closes it taking what it shows, and its
// run (the button that starts it, the answers its questions get, and when it has gone far enough).
struct WindowWays {
    const char *window;
    const char *ok;
    int okIndex;
    const char *run;
    QList<int> runAnswers;
    // The run has sent what the box of this row holds: it may stop (none: it ends by itself).
    std::function<bool(QWidget &window, int row)> farEnough;
};

bool irSlotWritten(QWidget &window, int row) {
    const auto *progress =
        qobject_cast<ProgressBar *>(platform::findControl(window, QStringLiteral("ProgressBar1")));
    return progress && progress->Position() > std::max(row, 0);
}

const WindowWays windowWays[] = {
    {"frmWizard", nullptr, platform::NoIndex, nullptr, {}, {}},
    {"frmUserCmd", "Command1", platform::NoIndex, "cmdRefreshQLVUsercmd", {}, {}},
    {"frmIRControl", "cmdQuit", platform::NoIndex, "cmdIRCSaveQLV", {platform::vbYes}, irSlotWritten},
    {"frmLAN", "cmdVelk10", 4, "cmdQLVLANFactory", {platform::vbYes}, {}},
    {"frmFileInfo", "cmdOk", platform::NoIndex, nullptr, {}, {}},
};

const WindowWays *waysOf(const QString &window) {
    for (const WindowWays &ways : windowWays)
        if (window == QLatin1String(ways.window))
            return &ways;
    return nullptr;
}

QString nameOf(const QWidget &window) {
    return window.objectName().isEmpty() ? QLatin1String(window.metaObject()->className())
                                         : window.objectName();
}

// The boxes of the window the user can write into, in the order they were made: what the program only shows,
// or holds disabled, takes nothing, and the file dialog's names are not the record's.
QList<QWidget *> writableBoxesOf(QWidget &window) {
    QList<QWidget *> boxes;
    for (QWidget *box : textboxes::textBoxesOf(window))
        if (box->isEnabled() && !readOnlyBox::isReadOnly(*box) && !controls::inFileDialog(*box))
            boxes << box;
    return boxes;
}

// The page of a tab strip the box lies on is the one shown: the user turns to it first.
void showPageOf(QWidget &box) {
    for (QWidget *around = box.parentWidget(); around && !box.isVisibleTo(box.window());
         around = around->parentWidget())
        if (auto *tabs = around->findChild<RegisterTab *>(QString(), Qt::FindDirectChildrenOnly))
            for (int tab = 1; tab <= tabs->TabCount() && !box.isVisibleTo(box.window()); ++tab)
                tabs->setCurrentTabIndex(tab);
}

Qt::Key keyOf(QChar character) {
    const QChar upper = character.toUpper();
    if ((upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9'))
        return Qt::Key(upper.unicode());
    return Qt::Key_unknown;
}

// What the user writes into the box: the keys of the text over all it held, or a tool's replacement of it.
void write(QWidget &box, Way way) {
    box.setFocus(Qt::TabFocusReason);
    if (way == Way::SetByTool) {
        QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(&box);
        ASSERT_TRUE(tool && tool->editableTextInterface() && tool->textInterface());
        tool->editableTextInterface()->replaceText(0, tool->textInterface()->characterCount(), Text);
        return;
    }
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    for (const QChar character : Text)
        QTest::sendKeyEvent(QTest::Click, &box, keyOf(character), QString(character), Qt::NoModifier);
}

// The key goes down in the box and comes up where the focus went.
// The key goes down where the writing left the focus (the box, the list it is the edit field of, or the box
// a full one hands the focus on to) and comes up where the focus went.
void leaveByTab(QWidget &box) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the window has no focus";
    ASSERT_EQ(focus->window(), box.window());
    QTest::keyPress(focus, Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
}

QByteArray savedProjectBody() {
    const QString path = harness::scratchPath(QStringLiteral("saved.qlv"));
    EXPECT_TRUE(modFile::SaveProject(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().mid(project::ProjectHeaderSize);
}

// What a text left behind.
struct Outcome {
    QByteArray record;
    QByteArray saved;
    QByteArrayList wire;
};

template <class Field> void putBytes(Field &field, const QByteArray &bytes) {
    const auto target = field.bytes();
    std::fill(target.begin(), target.end(), '\0');
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), qsizetype(target.size())), target.begin());
}

// Texts as a controller or an older project may hold them, which the boxes show alike or not at all. Every
// room has a name: the room page shows a blank one as "Room/Zone n", which becomes the user's with the first
// key released in the box.
void putTextsShownAlike() {
    auto &data = project::ProjectData;
    for (int room = 0; room < project::ZoneCount; ++room)
        putBytes(data.Rooms[size_t(room)].Name, "Raum " + QByteArray::number(room + 1));
    putBytes(data.Rooms[0].Name, " Wohnzimmer");
    putBytes(data.Rooms[1].Name, "K\xFC"
                                 "che\xA0"
                                 "2      ");
    putBytes(data.Rooms[3].Name, "Bad\t");
    putBytes(data.FileDescription, " \xA0Kino\rKeller\nEnde\r\n\r");
    auto &knx = data.KnxSettings;
    putBytes(knx.UserCmdInfo[0], " Licht\xA0"
                                 "an");
    putBytes(knx.UserCmdInfo[1], "Rollo\tauf         ");
    putBytes(knx.UserCmdHex[0], "4142A0");
    knx.UserCmdOutRS232[0] = project::FlagTrue;
    putBytes(knx.UserCmdHex[1], "0D0A");
    putBytes(data.IRCode[0].Model, "TV\xA0"
                                   "1\xFF\xFF\xFF");
    putBytes(data.IRCode[0].Function, " Ein");
    putBytes(data.IRCode[1].Function, "Aus\r");
    auto &lan = data.LanProjectSettings;
    putBytes(lan.LanUser, " admin");
    putBytes(lan.FactoryUser, "qorvu\xA0");
}

class TextPaths : public TransferFixture {
protected:
    void TearDown() override { endProgram(); }

    // The program as at its first start, with the project given and, for a run, connected to the controller.
    void freshProgram(bool connected) {
        endProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            QDir folder(QString::fromLocal8Bit(qgetenv(variable)));
            ASSERT_TRUE(folder.removeRecursively());
            ASSERT_TRUE(QDir().mkpath(folder.path()));
        }
        harness::resetCoreState();
        harness::resetWindowState();
        harness::boxes().clear();
        TransferFixture::SetUp();
        startOnConnectionPage(connected);
        if (connected)
            connectWithoutReading();
        putTextsShownAlike();
        m_requestsBefore = connected ? controller().requests().size() : 0;
    }

    void endProgram() { TransferFixture::TearDown(); }

    // Reaches the window as the user does and, once it is up, shows it to use; the main window is used on a
    // room tab of its room and zone page.
    void reach(const Flow *flow, const std::function<void(QWidget &)> &use) {
        if (!flow) {
            showPage(2);
            showRoom(3);
            window().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
            use(window());
            return;
        }
        (void)windowflows::openAndClose(*flow, window(), harness::boxes(), [&](QWidget &shown) {
            if (nameOf(shown) == flow->windows.last())
                use(shown);
        });
    }

    Outcome outcome() {
        Outcome now;
        now.record = project::dataBytes(project::ProjectData);
        now.saved = savedProjectBody();
        if (m_connected)
            now.wire = controller().requests().mid(m_requestsBefore);
        return now;
    }

    // Writes the text into the box of that number the way given and leaves it; what it left behind, once the
    // window is gone (or, left by Tab, while it is still open).
    std::optional<Outcome> writeAndLeave(const Flow *flow, int boxNumber, Way way, Leave leave) {
        m_connected = leave == Leave::Run;
        freshProgram(m_connected);
        std::optional<Outcome> left;
        bool written = false;
        reach(flow, [&](QWidget &shown) {
            const QList<QWidget *> boxes = writableBoxesOf(shown);
            if (boxNumber >= boxes.size())
                return;
            QWidget &box = *boxes[boxNumber];
            showPageOf(box);
            write(box, way);
            written = true;
            const WindowWays *ways = waysOf(nameOf(shown));
            switch (leave) {
            case Leave::Tab:
                leaveByTab(box);
                left = outcome();
                break;
            case Leave::Ok:
                QTest::mouseClick(qobject_cast<QAbstractButton *>(
                                      platform::findControl(shown, QLatin1String(ways->ok), ways->okIndex)),
                                  Qt::LeftButton);
                break;
            case Leave::CloseBox:
                windowflows::pressCloseBox(shown);
                break;
            case Leave::Run:
                run(shown, *ways, box.property("index").isValid() ? box.property("index").toInt() : 0);
                left = outcome();
                break;
            }
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!written)
            return std::nullopt;
        if (!left)
            left = outcome();
        return left;
    }

    void run(QWidget &shown, const WindowWays &ways, int row) {
        for (int answer : ways.runAnswers)
            harness::boxes().answer(answer);
        auto *start = qobject_cast<QAbstractButton *>(platform::findControl(shown, QLatin1String(ways.run)));
        ASSERT_NE(start, nullptr) << ways.run;
        if (ways.farEnough) {
            whenever([running = QPointer<QWidget>(&shown), farEnough = ways.farEnough, row] {
                if (!running)
                    return true;
                if (!farEnough(*running, row))
                    return false;
                if (auto *stop = qobject_cast<QAbstractButton *>(
                        platform::findControl(*running, QStringLiteral("cmdIRCStop"))))
                    stop->click();
                return true;
            });
        }
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return !runs::going(); }, 60000)); // far beyond any run here
    }

    // The boxes the user can write into in the window the flow reaches, by their number and name; for a run,
    // those shown with the button that starts it, which it takes.
    std::vector<std::pair<int, QString>> writableBoxesIn(const Flow *flow, Leave leave) {
        m_connected = leave == Leave::Run;
        freshProgram(m_connected);
        std::vector<std::pair<int, QString>> found;
        reach(flow, [&](QWidget &shown) {
            const QList<QWidget *> boxes = writableBoxesOf(shown);
            const WindowWays *ways = waysOf(nameOf(shown));
            for (int number = 0; number < boxes.size(); ++number) {
                showPageOf(*boxes[number]);
                const QWidget *start =
                    leave == Leave::Run
                        ? qobject_cast<QWidget *>(platform::findControl(shown, QLatin1String(ways->run)))
                        : nullptr;
                if (leave != Leave::Run || (start && start->isVisibleTo(&shown)))
                    found.emplace_back(number, textboxes::describe(*boxes[number]));
            }
        });
        return found;
    }

    qsizetype m_requestsBefore = 0;
    bool m_connected = false;
};

// The main window (none) or a flow, left one way; a run goes with one kind of box of its window at a time
// (the first box of each kind, by its name without the row: the run sends every row alike), each in a case
// of its own, for a run may take long (the LAN module's factory set waits 14 s for the module).
using Case = std::tuple<std::optional<Flow>, Leave, int>;
constexpr int MostKindsARunTakes = 8;

class EveryBox : public TextPaths, public ::testing::WithParamInterface<Case> {};

bool offers(const QString &window, Leave leave) {
    const WindowWays *ways = waysOf(window);
    switch (leave) {
    case Leave::Tab:
        return true;
    case Leave::Ok:
        return ways && ways->ok;
    case Leave::CloseBox:
        return window != QLatin1String("frmWizard");
    case Leave::Run:
        return ways && ways->run;
    }
    return false;
}

std::vector<Case> everyWindowEveryWay() {
    std::vector<Case> cases;
    std::vector<std::optional<Flow>> reached{std::nullopt};
    for (const Flow &flow : windowflows::everySecondaryWindow())
        reached.emplace_back(flow);
    for (Leave leave : {Leave::Tab, Leave::Ok, Leave::CloseBox, Leave::Run})
        for (const std::optional<Flow> &flow : reached)
            if (offers(flow ? flow->windows.last() : QStringLiteral("frmWizard"), leave))
                for (int kind = 0; kind < (leave == Leave::Run ? MostKindsARunTakes : 1); ++kind)
                    cases.emplace_back(flow, leave, kind);
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info) {
    const auto &[flow, leave, kind] = info.param;
    return std::string(flow ? flow->name : "MainWindow") + "_" + nameOf(leave) +
           (leave == Leave::Run ? std::to_string(kind) : std::string());
}

void PrintTo(const Case &c, std::ostream *out) {
    *out << caseName(::testing::TestParamInfo<Case>(c, 0));
}

} // namespace

TEST_P(EveryBox, aTextSetByATool_reachesTheRecordTheSavedProjectAndTheWireAsATypedOne) {
    const auto &[flowParam, leave, kind] = GetParam();
    const Flow *flow = flowParam ? &*flowParam : nullptr;
    std::vector<std::pair<int, QString>> boxes = writableBoxesIn(flow, leave);
    ASSERT_FALSE(HasFatalFailure());
    if (leave == Leave::Run) {
        QStringList kinds;
        std::erase_if(boxes, [&kinds](const std::pair<int, QString> &box) {
            QString ofKind = box.second;
            ofKind.remove(QRegularExpression(QStringLiteral(R"(\(\d+\))")));
            if (kinds.contains(ofKind))
                return true;
            kinds << ofKind;
            return false;
        });
        ASSERT_LT(int(boxes.size()), MostKindsARunTakes + 1)
            << "a run takes more kinds of boxes than cases go";
        boxes = kind < int(boxes.size()) ? decltype(boxes){boxes[size_t(kind)]} : decltype(boxes){};
    }
    for (const auto &[number, name] : boxes) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<Outcome> typed = writeAndLeave(flow, number, Way::Typed, leave);
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<Outcome> tool = writeAndLeave(flow, number, Way::SetByTool, leave);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(typed && tool) << "the box was not found again";
        EXPECT_TRUE(tool->record == typed->record)
            << "the record: " << firstDifferences(typed->record, tool->record).toStdString();
        EXPECT_TRUE(tool->saved == typed->saved)
            << "the saved project: " << firstDifferences(typed->saved, tool->saved).toStdString();
        EXPECT_EQ(tool->wire, typed->wire) << wireDifference(typed->wire, tool->wire).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EveryBox, ::testing::ValuesIn(everyWindowEveryWay()), caseName);

namespace {

using Walk = std::tuple<std::optional<Flow>, Leave>;

class UneditedTexts : public TextPaths, public ::testing::WithParamInterface<Walk> {};

// Each control the keys reach, twice round: every key goes down where the focus is and comes up where it
// went.
void walkByTab(QWidget &window) {
    const QList<QWidget *> parts = window.findChildren<QWidget *>();
    const auto stops = std::count_if(parts.begin(), parts.end(), [&window](const QWidget *part) {
        return part->window() == &window && part->isVisibleTo(&window) && part->isEnabled() &&
               (part->focusPolicy() & Qt::TabFocus);
    });
    for (qsizetype step = 0; step < 2 * stops; ++step) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window)
            return;
        QTest::keyPress(focus, Qt::Key_Tab);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// A window left without an edit: by its OK, or its close box. The main window's room names are walked through
// on every room tab.
std::vector<Walk> everyWindowLeftUnedited() {
    std::vector<Walk> walks{{std::nullopt, Leave::Tab}};
    for (const Flow &flow : windowflows::everySecondaryWindow())
        for (Leave leave : {Leave::Ok, Leave::CloseBox})
            if (offers(flow.windows.last(), leave))
                walks.emplace_back(flow, leave);
    return walks;
}

std::string walkName(const ::testing::TestParamInfo<Walk> &info) {
    const auto &[flow, leave] = info.param;
    return std::string(flow ? flow->name : "MainWindow") + "_" + nameOf(leave);
}

void PrintTo(const Walk &walk, std::ostream *out) {
    *out << walkName(::testing::TestParamInfo<Walk>(walk, 0));
}

} // namespace

TEST_P(UneditedTexts, aWindowWalkedThroughAndLeft_givesTheProjectBackByteForByte) {
    const auto &[flowParam, leave] = GetParam();
    const Flow *flow = flowParam ? &*flowParam : nullptr;
    freshProgram(false);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray before = savedProjectBody();
    bool walked = false;
    reach(flow, [&](QWidget &shown) {
        walked = true;
        if (!flow) {
            auto *name = window().controlAs<QWidget>(QStringLiteral("txtRoomName"));
            for (int tab = 2; tab <= 11; ++tab) {
                showRoom(tab);
                name->setFocus(Qt::TabFocusReason);
                walkByTab(shown);
            }
            return;
        }
        if (QWidget *first = shown.nextInFocusChain())
            first->setFocus(Qt::TabFocusReason);
        walkByTab(shown);
        if (leave == Leave::Ok) {
            const WindowWays *ways = waysOf(nameOf(shown));
            QTest::mouseClick(qobject_cast<QAbstractButton *>(
                                  platform::findControl(shown, QLatin1String(ways->ok), ways->okIndex)),
                              Qt::LeftButton);
        } else {
            windowflows::pressCloseBox(shown);
        }
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(walked) << "the window never opened";
    const QByteArray after = savedProjectBody();
    EXPECT_TRUE(after == before) << "the saved project: " << firstDifferences(before, after).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, UneditedTexts, ::testing::ValuesIn(everyWindowLeftUnedited()),
                         walkName);
