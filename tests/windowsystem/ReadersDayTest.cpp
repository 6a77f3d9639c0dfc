// A screen reader's whole day beside the program, in German and in English: the user finds the controller and
// reads it, ticks a function group and sends the bus pages, is refused a level on the zone page and comes
// back to it, sends the whole record, sends the user commands, lets the controller learn an IR code, searches
// the LAN, starts anew, saves and loads the project, and asks for the service window by keys. The reader
// hears each run's progress as the named value of its bar and how it ended, the learning's prompt and what
// came of it, the check that changed and the refusal, once; and throughout, what every shown control changes
// reaches it (harness::HeardChanges), and nothing of a hidden page does.
#include "harness/AccessibleEvents.h"
#include "harness/Harness.h"
#include "harness/HeardChanges.h"
#include "harness/PrintQt.h"
#include "lifetime/WindowFlows.h"
#include "mainwindow/TransferFixture.h"

#include "controls/Fader.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"
#include "controls/ScriptedFileDialogs.h"
#include "platform/Settings.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {

constexpr int German = 1;
constexpr int English = 2;

const QString &text(int number) {
    return modLanguage::LanguageText[number];
}

// The events of the named control ("PBTransfer", "frmSearchLAN" for its window's notice), in the order heard.
QStringList eventsOf(const harness::AccessibleEvents &heard, const QString &control) {
    QStringList of;
    for (const QString &event : heard.heard())
        if (event.section(QLatin1Char(' '), 1, 1) == control)
            of << event;
    return of;
}

QStringList notificationsHeard(const harness::AccessibleEvents &heard) {
    QStringList shown;
    for (const QString &event : heard.heard())
        if (event.startsWith(QLatin1String("ObjectShow ")) &&
            event.contains(QLatin1String(" Notification \"")))
            shown << event.section(QStringLiteral(" Notification \""), 1).chopped(1);
    return shown;
}

// The positions a reader heard the bar of that name take, as "name = position".
QStringList valuesHeard(const harness::AccessibleEvents &heard, const QString &bar) {
    return eventsOf(heard, bar).filter(QRegularExpression(QStringLiteral("^ValueChanged ")));
}

} // namespace

class ReadersDayTest : public TransferFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        ASSERT_TRUE(harness::chooseShippedLanguage(GetParam()));
        // The LAN search looks at two addresses of loopback.
        const std::pair<const char *, const char *> range[] = {
            {"Dot1", "127"}, {"Dot2", "0"}, {"Dot3", "0"}, {"Dot4Start", "1"}, {"Dot4End", "2"}};
        for (const auto &[key, value] : range)
            platform::SaveSetting(QStringLiteral("LANSearch"), QLatin1String(key), QLatin1String(value));
        startOnConnectionPage();
        QApplication::setActiveWindow(&window());
    }

    // The events served after a run: what it tells once it has ended.
    static void letTheRunEnd() { QTest::qWait(0); }

    template <class Control> Control &the(const char *name, int index = platform::NoIndex) {
        auto *found = window().controlAs<Control>(QLatin1String(name), index);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // What a reader heard of a run whose bar is named barName (its tip in the language): the bar's name and
    // positions, and the notification that tells the run's end.
    void expectHeardRun(const harness::AccessibleEvents &heard, const QString &barName, int barText,
                        const QString &ended) {
        const QStringList values = valuesHeard(heard, barName);
        EXPECT_GE(values.size(), 2) << barName.toStdString() << ": its way heard";
        for (const QString &value : values)
            EXPECT_TRUE(value.contains(QStringLiteral(" ProgressBar \"") + text(barText) + QLatin1Char('"')))
                << value.toStdString();
        EXPECT_TRUE(notificationsHeard(heard).contains(ended))
            << barName.toStdString() << ": " << ended.toStdString();
    }
};

TEST_P(ReadersDayTest, aWholeDay_isHeardAsItGoesAndNothingFromWhatIsHidden) {
    harness::AccessibleEvents day;
    harness::HeardChanges changes(day);

    {
        // Found and read.
        harness::AccessibleEvents heard;
        harness::boxes().answer(platform::vbYes);
        click("cmdSearchCom");
        letTheRunEnd();
        expectHeardRun(heard, QStringLiteral("PBReadQLV"), 1320, text(msg::ReadEnded));
    }
    showPage(3);
    {
        // A function group ticked by Space, and the bus pages sent.
        auto &groups = the<QListWidget>("listQLVFuncGroupActiv");
        groups.setFocus(Qt::TabFocusReason);
        harness::AccessibleEvents heard;
        QTest::keyClick(groups.viewport(), Qt::Key_Space);
        EXPECT_FALSE(eventsOf(heard, QStringLiteral("listQLVFuncGroupActiv"))
                         .filter(QRegularExpression(QStringLiteral("^StateChanged .* = checked")))
                         .isEmpty())
            << "the group's check heard";
    }
    {
        harness::AccessibleEvents heard;
        press("cmdQLVRefreshFuncGrp");
        letTheRunEnd();
        expectHeardRun(heard, QStringLiteral("PBDUS"), 1322, text(msg::TransferDone));
    }
    showPage(4);
    {
        harness::AccessibleEvents heard;
        press("cmdRefreshFuncValue");
        letTheRunEnd();
        expectHeardRun(heard, QStringLiteral("PBarFuv"), 1323, text(msg::TransferDone));
    }
    window().cmdNavi_Click(0);
    window().cmdNavi_Click(0);
    ASSERT_EQ(window().currentPage(), 2);
    {
        // A level the controller refuses, heard once, not again when the user comes back to the page.
        project::ProjectData.Rooms[3].Middle = 15;
        showRoom(1);
        showRoom(5);
        auto &middle = the<Fader>("faderMiddle");
        middle.setFocus(Qt::TabFocusReason);
        controller().simulator()->setReplyDamage("PM0416", {qlvsim::ReplyDamage::refuse()});
        harness::AccessibleEvents heard;
        QTest::keyClick(&middle, Qt::Key_Up);
        showPage(3);
        window().cmdNavi_Click(0);
        EXPECT_EQ(
            eventsOf(heard, QStringLiteral("lblChangeStatus")).filter(QStringLiteral("ObjectShow")).size(),
            1);
        controller().simulator()->clearReplyDamage();
    }
    window().cmdNavi_Click(0);
    ASSERT_EQ(window().currentPage(), 1);
    {
        // The whole record sent.
        harness::AccessibleEvents heard;
        harness::boxes().answer(platform::vbYes);
        click("cmdQLVRefreshAll");
        letTheRunEnd();
        expectHeardRun(heard, QStringLiteral("PBTransfer"), 1321, text(msg::TransferDone));
    }
    showPage(3);
    {
        // The user commands sent from their window.
        harness::AccessibleEvents heard;
        windowflows::throughModal(
            &the<QAbstractButton>("cmdUserCmdEdit"), [](QWidget &) {},
            [](QWidget &editor) {
                editor.findChild<QAbstractButton *>(QStringLiteral("cmdRefreshQLVUsercmd"))->click();
                letTheRunEnd();
            },
            [](QWidget &editor) {
                editor.findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
            });
        expectHeardRun(heard, QStringLiteral("PBRefreshQLVUsercmd"), 1324, text(msg::TransferDone));
    }
    window().cmdNavi_Click(0);
    window().cmdNavi_Click(0);
    {
        // An IR code learned: the prompt and what came of it, as they appear; then the slots read and written
        // (slot by slot, and block by block), each run stopped at the third slot.
        project::IRRec &slot = project::ProjectData.IRCode[0];
        slot.Function = QStringLiteral("Power");
        slot.LearnMode = 1;
        harness::AccessibleEvents learnt;
        std::optional<harness::AccessibleEvents> written;
        windowflows::throughModal(
            &the<QAbstractButton>("cmdEditExpanded"), [](QWidget &) {},
            [&](QWidget &irWindow) {
                const auto button = [&irWindow](const char *name) {
                    return irWindow.findChild<QAbstractButton *>(QLatin1String(name));
                };
                harness::boxes().answer(platform::vbYes);
                button("cmdIRCLearn")->click();
                letTheRunEnd();
                auto *slotBar = irWindow.findChild<ProgressBar *>(QStringLiteral("ProgressBar1"));
                for (const char *run : {"cmdIRCLoadQLV", "cmdIRCSaveQLV"}) {
                    if (qstrcmp(run, "cmdIRCSaveQLV") == 0)
                        written.emplace();
                    whenever([slotBar, stop = button("cmdIRCStop")] {
                        if (slotBar->Position() < 3)
                            return false;
                        stop->click();
                        return true;
                    });
                    harness::boxes().answer(platform::vbYes);
                    button(run)->click();
                    letTheRunEnd();
                }
            },
            [](QWidget &irWindow) {
                irWindow.findChild<QAbstractButton *>(QStringLiteral("cmdQuit"))->click();
            });
        EXPECT_EQ(notificationsHeard(learnt).mid(0, 2),
                  QStringList({text(msg::PressKey) + QStringLiteral(" 'Power' ") + text(msg::ForTwoSeconds),
                               text(msg::LearnOk) + QStringLiteral(" Power")}));
        ASSERT_TRUE(written);
        for (const auto &[bar, name] : {std::pair{"ProgressBar1", 1325}, std::pair{"ProgressBar2", 1326}}) {
            const QStringList values = valuesHeard(*written, QLatin1String(bar));
            EXPECT_GE(values.size(), 2) << bar;
            EXPECT_EQ(values.filter(QStringLiteral(" ProgressBar \"") + text(name) + QLatin1Char('"')).size(),
                      values.size())
                << values.join(QLatin1Char('\n')).toStdString();
        }
    }
    {
        // The LAN searched by hardware address.
        harness::AccessibleEvents heard;
        windowflows::throughModal(
            &the<QAbstractButton>("cmdEditLAN"), [](QWidget &) {},
            [](QWidget &lan) {
                windowflows::throughModal(
                    lan.findChild<QAbstractButton *>(QStringLiteral("Command1")), [](QWidget &) {},
                    [](QWidget &search) {
                        search.findChild<QAbstractButton *>(QStringLiteral("cmdSearchMAC"))->click();
                        letTheRunEnd();
                    },
                    windowflows::pressCloseBox);
            },
            windowflows::pressCloseBox);
        EXPECT_TRUE(notificationsHeard(heard).contains(text(msg::SearchEnded).arg(0)))
            << notificationsHeard(heard).join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(valuesHeard(heard, QStringLiteral("ProgressBar1")).isEmpty());
    }

    // Saved, new, and loaded: the pages behind are filled, unheard.
    ScriptedFileDialogs dialogs;
    const QString project = harness::scratchPath(QStringLiteral("day.qlv"));
    dialogs.answer(project);
    press("cmdLoadSave", 1);
    harness::boxes().answer(platform::vbYes);
    press("cmdNew");
    dialogs.answer(project);
    press("cmdLoadSave", 0);

    // The service window asked for by keys; a wrong code says so.
    harness::boxes().clear();
    harness::boxes().answerInput(QStringLiteral("wrong"));
    auto &service = the<QAbstractButton>("cmdService");
    service.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&service, Qt::Key_Space);
    EXPECT_EQ(harness::boxes().texts(),
              QStringList({text(msg::ServicePasswordPrompt), text(msg::WrongServiceCode)}));

    changes.look();
    EXPECT_TRUE(changes.unheard().isEmpty()) << changes.unheard().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changes.heardFromHidden().isEmpty())
        << changes.heardFromHidden().join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(changes.changesSeen(), 100) << "the day changed what the windows show";
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadersDayTest, ::testing::Values(German, English),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == German ? "German" : "English");
                         });
