#include "IRSamples.h"
#include "IRWindowFixture.h"
#include "ProgramRestart.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRModelNames.h"
#include "commands/IRSlotCode.h"
#include "commands/IRWindowState.h"
#include "commands/NumberRanges.h"
#include "controls/ProgressBar.h"
#include "harness/ControlsDuringRun.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "qlv/IrRecord.h"
#include "qlv/StateFile.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

using platform::vbNo;
using platform::vbYes;

std::vector<int> slotNumbers(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

std::vector<int> joined(std::vector<int> first, const std::vector<int> &second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

int countStartingWith(const QByteArrayList &list, const char *word) {
    return int(
        std::count_if(list.begin(), list.end(), [word](const QByteArray &r) { return r.startsWith(word); }));
}

// What a remote control sends for a code of `length` bytes (byte 0 the length, byte 2 zero).
QByteArray rawCodeOfLength(int length) {
    QByteArray raw(length, '\x33');
    raw[0] = char(length);
    raw[2] = '\0';
    return raw;
}

// A key pressed wherever the focus is, as the user presses it: its release goes to wherever the focus is
// then.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &character = {}) {
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, character);
    QApplication::sendEvent(focused, &press);
    // A menu that the press opened may leave the window without the focus when it closes.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, character);
    if (QWidget *now = QApplication::focusWidget())
        QApplication::sendEvent(now, &release);
}

// Presses Tab until the focus is on `target`; false when Tab came round without reaching it.
bool tabTo(const QWidget *target) {
    for (int press = 0; press < 200; ++press) {
        if (QApplication::focusWidget() == target)
            return true;
        pressKey(Qt::Key_Tab);
    }
    return false;
}

QWidget *rowPart(TextListbox &list, const char *name, int row) {
    for (QWidget *part : list.findChildren<QWidget *>(QLatin1String(name)))
        if (part->property("index").toInt() == row)
            return part;
    return nullptr;
}

} // namespace

// The keyboard alone: Tab into the slot list's function column, Down to the slot with the name, Tab on to a
// row button and to "Learn": the test send and the learn take the row chosen by the keys, not the one
// selected before.
TEST_F(IRWindowOnline, learnAndTestSendTakeTheRowChosenByKeys) {
    slot(5).Function = QStringLiteral("Vol+");
    slot(5).LearnMode = 1;
    open();
    ASSERT_EQ(slotList().ListIndex(), 0);
    control<QPushButton>("cmdQuit")->setFocus(Qt::OtherFocusReason);

    ASSERT_TRUE(tabTo(rowPart(slotList(), "txtText", 0))) << "Tab reaches the list at its selected row";
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rowPart(slotList(), "txtText2", 0));
    for (int down = 0; down < 5; ++down)
        pressKey(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), rowPart(slotList(), "txtText2", 5));

    ASSERT_TRUE(tabTo(rowPart(slotList(), "cmdButton3", 5)));
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(requests(), QByteArrayList{"PIS305"});
    EXPECT_EQ(QApplication::focusWidget(), rowPart(slotList(), "cmdButton3", 5))
        << "the keys stay at the button";

    ASSERT_TRUE(tabTo(control<QPushButton>("cmdIRCLearn")));
    harness::boxes().answer(vbYes);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(harness::boxes().texts(), QStringList{QStringLiteral("IR-Befehl 'Vol+' lernen ?")});
    EXPECT_EQ(modIRControl::GetSlotCode(5), learnedSample);
    EXPECT_EQ(slotList().ListIndex(), 5);
}

// The learn-mode menu by keys: Return or Space on the row's menu button opens it, a choice sets the slot's
// mode, the button tells the mode to a screen reader, and the keys stay at the button. Return goes no
// further: the window's default button, a test button, sends nothing.
TEST_F(IRWindowOnline, learnModeMenuByKeys_setsTheModeAndKeepsTheKeysWithoutATestSend) {
    open();
    slotList().setListIndex(5);
    QWidget *menuButton = rowPart(slotList(), "cmdMenu", 5);
    ASSERT_TRUE(tabTo(menuButton));
    const struct {
        Qt::Key key;
        int mode;
    } choices[] = {{Qt::Key_Return, 2}, {Qt::Key_Space, 4}, {Qt::Key_Enter, 1}};
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.mode);
        // As a desktop leaves it when a pop-up menu closes.
        QApplication::setActiveWindow(menuButton->window());
        ASSERT_EQ(QApplication::focusWidget(), menuButton);
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&chooser, &choice] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            chooser.stop();
            for (QAction *entry : menu->actions())
                if (entry->data().toInt() == choice.mode)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        });
        chooser.start(5);
        pressKey(choice.key);
        chooser.stop();
        EXPECT_EQ(slot(5).LearnMode, choice.mode);
        EXPECT_EQ(menuButton->window()->focusWidget(), menuButton);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(menuButton)
                        ->text(QAccessible::Name)
                        .endsWith(modIRControl::learnModeCaption(choice.mode).text));
    }
    EXPECT_EQ(requests(), QByteArrayList());
}

TEST_F(IRWindowOnline, openedWithAPortOffersTheRunsAndTheTestButtons) {
    open();
    for (const char *name : {"cmdIRCLearn", "cmdIRCLearnAll", "cmdIRCLoadQLV", "cmdIRCSaveQLV"})
        EXPECT_TRUE(control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(slotList().EnabledButton());
    emit slotList().Button3Click(12);
    EXPECT_EQ(requests(), QByteArrayList{"PIS312"});
}

TEST_F(IRWindowOnline, learnOneStoresTheLearnedCodeAndReportsOkWithTheName) {
    ASSERT_TRUE(modIRControl::SetSlotCode(12, oldCode));
    slot(12).LearnMode = 2;
    open();
    slotList().setListIndex(12);
    slotList().setSecondText(12, QStringLiteral(" Power "));
    harness::boxes().answer(vbYes);
    click("cmdIRCLearn");

    EXPECT_EQ(harness::boxes().texts(), QStringList{QStringLiteral("IR-Befehl 'Power' lernen ?")});
    EXPECT_EQ(modIRControl::GetSlotCode(12), learnedSample);
    EXPECT_EQ(requests(), (QByteArrayList{"PIL2", "PIL5"}));
    EXPECT_EQ(status(), QStringLiteral("OK Power"));
    EXPECT_EQ(control<QLabel>("lblIRStatus")->palette().color(QPalette::WindowText), QColor(0, 192, 0));
    EXPECT_EQ(slotList().PictureID(12), frmIRControl::PictureOk);
    EXPECT_EQ(modIRControl::IRSlotState[12], modIRControl::SlotLearned);
    EXPECT_FALSE(control<QPushButton>("cmdIRCStop")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmdIRCLearn")->isEnabled());
    EXPECT_FALSE(control<QLabel>("imgIRClick1")->isVisible());
    EXPECT_FALSE(control<QLabel>("imgIRClick2")->isVisible());
}

TEST_F(IRWindowOnline, stoppedLearnKeepsTheOldCodeAndShowsTheCrossAgainAfterReopening) {
    changeState([](qlvsim::ControllerState &s) { s.ir.learnSilent = true; });
    ASSERT_TRUE(modIRControl::SetSlotCode(5, oldCode));
    open();
    slotList().setListIndex(5);
    slotList().setSecondText(5, QStringLiteral("Mute"));
    harness::boxes().answer(vbYes);
    pressStopAfter(600);
    click("cmdIRCLearn");

    EXPECT_EQ(modIRControl::GetSlotCode(5), oldCode) << "a stopped learn loses nothing";
    EXPECT_EQ(harness::boxes().texts().last(), text(797) + QStringLiteral("\r\n") + text(798));
    EXPECT_EQ(status(), text(796) + QStringLiteral(" Mute"));
    EXPECT_EQ(slotList().PictureID(5), frmIRControl::PictureError);
    EXPECT_FALSE(control<QPushButton>("cmdIRCStop")->isEnabled());

    close();
    open();
    EXPECT_EQ(slotList().PictureID(5), frmIRControl::PictureError);
    EXPECT_EQ(slotList().PictureID(4), frmIRControl::PictureOk);
}

TEST_F(IRWindowOnline, learnWithoutNameOrWithoutLearnModeLearnsNothing) {
    slot(3).LearnMode = 9; // no learn mode: the caption is empty
    open();
    slotList().setListIndex(2);
    click("cmdIRCLearn");
    EXPECT_EQ(harness::boxes().texts(), QStringList{text(789)});

    harness::boxes().clear();
    slotList().setListIndex(3);
    slotList().setSecondText(3, QStringLiteral("Play"));
    harness::boxes().answer(vbYes);
    click("cmdIRCLearn");
    EXPECT_EQ(harness::boxes().texts().last(), text(797) + QStringLiteral("\r\n") + text(798));
    EXPECT_TRUE(requests().isEmpty()) << "nothing is sent for a row without learn mode";
    EXPECT_EQ(modIRControl::IRSlotState[3], modIRControl::SlotLearnFailed);
}

TEST_F(IRWindowOnline, learnAllLearnsTheNamedSlotsFromTheSelectedOneAndSelectsRowZero) {
    open();
    for (int row : {90, 91, 93, 95})
        slotList().setSecondText(row, QStringLiteral("Key %1").arg(row));
    ASSERT_TRUE(modIRControl::SetSlotCode(92, oldCode));
    slotList().setListIndex(90);
    harness::boxes().answer(vbYes);
    click("cmdIRCLearnAll");

    for (int row : {90, 91, 93, 95})
        EXPECT_EQ(modIRControl::GetSlotCode(row), learnedSample) << row;
    EXPECT_EQ(modIRControl::GetSlotCode(92), oldCode) << "an unnamed slot is passed over";
    EXPECT_EQ(requests().count("PIL1"), 4);
    EXPECT_EQ(slotList().ListIndex(), 0);
    EXPECT_EQ(harness::boxes().texts(), QStringList{text(802)});
}

TEST_F(IRWindowOnline, learnedCodeTooLongForASlotIsReportedAsSuchAndKeepsTheOldCode) {
    changeState([](qlvsim::ControllerState &s) { s.ir.learnedCode = rawCodeOfLength(240); });
    ASSERT_TRUE(modIRControl::SetSlotCode(12, oldCode));
    open();
    slotList().setListIndex(12);
    slotList().setSecondText(12, QStringLiteral("Power"));
    harness::boxes().answer(vbYes);
    click("cmdIRCLearn");

    const QString tooLong =
        QStringLiteral("Der gelernte IR-Code für 'Power' ist mit 240 Bytes zu lang für den QLV "
                       "(höchstens 230 Bytes) und wurde nicht übernommen !");
    EXPECT_EQ(harness::boxes().texts(), (QStringList{QStringLiteral("IR-Befehl 'Power' lernen ?"), tooLong}));
    EXPECT_EQ(modIRControl::GetSlotCode(12), oldCode);
    EXPECT_EQ(slotList().PictureID(12), frmIRControl::PictureError);
    EXPECT_EQ(status(), text(796) + QStringLiteral(" Power"));
    EXPECT_TRUE(control<QPushButton>("cmdIRCLearn")->isEnabled());
}

TEST_F(IRWindowOnline, learnAllOffersNoRepeatForACodeTooLongAndGoesOn) {
    changeState([](qlvsim::ControllerState &s) { s.ir.learnedCode = rawCodeOfLength(231); });
    open();
    for (int row : {10, 11})
        slotList().setSecondText(row, QStringLiteral("Key %1").arg(row));
    ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
    slotList().setListIndex(10);
    harness::boxes().answer(vbYes);
    // Should a repeat be offered after all, it is declined, so the run still ends.
    harness::boxes().answer(vbNo);
    harness::boxes().answer(vbNo);
    click("cmdIRCLearnAll");

    const auto tooLong = [](int row) {
        return QStringLiteral("Der gelernte IR-Code für 'Key %1' ist mit 231 Bytes zu lang für den QLV "
                              "(höchstens 230 Bytes) und wurde nicht übernommen !")
            .arg(row);
    };
    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{text(802), tooLong(10), tooLong(11),
                     QStringLiteral("2 von 2 IR-Befehlen konnten nicht gelernt werden und behalten ihren "
                                    "bisherigen Code: 10-11")}));
    EXPECT_EQ(requests().count("PIL1"), 2) << "each slot learned once";
    EXPECT_EQ(modIRControl::GetSlotCode(10), oldCode);
    EXPECT_TRUE(modIRControl::GetSlotCode(11).isEmpty());
    for (int row : {10, 11})
        EXPECT_EQ(slotList().PictureID(row), frmIRControl::PictureError) << row;
}

// STOP pressed while the controller still answers the end of learning: the code has come and is stored.
TEST_F(IRWindowOnline, stopAfterTheCodeCameShowsTheSlotLearnedAndEndsLearnAll) {
    sim().setScriptedReply("PIL5", {{1500, "PIL5\r\nOK\r\n"}});
    open();
    for (int row : {10, 11})
        slotList().setSecondText(row, QStringLiteral("Key"));
    slotList().setListIndex(10);
    harness::boxes().answer(vbYes);
    QTimer pressWhenLearningEnds;
    QObject::connect(&pressWhenLearningEnds, &QTimer::timeout, [&] {
        if (!requests().contains("PIL5"))
            return;
        pressWhenLearningEnds.stop();
        QTest::mouseClick(control<QPushButton>("cmdIRCStop"), Qt::LeftButton);
    });
    pressWhenLearningEnds.start(20);
    click("cmdIRCLearnAll");

    EXPECT_EQ(harness::boxes().texts(), (QStringList{text(802), text(800)}));
    EXPECT_EQ(modIRControl::GetSlotCode(10), learnedSample);
    EXPECT_EQ(slotList().PictureID(10), frmIRControl::PictureOk);
    EXPECT_EQ(modIRControl::IRSlotState[10], modIRControl::SlotLearned);
    EXPECT_EQ(requests().count("PIL1"), 1) << "the run ends with the slot that was learned";
}

TEST_F(IRWindowOnline, stopDuringLearnAllEndsTheRunAtTheSlotBeingLearned) {
    changeState([](qlvsim::ControllerState &s) { s.ir.learnSilent = true; });
    open();
    for (int row : {10, 11})
        slotList().setSecondText(row, QStringLiteral("Key"));
    ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
    slotList().setListIndex(10);
    harness::boxes().answer(vbYes);
    pressStopAfter(600);
    click("cmdIRCLearnAll");

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(802),
                           text(800) + QStringLiteral("\r\n1 von 1 IR-Befehlen konnten nicht gelernt "
                                                      "werden und behalten ihren bisherigen Code: 10")}));
    EXPECT_EQ(modIRControl::GetSlotCode(10), oldCode);
    EXPECT_EQ(slotList().PictureID(10), frmIRControl::PictureError);
    EXPECT_EQ(slotList().PictureID(11), frmIRControl::PictureOk) << "later slots are untouched";
    EXPECT_EQ(requests().count("PIL1"), 1);
}

// Writes that the controller refuses: every slot fails, and the run must say so rather than "OK".
TEST_F(IRWindowOnline, writeAllToARefusingControllerReportsHowManySlotsFailed) {
    setFault(qlvsim::Fault::Error);
    ASSERT_TRUE(modIRControl::SetSlotCode(0, oldCode));
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCSaveQLV");

    const QString failed =
        QStringLiteral("96 von 96 IR-Befehlen konnten nicht in den QLV geschrieben werden !");
    EXPECT_EQ(harness::boxes().texts().first(), text(819));
    EXPECT_EQ(harness::boxes().texts().last(),
              failed + QStringLiteral("\r\nBetroffene IR-Befehle: 00-95\r\n") + fastWriteCounts(0, 0));
    EXPECT_FALSE(harness::boxes().texts().contains(text(815)));
    EXPECT_EQ(status(), failed);
    for (int row : {0, 50, 95})
        EXPECT_EQ(slotList().PictureID(row), frmIRControl::PictureError) << row;
    EXPECT_TRUE(control<QPushButton>("cmdIRCSaveQLV")->isEnabled());
    EXPECT_FALSE(control<QLabel>("imgWarn")->isVisible());
    EXPECT_EQ(control<ProgressBar>("ProgressBar1")->Position(), 0);
}

// A name that holds a character the controller's code page cannot hold (the list takes none, but a name may
// come into a row by other ways than input) never goes out with "?" in it: its slot is refused and counted,
// the run goes on and says which slots it refused for their names, and the record keeps what it held.
TEST_F(IRWindowOnline, writeAllRefusesASlotWhoseNameTheControllerCannotHold) {
    slot(1).Model = QStringLiteral("Sony");
    slot(1).Function = QStringLiteral("Power");
    const qlvsim::ControllerState before = state();
    open();
    slotList().setSecondText(1, QString::fromUtf8("NO\u03A9"));
    control<QCheckBox>("chkFastTransfer")->setChecked(false);
    QTimer stopAfterTwoSlots;
    stopOnceSlotsWritten(stopAfterTwoSlots, 2);
    const QByteArrayList sent = writeAllAnsweringYes();

    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const QByteArray &r) { return r.startsWith("PIP") && r.mid(4, 2) == "01"; }),
              0)
        << "nothing of slot 1 went out";
    EXPECT_EQ(state().ir.codes[1], before.ir.codes[1]);
    EXPECT_EQ(state().ir.models[1], before.ir.models[1]);
    EXPECT_GE(countStartingWith(sent, "PIPF02"), 1) << "the run went on";
    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{text(819), text(785) + QStringLiteral("\r\n") +
                                    text(1248).arg(slotsReached(sent, "PIP")).arg(96) +
                                    QStringLiteral("\r\n1 von 96 IR-Befehlen konnten nicht in den QLV "
                                                   "geschrieben werden !\r\nBetroffene IR-Befehle: 01\r\n") +
                                    text(1178).arg(QStringLiteral("01"))}));
    EXPECT_EQ(slotList().PictureID(1), frmIRControl::PictureError);
    EXPECT_EQ(slot(1).Model.withoutPadding(), QStringLiteral("Sony"));
    EXPECT_EQ(slot(1).Function.withoutPadding(), QStringLiteral("Power"));
}

// Fast transfer skips the blocks of slot 0, which the controller holds as they are; its new model name is
// refused, so the controller keeps the old one while the project holds the new.
TEST_F(IRWindowOnline, writeAllCountsARefusedModelNameAsAFailedSlotInFastTransfer) {
    changeState([](qlvsim::ControllerState &s) { s.ir.models[0] = "Old name        "; });
    open();
    ASSERT_TRUE(control<QCheckBox>("chkFastTransfer")->isChecked());
    slotList().setText(0, QStringLiteral("New name"));
    sim().setReplyDamage("PIPM00" + QByteArray("New name        ").toHex().toUpper(),
                         {qlvsim::ReplyDamage::refuse()});
    harness::boxes().answer(vbYes);
    click("cmdIRCSaveQLV");

    EXPECT_EQ(countStartingWith(requests(), "PIP0"), 0) << "no block went out: every slot was unchanged";
    const QString failed =
        QStringLiteral("1 von 96 IR-Befehlen konnten nicht in den QLV geschrieben werden !");
    EXPECT_EQ(harness::boxes().texts().last(),
              failed + QStringLiteral("\r\nBetroffene IR-Befehle: 00\r\n") + fastWriteCounts(0, 95));
    EXPECT_EQ(status(), failed);
    EXPECT_EQ(slotList().PictureID(0), frmIRControl::PictureError);
    EXPECT_EQ(slotList().PictureID(1), frmIRControl::PictureOk);
    EXPECT_EQ(state().ir.models[0], QByteArray("Old name        "));
}

TEST_F(IRWindowOnline, writeAllEndsWithOkWhenEverySlotWasTakenOrFoundUnchanged) {
    ASSERT_TRUE(modIRControl::SetSlotCode(7, learnedSample));
    slot(7).LearnMode = 3;
    slot(7).Function = QStringLiteral("Vol+");
    open();
    slotList().setText(7, QStringLiteral(" Grundig "));
    slotList().setSecondText(7, QStringLiteral(" Vol+ "));
    harness::boxes().answer(vbYes);
    click("cmdIRCSaveQLV");

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(815) + QStringLiteral("\r\n") + fastWriteCounts(1, 95)}));
    EXPECT_EQ(status(), QStringLiteral("OK"));
    EXPECT_EQ(slotList().PictureID(7), frmIRControl::PictureOk);
    EXPECT_EQ(slotList().PictureID(8), frmIRControl::PictureOk)
        << "an unchanged empty slot counts as written";
    EXPECT_EQ(slotList().ListIndex(), 0);
    EXPECT_EQ(slot(7).Model.value(), QStringLiteral("Grundig         "))
        << "the row's model, trimmed and padded";
    const QByteArray stored = state().ir.codes[7];
    ASSERT_EQ(stored.size(), 256);
    EXPECT_EQ(stored.mid(modIRControl::IRRecordOffset::Function, 4), QByteArray("Vol+"));
    EXPECT_EQ(quint8(stored[modIRControl::IRRecordOffset::LearnMode]), 3);
    EXPECT_EQ(state().ir.models[7], QByteArray("Grundig         "));
}

TEST_F(IRWindowOnline, readAllTakesEverySlotAndThenTheModelNames) {
    changeState([](qlvsim::ControllerState &s) {
        const modIRControl::IRDeviceRecord record =
            modIRControl::BuildIRDeviceRecord(learnedSample, 7, QStringLiteral("Vol+"), 5, 3, 8, 0).value();
        s.ir.codes[7] = QByteArray(reinterpret_cast<const char *>(record.data()), int(record.size()));
        s.ir.models[7] = "Grundig         ";
        // A slot without code still carries its entry of the bus IR command table, and a function name.
        const modIRControl::IRDeviceRecord empty =
            modIRControl::BuildIRDeviceRecord({}, 8, QStringLiteral("Menu"), 1, 3, 9, 0).value();
        s.ir.codes[8] = QByteArray(reinterpret_cast<const char *>(empty.data()), int(empty.size()));
    });
    slot(8).KnxCmd = 4;
    slot(8).Function = QStringLiteral("Stale");
    slot(9).Reserved3 = 6;
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(811) + QStringLiteral("\r\n") + text(812), text(815)}));
    EXPECT_EQ(modIRControl::GetSlotCode(7), learnedSample);
    EXPECT_EQ(slot(7).LearnMode, 3);
    EXPECT_EQ(slot(7).Reserved3, 5);
    EXPECT_EQ(slot(7).KnxCmd, 8);
    EXPECT_EQ(slotList().Text(7), QStringLiteral("Grundig"));
    EXPECT_EQ(slotList().SecondText(7), QStringLiteral("Vol+"));
    EXPECT_EQ(slotList().Caption2(7), QStringLiteral("3 Normal wiederholt"));
    EXPECT_EQ(slotList().PictureID(7), frmIRControl::PictureOk);
    // A slot without code is taken as the controller holds it, so that a write sends it back whole.
    EXPECT_EQ(slotList().PictureID(8), frmIRControl::PictureError) << "a slot without code";
    EXPECT_EQ(slotList().SecondText(8), QStringLiteral("Menu"));
    EXPECT_EQ(slotList().Caption2(8), QStringLiteral("3 Normal wiederholt"));
    EXPECT_EQ(slot(8).KnxCmd, 9);
    EXPECT_EQ(slot(8).LearnMode, 3);
    EXPECT_EQ(slot(8).Reserved3, 1);
    EXPECT_EQ(slot(9).Reserved3, 0) << "as the controller holds a slot it never had";
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(slotList().ListIndex(), 0);
    EXPECT_FALSE(control<QLabel>("imgWarn")->isVisible());
}

// Slot 7 (a code) is read; 8 (no code) and 9 (erased memory) are empty; 20 (a damaged record) and 21, 22
// (refused) cannot be read, nor 10 and 11, whose dumps come without a line and with a byte changed; the
// model-name lines of slots 33 (left out) and 69 (damaged) cannot be read.
TEST_F(IRWindowOnline, readAllKeepsWhatItCouldNotReadAndSaysWhich) {
    using qlvsim::ReplyDamage;
    changeState([&](qlvsim::ControllerState &s) {
        ASSERT_TRUE(qlvsim::stateFromJson(R"({"ir": {"slots": {"9": "erased"}}})", s));
        s.ir.codes[7] = recordBytes(
            modIRControl::BuildIRDeviceRecord(learnedSample, 7, QStringLiteral("Vol+"), 5, 3, 8, 0).value());
        s.ir.models[7] = "Grundig         ";
        s.ir.codes[8] = recordBytes(modIRControl::BuildIRDeviceRecord({}, 8, {}, 0, 0, 9, 0).value());
        for (int i : {10, 11})
            s.ir.codes[size_t(i)] = recordBytes(
                modIRControl::BuildIRDeviceRecord(learnedSample, i, QStringLiteral("Neu"), 0, 1, 0, 0)
                    .value());
        QByteArray damaged = recordBytes(
            modIRControl::BuildIRDeviceRecord(learnedSample, 20, QStringLiteral("Neu"), 0, 1, 0, 0).value());
        damaged[12] = char(damaged[12] ^ 0x01);
        s.ir.codes[20] = damaged;
        for (int i = 30; i < 96; ++i)
            s.ir.models[size_t(i)] = "Sony            ";
    });
    // Byte k of a block stands at offset 5 + 3k of its line: code byte 2 (06) becomes 46, learn mode 01 04.
    sim().setReplyDamage("PIGD10", {ReplyDamage::dropLine("0F"), ReplyDamage::changeByte("00", 41, '4')});
    sim().setReplyDamage("PIGD11", {ReplyDamage::dropLine("0E"), ReplyDamage::changeByte("00", 18, '4')});
    for (const char *refused : {"PIGD21", "PIGD22"})
        sim().setReplyDamage(refused, {ReplyDamage::refuse()});
    sim().setReplyDamage("PXA06", {ReplyDamage::dropLine("41")});
    sim().setReplyDamage("PXA07", {ReplyDamage::changeByte("05", 6, 'G')});

    for (int i : {8, 9, 10, 11, 20, 21, 22}) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, oldCode));
        slot(i).Function = QStringLiteral("Alt %1").arg(i);
        slot(i).LearnMode = 2;
        slot(i).Reserved3 = 6;
        slot(i).KnxCmd = 4;
    }
    slot(33).Model = QStringLiteral("Philips");
    slot(69).Model = QStringLiteral("Loewe");
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");

    const QStringList texts = harness::boxes().texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.last(),
              QStringLiteral("5 von 96 IR-Befehlen konnten nicht aus dem QLV gelesen werden: 10-11, 20-22") +
                  QStringLiteral("\r\n") + text(1091) + QStringLiteral("\r\n") + text(1092) +
                  QStringLiteral("\r\nBetroffene IR-Befehle: 33, 69\r\n") + text(1103));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().last().style), platform::vbExclamation);

    const struct {
        int slot;
        QByteArray code;
        QString function;
        int learnMode, reserved3, knxCmd;
        int picture;
    } cases[] = {
        {7, learnedSample, QStringLiteral("Vol+"), 3, 5, 8, frmIRControl::PictureOk},
        {8, {}, QString(), 0, 0, 9, frmIRControl::PictureError}, // as the controller holds it
        {9, {}, QString(), 1, 0, 0, frmIRControl::PictureError}, // erased: no entries either
        {10, oldCode, QStringLiteral("Alt 10"), 2, 6, 4, frmIRControl::PictureError},
        {11, oldCode, QStringLiteral("Alt 11"), 2, 6, 4, frmIRControl::PictureError},
        {20, oldCode, QStringLiteral("Alt 20"), 2, 6, 4, frmIRControl::PictureError},
        {21, oldCode, QStringLiteral("Alt 21"), 2, 6, 4, frmIRControl::PictureError},
        {22, oldCode, QStringLiteral("Alt 22"), 2, 6, 4, frmIRControl::PictureError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(modIRControl::GetSlotCode(c.slot), c.code);
        EXPECT_EQ(slotList().SecondText(c.slot), c.function);
        EXPECT_EQ(slot(c.slot).LearnMode, c.learnMode);
        EXPECT_EQ(slotList().Caption2(c.slot), modIRControl::learnModeCaption(c.learnMode).text);
        EXPECT_EQ(slot(c.slot).Reserved3, c.reserved3);
        EXPECT_EQ(slot(c.slot).KnxCmd, c.knxCmd);
        EXPECT_EQ(slotList().PictureID(c.slot), c.picture);
    }
    EXPECT_EQ(slotList().Text(7), QStringLiteral("Grundig"));
    EXPECT_EQ(slotList().Text(9), QString()) << "erased memory holds no model name";
    for (int row : {32, 34, 35, 68, 70})
        EXPECT_EQ(slotList().Text(row), QStringLiteral("Sony")) << row << ": each name in its own slot";
    EXPECT_EQ(slotList().Text(33), QStringLiteral("Philips")) << "its name line was left out";
    EXPECT_EQ(slotList().Text(69), QStringLiteral("Loewe")) << "its name line was damaged";
    EXPECT_EQ(slot(69).Model.withoutPadding(), QStringLiteral("Loewe"));
}

// A controller that keeps 64 names in its second dump; the last line of the first turns into noise, so
// where that dump ended and the second one's names belong does not show: the window keeps what its rows
// showed for them and says why.
TEST_F(IRWindowOnline, readAllSaysWhyItKeptTheNamesOfTheSecondDump) {
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < 96; ++i)
            s.ir.models[size_t(i)] = QStringLiteral("Model %1").arg(i).toLatin1().leftJustified(16);
    });
    sim().setNamePages({64, 64});
    sim().setReplyDamage("PXA06", {qlvsim::ReplyDamage::changeByte("3F", 3, '#')});
    for (int i = 0; i < 96; ++i)
        slot(i).Model = QStringLiteral("Old %1").arg(i);
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");

    EXPECT_EQ(harness::boxes().texts().last(), text(1092) + QStringLiteral("\r\n") + text(1101) +
                                                   QStringLiteral("\r\nBetroffene IR-Befehle: 31-95\r\n") +
                                                   text(1103));
    EXPECT_EQ(slotList().Text(30), QStringLiteral("Model 30"));
    EXPECT_EQ(slotList().Text(31), QStringLiteral("Old 31"));
    EXPECT_EQ(slotList().Text(32), QStringLiteral("Old 32"));
    EXPECT_EQ(slot(95).Model.withoutPadding(), QStringLiteral("Old 95"));
}

// Every slot holds a code and a name the controller keeps on pages of 64 lines each; its second page is
// refused. The names it could not read are the project's: writing all with nothing edited sends none of
// them and leaves the controller's IR memory, codes and names, exactly as it was, and the run says which
// names it left. A name the user edits goes out.
TEST_F(IRWindowOnline, writeAllAfterAReadThatLeftNamesUnread_leavesTheControllersMemoryAsItWas) {
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < 96; ++i) {
            s.ir.codes[size_t(i)] =
                recordBytes(modIRControl::BuildIRDeviceRecord(
                                learnedSample, i, QStringLiteral("Key %1").arg(i), 0, quint8(1 + i % 4), 0, 0)
                                .value());
            s.ir.models[size_t(i)] = QStringLiteral("Model %1").arg(i).toLatin1().leftJustified(16);
        }
    });
    sim().setNamePages({64, 64});
    sim().setReplyDamage("PXA07", {qlvsim::ReplyDamage::refuse()});
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");
    ASSERT_EQ(harness::boxes().texts().last(),
              text(1092) + QStringLiteral("\r\nBetroffene IR-Befehle: 32-95\r\n") + text(1103));
    const qlvsim::ControllerState before = state();

    const auto namesSent = [](const QByteArrayList &sent) {
        std::vector<int> sentFor;
        for (const QByteArray &request : sent)
            if (request.startsWith("PIPM"))
                sentFor.push_back(request.mid(4, 2).toInt());
        return sentFor;
    };
    QByteArrayList sent = writeAllAnsweringYes();
    EXPECT_EQ(namesSent(sent), slotNumbers(0, 31)) << "only the names that were read";
    EXPECT_EQ(countStartingWith(sent, "PIP0"), 0) << "fast transfer: every slot unchanged";
    EXPECT_EQ(state().ir.codes, before.ir.codes);
    EXPECT_EQ(state().ir.models, before.ir.models);
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(1102).arg(QStringLiteral("32-95")) + QStringLiteral("\r\n") +
                                          fastWriteCounts(0, 96)}));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().last().style), platform::vbExclamation);
    EXPECT_EQ(status(), text(1104).arg(64)) << "never the plain \"OK\"";
    EXPECT_EQ(slotList().PictureID(40), frmIRControl::PictureOk) << "its code was written";

    slotList().setText(40, QStringLiteral(" Neu "));
    sent = writeAllAnsweringYes();
    EXPECT_EQ(namesSent(sent), joined(slotNumbers(0, 31), {40}));
    EXPECT_EQ(state().ir.models[40], QByteArray("Neu             "));
    EXPECT_EQ(state().ir.models[41], before.ir.models[41]);
    EXPECT_EQ(harness::boxes().texts().last(), text(1102).arg(QStringLiteral("32-39, 41-95")) +
                                                   QStringLiteral("\r\n") + fastWriteCounts(0, 96));
}

// Full transfer writes every block of a slot again, but a name the read could not take still stays as the
// controller has it; stopped after its first slots, the run says so and which names it left.
TEST_F(IRWindowOnline, fullWriteAfterNamesWentUnread_writesTheBlocksButNoName) {
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < 96; ++i)
            s.ir.models[size_t(i)] = QStringLiteral("Model %1").arg(i).toLatin1().leftJustified(16);
    });
    sim().setReplyDamage("PXA06", {qlvsim::ReplyDamage::refuse()});
    ASSERT_EQ(modIRControl::ReadIRModelNames().unread, slotNumbers(0, 95));
    const qlvsim::ControllerState before = state();
    open();
    control<QCheckBox>("chkFastTransfer")->setChecked(false);
    QTimer stopAfterTwoSlots;
    stopOnceSlotsWritten(stopAfterTwoSlots, 2);
    harness::boxes().answer(vbYes);
    click("cmdIRCSaveQLV");

    const QByteArrayList sent = requests();
    const int written = countStartingWith(sent, "PIPF");
    ASSERT_GE(written, 2);
    EXPECT_EQ(countStartingWith(sent, "PIP0"), written) << "every slot in full";
    EXPECT_EQ(countStartingWith(sent, "PIPM"), 0);
    EXPECT_EQ(state().ir.models, before.ir.models);
    EXPECT_EQ(harness::boxes().texts().last(),
              text(785) + QStringLiteral("\r\n") + text(1248).arg(written).arg(96) + QStringLiteral("\r\n") +
                  text(1102).arg(modIRControl::numberRanges(slotNumbers(0, written - 1), 2)));
}

namespace {

// Different names with the bytes that trimming, padding and unused memory touch, at their start, in their
// middle and at their end, of 1, 2, 8 and 16 bytes, and names of nothing but blanks, NULs or 0xFF.
std::vector<QByteArray> edgeNames() {
    std::vector<QByteArray> names{QByteArray("\xA0\xA4\xA9 Beamer", 10).leftJustified(16),
                                  QByteArray(16, ' '), QByteArray(16, '\0'), QByteArray(16, '\xFF')};
    for (char value : {'\0', '\t', ' ', '\xA0', '\xFF', '\r'})
        for (int length : {1, 2, 8, 16})
            for (int place : {0, length / 2, length - 1}) {
                QByteArray name = QByteArray("Grundig Fernseher").left(length);
                name[place] = value;
                name = name.leftJustified(16);
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
            }
    return names;
}

// Slot's record with the function name's 16 bytes as given: with a code, or without one as a slot whose
// learned code was removed keeps its name, learn mode 3 and its Reserved3 byte 1.
QByteArray recordWithFunction(int slot, const QByteArray &function, bool withCode = true) {
    modIRControl::IRDeviceRecord record =
        withCode
            ? modIRControl::BuildIRDeviceRecord(learnedSample, slot, {}, 0, quint8(1 + slot % 4), 0, 0)
                  .value()
            : modIRControl::BuildIRDeviceRecord({}, slot, {}, 1, 3, quint8(slot + 1), quint8(slot)).value();
    std::copy(function.begin(), function.end(), record.begin() + modIRControl::IRRecordOffset::Function);
    record[modIRControl::IRRecordOffset::Crc] = modIRControl::IRDeviceRecordCrc(record);
    return recordBytes(record);
}

// Slots 2 and 3 hold no code but a function name.
bool withCode(int slot) {
    return slot != 2 && slot != 3;
}

} // namespace

// The controller holds names with every kind of edge: blanks around them, NULs and 0xFF of unused memory, a
// TAB, a CR or a no-break space, and a code in every slot but two, which hold a function name, learn mode
// and Reserved3 byte all the same. It labels "PXA06" from 00 and "PXA07" from 01, which reads as well as
// pages labelled from 00 whose second page lost its first line: the names of "PXA07" are not taken, all
// others are. Writing all with nothing edited leaves the controller's IR memory byte for byte as it was,
// straight after the read and again after the project was saved, the program started afresh and the
// project loaded (the names the read left unread are the project's then, which the load made the user's
// to write); fast or in full, and an edited name goes out without the blanks around it.
TEST_F(IRWindowOnline, readAllThenWriteAllWithNothingEdited_leavesTheControllersIrMemoryByteForByte) {
    const std::vector<QByteArray> names = edgeNames();
    changeState([&names](qlvsim::ControllerState &s) {
        for (int i = 0; i < 96; ++i) {
            s.ir.codes[size_t(i)] = recordWithFunction(i, names[size_t(i + 40) % names.size()], withCode(i));
            s.ir.models[size_t(i)] = names[size_t(i) % names.size()];
        }
    });
    sim().setNamePages({96, 32, 0x00, 0x01});
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");
    ASSERT_EQ(harness::boxes().texts().last(), text(1092) + QStringLiteral("\r\n") + text(1101) +
                                                   QStringLiteral("\r\nBetroffene IR-Befehle: 64-95\r\n") +
                                                   text(1103));
    modIRControl::IRName codelessFunction;
    modIRControl::TakeNameBytes(codelessFunction, names[42]);
    ASSERT_FALSE(modIRControl::ShownName(codelessFunction).isEmpty());
    EXPECT_EQ(slotList().SecondText(2), modIRControl::ShownName(codelessFunction)) << "a slot without code";
    const qlvsim::ControllerState before = state();

    QByteArrayList sent = writeAllAnsweringYes();
    EXPECT_EQ(countStartingWith(sent, "PIP0"), 0) << "fast transfer: every slot unchanged";
    EXPECT_EQ(countStartingWith(sent, "PIPM"), 64) << "the names that were read";
    EXPECT_EQ(state().ir.codes, before.ir.codes);
    EXPECT_EQ(state().ir.models, before.ir.models);
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(1102).arg(QStringLiteral("64-95")) + QStringLiteral("\r\n") +
                                          fastWriteCounts(0, 96)}));

    // Saved, the program started afresh, the project loaded, the window opened again.
    close();
    const QString path = harness::scratchPath(QStringLiteral("ir.qlv"));
    ASSERT_TRUE(modFile::SaveProject(path));
    startProgramAfresh();
    project::SetDefaultData();
    ASSERT_TRUE(modFile::LoadProject(path));
    modIRControl::ForgetNamesUnread();
    harness::boxes().clear();
    open();
    qlvsim::ControllerState expected = before;
    for (int i = 64; i < 96; ++i)
        expected.ir.models[size_t(i)] = QByteArray(16, ' ');
    sent = writeAllAnsweringYes();
    EXPECT_EQ(countStartingWith(sent, "PIP0"), 0) << "fast transfer: every slot unchanged";
    EXPECT_EQ(countStartingWith(sent, "PIPM"), 96);
    EXPECT_EQ(state().ir.codes, expected.ir.codes);
    EXPECT_EQ(state().ir.models, expected.ir.models);
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(815) + QStringLiteral("\r\n") + fastWriteCounts(0, 96)}));

    // Slot 0's model name and slot 1's function name edited; a full write stopped after its first slots,
    // two of which hold no code.
    slotList().setText(0, platform::fromAnsi(" \xA0Neu\t "));
    slotList().setSecondText(1, platform::fromAnsi("  \xA0Taste\t"));
    control<QCheckBox>("chkFastTransfer")->setChecked(false);
    QTimer stopAfterFourSlots;
    stopOnceSlotsWritten(stopAfterFourSlots, 4);
    sent = writeAllAnsweringYes();
    ASSERT_GE(countStartingWith(sent, "PIPF"), 4);
    EXPECT_EQ(countStartingWith(sent, "PIP0"), countStartingWith(sent, "PIPF")) << "every slot in full";
    expected.ir.models[0] = QByteArray("\xA0Neu\t").leftJustified(16);
    expected.ir.codes[1] = recordWithFunction(1, QByteArray("\xA0Taste\t").leftJustified(16));
    EXPECT_EQ(state().ir.codes, expected.ir.codes);
    EXPECT_EQ(state().ir.models, expected.ir.models);
}

namespace {

// Slot i as the controller holds it, a slot never written as an empty one.
QByteArray heldRecord(const qlvsim::ControllerState &s, int i) {
    const QByteArray &held = s.ir.codes[size_t(i)];
    return held.isEmpty() ? qlvsim::emptyIrRecord(i) : held;
}

// Slot i as the project holds it, in the controller's form.
QByteArray projectRecord(int i) {
    const project::IRRec &rec = slot(i);
    return recordBytes(modIRControl::BuildIRDeviceRecord(modIRControl::GetSlotCode(i), i,
                                                         modIRControl::NameToWrite(rec.Function),
                                                         rec.Reserved3, rec.LearnMode, rec.KnxCmd, rec.BusCmd)
                           .value());
}

// A few slots of every kind, the rest never written: codes; slots without code that hold a function name,
// learn mode and Reserved3 byte, with bus IR command entries and without (as an emptied controller has
// them); and one without code that holds only its entries.
void fillSomeSlots(qlvsim::ControllerState &s) {
    const auto held = [&s](int i, const QByteArray &code, const QString &function, quint8 reserved3,
                           quint8 learnMode, quint8 knxCmd, quint8 busCmd) {
        s.ir.codes[size_t(i)] = recordBytes(
            modIRControl::BuildIRDeviceRecord(code, i, function, reserved3, learnMode, knxCmd, busCmd)
                .value());
        s.ir.models[size_t(i)] = QStringLiteral("Modell %1").arg(i).toLatin1().leftJustified(16);
    };
    held(0, learnedSample, QStringLiteral("Power"), 0, 2, 1, 0);
    held(1, {}, QStringLiteral("Ohne Code"), 1, 3, 0, 0);
    held(2, {}, QStringLiteral("Mit Eintrag"), 0, 4, 3, 2);
    held(3, learnedSample, QStringLiteral("Vol+"), 0, 1, 0, 4);
    held(4, {}, QString(), 0, 2, 0, 0);
    held(5, {}, QStringLiteral("Nur Name"), 0, 1, 0, 0);
}

} // namespace

// A project read from a controller, saved, and after the controller's IR memory was erased and the program
// started afresh, loaded and written fast: the controller holds every slot as before, the slots without
// code with their function names, learn modes and Reserved3 bytes. Then a function name and a learn mode
// are edited in slots without code, and an empty slot gets a name: a fast write sends exactly those slots,
// and the controller holds what the project holds, byte for byte.
TEST_F(IRWindowOnline, fastWriteIntoAnEmptiedControllerAndOfEditedSlotsWithoutCode_leavesItAsTheProject) {
    changeState(fillSomeSlots);
    const qlvsim::ControllerState filled = state();
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");
    ASSERT_EQ(harness::boxes().texts().last(), text(815));
    close();
    const QString path = harness::scratchPath(QStringLiteral("ir.qlv"));
    ASSERT_TRUE(modFile::SaveProject(path));

    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < 96; ++i) {
            s.ir.codes[size_t(i)].clear();
            s.ir.models[size_t(i)].clear();
        }
    });
    startProgramAfresh();
    ASSERT_TRUE(modFile::LoadProject(path));
    open();
    QByteArrayList sent = writeAllAnsweringYes();
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(815) + QStringLiteral("\r\n") + fastWriteCounts(6, 90)}));
    EXPECT_EQ(countStartingWith(sent, "PIP0"), 6) << "the six slots the erase emptied";
    for (int i = 0; i < 96; ++i) {
        EXPECT_EQ(heldRecord(state(), i).toHex(' '), heldRecord(filled, i).toHex(' ')) << i;
        EXPECT_EQ(heldRecord(state(), i).toHex(' '), projectRecord(i).toHex(' ')) << i;
    }

    slotList().setSecondText(1, QStringLiteral("Neuer Name"));
    window().tlbQLVIRData_AfterMenuShow(5, 4);
    slotList().setSecondText(7, QStringLiteral("Leer"));
    sent = writeAllAnsweringYes();
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(815) + QStringLiteral("\r\n") + fastWriteCounts(3, 93)}));
    const auto written = [&sent](const char *slotDigits) {
        return std::count_if(sent.begin(), sent.end(), [slotDigits](const QByteArray &r) {
            return r.startsWith("PIP") && !r.startsWith("PIPM") && r.mid(4, 2) == slotDigits;
        });
    };
    EXPECT_EQ(countStartingWith(sent, "PIP0"), 3);
    for (const char *edited : {"01", "05", "07"})
        EXPECT_EQ(written(edited), 16) << edited;
    for (int i = 0; i < 96; ++i)
        EXPECT_EQ(heldRecord(state(), i).toHex(' '), projectRecord(i).toHex(' ')) << i;
}

// A read of erased memory empties the slot wholly: after a filled controller was read, then an erased one,
// a full write sends nothing of the first controller, no bus IR command entry either; the model names go
// back as the erased memory held them.
TEST_F(IRWindowOnline, writeAllAfterReadingErasedMemory_sendsNothingOfTheControllerReadBefore) {
    changeState(fillSomeSlots);
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");
    ASSERT_EQ(harness::boxes().texts().last(), text(815));
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < 96; ++i) {
            s.ir.codes[size_t(i)] = QByteArray(256, '\xFF');
            s.ir.models[size_t(i)].clear();
        }
    });
    harness::boxes().clear();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");
    ASSERT_EQ(harness::boxes().texts().last(), text(815));

    control<QCheckBox>("chkFastTransfer")->setChecked(false);
    QTimer stopAfterSixSlots;
    stopOnceSlotsWritten(stopAfterSixSlots, 6);
    const QByteArrayList sent = writeAllAnsweringYes();
    ASSERT_GE(countStartingWith(sent, "PIPF"), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(
            state().ir.codes[size_t(i)].toHex(' '),
            recordBytes(modIRControl::BuildIRDeviceRecord({}, i, QString(), 0, 1, 0, 0).value()).toHex(' '));
        EXPECT_EQ(state().ir.models[size_t(i)], QByteArray(16, '\xFF')) << "the model name as last read";
    }
}

// Timers go on while the window runs (the main window's priority poll among them); between two slots they
// must find the link held, so nothing of theirs goes out in the middle of the run.
TEST_F(IRWindowOnline, exchangeStartedBetweenTheSlotsOfARun_neverReachesTheController) {
    open();
    harness::boxes().answer(vbYes);
    bool running = false;
    int attempts = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (!running)
            return;
        ++attempts;
        (void)modRS232::SendReceive(QStringLiteral("PU9\r"), 0, 0);
    });
    other.start(5);
    pressStopAfter(800);

    running = true;
    click("cmdIRCLoadQLV");
    running = false;

    EXPECT_GT(attempts, 0);
    EXPECT_FALSE(requests().contains("PU9"));
    EXPECT_TRUE(requests().contains("PIGD00")) << "the run itself went out";
}

TEST_F(IRWindowOnline, closingDuringARunStopsItAndClosesWhenItHasEnded) {
    open();
    harness::boxes().answer(vbYes);
    QTimer::singleShot(400, &window(), [this] { window().close(); });
    click("cmdIRCLoadQLV");
    EXPECT_EQ(harness::boxes().texts().last(),
              text(785) + QStringLiteral("\r\n") + text(1247).arg(slotsReached(requests(), "PIGD")).arg(96));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, 10000));
    EXPECT_FALSE(requests().contains("PXA06"));
}

// One erase step is refused: the four slots it covers stay in the controller, and the user learns which.
TEST_F(IRWindowOnline, newListWithEraseClearsTheControllersIrMemoryAndNamesWhatItKept) {
    changeState([](qlvsim::ControllerState &s) {
        s.ir.codes[3] = QByteArray(256, '\x01');
        s.ir.codes[13] = QByteArray(256, '\x01');
    });
    sim().setReplyDamage("PXZ13", {qlvsim::ReplyDamage::refuse()});
    open();
    harness::boxes().answer(vbYes);
    harness::boxes().answer(vbYes);
    click("cmdIRCRemoveAll");
    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{text(816), text(817),
                     QStringLiteral("Der IR-Speicher des QLV konnte nicht vollständig gelöscht werden; "
                                    "diese IR-Befehle sind im QLV womöglich noch gespeichert: 12-15")}));
    EXPECT_EQ(requests().size(), 24);
    EXPECT_TRUE(state().ir.codes[3].isEmpty());
    EXPECT_FALSE(state().ir.codes[13].isEmpty());
    EXPECT_EQ(slotList().ListCount(), 96);
}

struct IRRunCase {
    const char *name;
    const char *button;
};

void PrintTo(const IRRunCase &c, std::ostream *os) {
    *os << c.name;
}

class IRWindowDialogsDuringRun : public IRWindowOnline, public ::testing::WithParamInterface<IRRunCase> {};

INSTANTIATE_TEST_SUITE_P(Runs, IRWindowDialogsDuringRun,
                         ::testing::Values(IRRunCase{"readAll", "cmdIRCLoadQLV"},
                                           IRRunCase{"writeAll", "cmdIRCSaveQLV"},
                                           IRRunCase{"learnAll", "cmdIRCLearnAll"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Whatever the user can reach in the window during a run is either held, or what it opens leaves the run
// going: a dialog with an event loop of its own would keep the run from sending anything until it closes.
TEST_P(IRWindowDialogsDuringRun, everyControl_isHeldOrWhatItOpensLeavesTheRunGoing) {
    open();
    for (int row = 0; row < modIRControl::IRSlotCount; ++row)
        slotList().setSecondText(row, QStringLiteral("Key %1").arg(row));
    // STOP and Close end the run, as they should: with either among the steps the run might end before the
    // user has tried the rest.
    harness::ControlsDuringRun user(window(), {QStringLiteral("cmdIRCStop"), QStringLiteral("cmdQuit")});
    // Once everything was used, the run need not go on to its end.
    user.startWhen([this] { return control<QPushButton>("cmdIRCStop")->isEnabled(); },
                   [this] { click("cmdIRCStop"); });
    harness::boxes().answer(vbYes);

    click(GetParam().button);

    ASSERT_TRUE(user.finished()) << "the run never got going";
    EXPECT_EQ(user.unusedAtRunEnd(), 0) << "the run ended before everything was tried";
    EXPECT_TRUE(user.stalled().isEmpty()) << user.stalled().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(user.openedWhileRunning().isEmpty()) << "the learn mode information opened nothing";
}
