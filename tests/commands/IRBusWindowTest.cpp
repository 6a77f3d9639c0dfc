/*
 * Tests the bus IR command window: its texts in German and from the language table, the 97 entries
 * of each row's list, and which table value each row shows. Row r of output o stands for record (o
 * - 1) * 24 + r - 1, and the window reads and writes KnxCmd for the KNX/EIB bus and BusCmd for the
 * maker's bus. Further tests check that a pick is stored at once, that values above 96 are kept,
 * clearing, hidden test buttons, closing, layout and modal use. The cases compare the whole record
 * before and after a step.
 */
#include "IRBusWindowFixture.h"
#include "harness/ComboEntries.h"

#include "harness/Harness.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectDefaults.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using modIRControl::KnxEibBus;
using modIRControl::MakersBus;
using modLanguage::LanguageText;

namespace {

QColor standardBackground() {
    // The Base role of the application palette is the background a row shows when it holds no
    // command.
    return QApplication::palette().color(QPalette::Base);
}

// Every stored value of both tables, to show what a step left alone.
std::vector<std::pair<quint8, quint8>> bothTables() {
    // Entry i holds record i, so an index into the result is a record index, as the store test
    // uses it.
    std::vector<std::pair<quint8, quint8>> values;
    for (const project::IRRec &record : project::ProjectData.IRCode)
        values.emplace_back(record.KnxCmd, record.BusCmd);
    return values;
}

// Sets the two fields an item's text is built from.
void nameSlot(int s, const QString &model, const QString &function) {
    IRBusWindow::slot(s).Model = model;
    IRBusWindow::slot(s).Function = function;
}

} // namespace

TEST_F(IRBusWindow, loading_hasEveryFormTextControlAndTitlesTheEditedBus) {
    const struct {
        const char *name;
        int busType;
        const char *head;
        bool makersEmblem;
    } cases[] = {
        {"KNX/EIB", KnxEibBus, "KNX/EIB  IR-Steuerungsbefehl ", false},
        {"maker's bus", MakersBus, "ZEBBus  IR-Steuerungsbefehl ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.busType);
        EXPECT_EQ(modLanguage::FormTextControlsMissing(window()), QStringList());
        EXPECT_EQ(window().windowTitle(), QStringLiteral("IR-Steuerung"));
        EXPECT_EQ(control<QLabel>("lblHead")->text(), QLatin1String(c.head));
        EXPECT_EQ(control<QLabel>("lblHeadout")->text(), QStringLiteral("IR Ausgang"));
        EXPECT_EQ(control<QPushButton>("cmdQuit")->text(), QStringLiteral("Schliessen"));
        EXPECT_EQ(control<QLabel>("Image1", 0)->isVisible(), c.makersEmblem);
        EXPECT_EQ(control<QLabel>("Image1", 1)->isVisible(), !c.makersEmblem);
        EXPECT_EQ(harness::comboEntries(*outputList()), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(outputList()->currentIndex(), 0);
        for (int row = 0; row < frmIREIB::RowCount; ++row) {
            const QLabel &caption = *control<QLabel>("lblCaption", row);
            EXPECT_EQ(caption.text(), QStringLiteral(" %1. IR Befehl").arg(row + 1));
            // Readable on its own background, whatever the picture box behind it shows.
            EXPECT_NE(caption.palette().color(QPalette::WindowText),
                      caption.palette().color(QPalette::Window));
            // 97 entries: item 0 for no command, then one per slot 0 to 95, each carrying its own
            // index as data.
            EXPECT_EQ(list(row)->count(), 97) << row;
            EXPECT_EQ(list(row)->currentIndex(), 0) << row;
            EXPECT_EQ(list(row)->itemData(96).toInt(), 96) << row;
        }
        close();
    }
}

TEST_F(IRBusWindow, loadingInAnotherLanguage_takesRowTitlesItemsAndHeadFromTheTextTable) {
    for (QString &text : LanguageText)
        text.clear();
    LanguageText[424] = QStringLiteral("Close");
    LanguageText[459] = QStringLiteral("IR output");
    LanguageText[840] = QStringLiteral("ZEBBus IR control");
    LanguageText[842] = QStringLiteral("IR command");
    LanguageText[843] = QStringLiteral("No IR command");
    LanguageText[844] = QStringLiteral("IR code");
    nameSlot(2, QStringLiteral("TV"), QStringLiteral("Mute"));
    // A language other than the built-in German makes the window take its texts from the table.
    modLanguage::LanguageID = 2;
    open(MakersBus);

    // The window adds a trailing blank to the table's head text.
    EXPECT_EQ(control<QLabel>("lblHead")->text(), QStringLiteral("ZEBBus IR control "));
    EXPECT_EQ(control<QLabel>("lblHeadout")->text(), QStringLiteral("IR output"));
    EXPECT_EQ(control<QPushButton>("cmdQuit")->text(), QStringLiteral("Close"));
    // Rows beyond the sixteen of the form-text table are titled by the window itself.
    EXPECT_EQ(control<QLabel>("lblCaption", 23)->text(), QStringLiteral(" 24. IR command"));
    EXPECT_EQ(list(23)->itemText(0), QStringLiteral("No IR command"));
    // Item 3 names slot 2: the two-digit number, two blanks, the model, " - " and the function.
    EXPECT_EQ(list(23)->itemText(3), QStringLiteral("IR code 02  TV - Mute"));
}

TEST_F(IRBusWindow, listItems_nameEverySlotByNumberModelAndFunction) {
    // Model and function show without their blanks.
    nameSlot(0, QStringLiteral("  Sony  "), QStringLiteral(" Power "));
    nameSlot(3, QStringLiteral("Philips"), QStringLiteral("Vol+"));
    // The model shows cut to 16 characters, so ABCDEFGHIJKLMNOPQRST appears as ABCDEFGHIJKLMNOP.
    nameSlot(95, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("Off"));
    // Slot 7 was never named: its fields hold NULs, which read as blanks.
    open(KnxEibBus);
    const struct {
        int item;
        const char *text;
    } cases[] = {
        {0, "Kein IR-Command"},
        {1, "IR-Command 00  Sony - Power"},
        {4, "IR-Command 03  Philips - Vol+"},
        {8, "IR-Command 07   - "},
        {96, "IR-Command 95  ABCDEFGHIJKLMNOP - Off"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list(0)->itemText(c.item), QLatin1String(c.text)) << c.item;
}

TEST_F(IRBusWindow, rows_showTheEditedTableOfTheChosenOutputOnly) {
    nameSlot(3, QStringLiteral("Sony"), QStringLiteral("Power"));
    // Record 5 is 0 * 24 + 5, so row 6 of output 1, and it shows item 4, which names slot 3.
    slot(5).KnxCmd = 4;   // output 1, row 6
    slot(5).BusCmd = 9;   // the other table of the same record
    // Record 30 is 1 * 24 + 6: row 7 of output 2, set only in the maker's bus table.
    slot(30).BusCmd = 96; // output 2, row 7
    slot(48).KnxCmd = 1;  // output 3, row 1
    slot(95).KnxCmd = 12; // output 4, row 24
    const struct {
        const char *name;
        int busType;
        int output;
        int row;
        int shown;
    } cases[] = {
        {"KNX output 1 row 6", KnxEibBus, 1, 6, 4},
        {"KNX output 3 row 1", KnxEibBus, 3, 1, 1},
        {"KNX output 4 row 24", KnxEibBus, 4, 24, 12},
        {"KNX output 2 row 7 (only the other table holds it)", KnxEibBus, 2, 7, 0},
        {"maker's bus output 1 row 6", MakersBus, 1, 6, 9},
        {"maker's bus output 2 row 7", MakersBus, 2, 7, 96},
        {"maker's bus output 3 row 1", MakersBus, 3, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.busType);
        showOutput(c.output);
        QComboBox &shown = *list(c.row - 1);
        EXPECT_EQ(shown.currentIndex(), c.shown);
        // The test button's tooltip repeats the row's entry text.
        EXPECT_EQ(sendButton(c.row - 1)->toolTip(), shown.currentText());
        // A row holding a command shows light yellow with black text, an empty row the standard
        // background.
        EXPECT_EQ(listBackground(shown), c.shown > 0 ? lightYellow : standardBackground());
        if (c.shown > 0) {
            EXPECT_EQ(listTextColour(shown), QColor(Qt::black));
        }
        // Every other row of the output is empty.
        for (int row = 0; row < frmIREIB::RowCount; ++row) {
            if (row != c.row - 1) {
                EXPECT_EQ(list(row)->currentIndex(), 0) << row;
            }
        }
        close();
    }
}

TEST_F(IRBusWindow, example_knxSlotFiveShowsSlotThreeInYellowWithItsTextAsTooltip) {
    nameSlot(3, QStringLiteral("Sony"), QStringLiteral("Power"));
    // Item 4 names slot 3, so row 6 shows Sony - Power.
    slot(5).KnxCmd = 4;
    open(KnxEibBus);
    EXPECT_EQ(list(5)->currentText(), QStringLiteral("IR-Command 03  Sony - Power"));
    EXPECT_EQ(sendButton(5)->toolTip(), QStringLiteral("IR-Command 03  Sony - Power"));
    EXPECT_EQ(listBackground(*list(5)), lightYellow);
    EXPECT_EQ(sendButton(4)->toolTip(), QStringLiteral("Kein IR-Command"));
}

TEST_F(IRBusWindow, choosingAnEntry_storesItInTheEditedTableOfTheShownOutputAtOnce) {
    const struct {
        const char *name;
        int busType;
        int output;
        int row;
        int item;
    } cases[] = {
        {"KNX output 3 row 2", KnxEibBus, 3, 2, 4},
        {"KNX output 1 row 1, slot 95", KnxEibBus, 1, 1, 96},
        {"maker's bus output 4 row 24", MakersBus, 4, 24, 1},
        {"maker's bus output 2 row 13", MakersBus, 2, 13, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults, so only its own pick differs from them.
        project::SetDefaultData();
        open(c.busType);
        showOutput(c.output);
        auto expected = bothTables();
        pick(c.row - 1, c.item);
        // For example, KNX output 3 row 2 gives 2 * 24 + 1 = 49, and maker's bus output 2 row 13
        // gives 1 * 24 + 12 = 36.
        const size_t record = size_t((c.output - 1) * 24 + c.row - 1);
        (c.busType == MakersBus ? expected[record].second : expected[record].first) = quint8(c.item);
        EXPECT_EQ(bothTables(), expected);
        EXPECT_EQ(listBackground(*list(c.row - 1)), lightYellow);
        EXPECT_EQ(sendButton(c.row - 1)->toolTip(), list(c.row - 1)->itemText(c.item));
        close();
    }
}

TEST_F(IRBusWindow, keyboardChoices_storeNoneAndTheLastSlotAndSurviveReopening) {
    slot(2).KnxCmd = 7;
    open(KnxEibBus);
    QComboBox &third = *list(2);
    third.setFocus();
    // Home moves to item 0, so slot 2 loses its 7 at once.
    QTest::keyClick(&third, Qt::Key_Home);
    EXPECT_EQ(slot(2).KnxCmd, 0);
    EXPECT_EQ(listBackground(third), standardBackground());
    EXPECT_EQ(sendButton(2)->toolTip(), QStringLiteral("Kein IR-Command"));

    QComboBox &fourth = *list(3);
    fourth.setFocus();
    // End moves to the last item, 96, which names slot 95.
    QTest::keyClick(&fourth, Qt::Key_End);
    EXPECT_EQ(slot(3).KnxCmd, 96);
    close();

    open(KnxEibBus);
    EXPECT_EQ(list(3)->currentIndex(), 96);
    EXPECT_EQ(list(2)->currentIndex(), 0);
    // The KNX pick leaves the maker's bus table alone.
    EXPECT_EQ(slot(3).BusCmd, 0);
}

TEST_F(IRBusWindow, outOfRangeEntry_showsNoneAndStaysUntilItsRowIsChosen) {
    // Values above 96 name no entry: 150 and 97 in rows 1 and 2 of output 1, and 255 in record 24,
    // row 1 of output 2.
    slot(0).KnxCmd = 150;
    slot(1).KnxCmd = 97;
    slot(24).KnxCmd = 255;
    open(KnxEibBus);
    EXPECT_EQ(list(0)->currentIndex(), 0);
    EXPECT_EQ(list(1)->currentIndex(), 0);
    EXPECT_EQ(listBackground(*list(0)), standardBackground());

    // Switching outputs, choosing in another row and closing leave the values alone.
    showOutput(2);
    // Row 1 of output 2 holds 255 and also shows none.
    EXPECT_EQ(list(0)->currentIndex(), 0);
    showOutput(1);
    pick(5, 3);
    close();
    EXPECT_EQ(slot(0).KnxCmd, 150);
    EXPECT_EQ(slot(1).KnxCmd, 97);
    EXPECT_EQ(slot(24).KnxCmd, 255);

    // A choice in the row itself replaces it, even the choice of "none".
    open(KnxEibBus);
    // pick emits activated even when the row already shows item 0, so the stored 150 is replaced
    // with 0.
    pick(0, 0);
    pick(1, 10);
    EXPECT_EQ(slot(0).KnxCmd, 0);
    EXPECT_EQ(slot(1).KnxCmd, 10);
    EXPECT_EQ(slot(24).KnxCmd, 255);
}

TEST_F(IRBusWindow, switchingOutputs_showsTheirRowsAndStoresNothing) {
    for (int s = 0; s < 96; ++s) {
        // Every value stays within 0 to 96, for example slot 14 holds 98 % 97 = 1.
        slot(s).KnxCmd = quint8((s * 7) % 97);
        slot(s).BusCmd = quint8(96 - s);
    }
    open(KnxEibBus);
    const auto before = bothTables();
    // Output 4 is shown twice, and 4 is the one left shown.
    for (int output : {3, 2, 4, 1, 4}) {
        showOutput(output);
        for (int row = 0; row < frmIREIB::RowCount; ++row) {
            const int stored = slot((output - 1) * 24 + row).KnxCmd;
            EXPECT_EQ(list(row)->currentIndex(), stored) << output << "/" << row;
            EXPECT_EQ(listBackground(*list(row)), stored > 0 ? lightYellow : standardBackground());
        }
    }
    EXPECT_EQ(bothTables(), before);

    // A choice goes to the output now shown.
    pick(0, 5);
    // Row 1 of output 4 is record 3 * 24 + 0 = 72.
    EXPECT_EQ(slot(72).KnxCmd, 5);
}

TEST_F(IRBusWindow, clearingAnOutput_asksAndEmptiesOnlyItsRowsOfTheEditedTable) {
    const struct {
        const char *name;
        int answer;
        bool cleared;
    } cases[] = {{"yes", platform::vbYes, true}, {"no", platform::vbNo, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        harness::boxes().clear();
        for (int s = 0; s < 96; ++s) {
            // KnxCmd runs 1 to 96 and BusCmd 96 down to 1, so every row holds a command before the
            // clear.
            slot(s).KnxCmd = quint8(s + 1);
            slot(s).BusCmd = quint8(96 - s);
        }
        // Record 50 is row 3 of output 3, here out of range so that row shows none even when the
        // answer is no.
        slot(50).BusCmd = 200;
        open(MakersBus);
        showOutput(3);
        auto expected = bothTables();
        if (c.cleared)
            for (size_t s = 48; s < 72; ++s)
                expected[s].second = 0;
        // The answer is queued before the click, for the box the click brings up.
        harness::boxes().answer(c.answer);
        QTest::mouseClick(control<QPushButton>("cmdDelList"), Qt::LeftButton);

        ASSERT_EQ(harness::boxes().shown().size(), 1);
        const auto &box = harness::boxes().shown().front();
        EXPECT_EQ(box.text, QStringLiteral("IR Ausgang 3 Liste löschen / IR Output 3 list clear ?"));
        EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
        EXPECT_EQ(platform::buttonsOf(box.style), platform::vbYesNo);
        EXPECT_EQ(platform::iconOf(box.style), platform::vbQuestion);
        EXPECT_TRUE(box.style & platform::vbMsgBoxSetForeground);
        EXPECT_EQ(bothTables(), expected);
        for (int row = 0; row < frmIREIB::RowCount; ++row)
            EXPECT_EQ(list(row)->currentIndex() == 0, c.cleared || row == 2) << row;
        close();
    }
}

TEST_F(IRBusWindow, withoutAnOpenPort_allTestButtonsAreHidden) {
    // A handle of -1 or 0 counts as no open port.
    for (int handle : {-1, 0}) {
        SCOPED_TRACE(handle);
        modRS232::ComHandle = handle;
        open(KnxEibBus);
        for (int row = 0; row < frmIREIB::RowCount; ++row)
            EXPECT_FALSE(sendButton(row)->isVisible()) << row;
        close();
    }
    // Leaves the handle as it is when no port is open, for the tests that follow.
    modRS232::ComHandle = -1;
}

TEST_F(IRBusWindow, closing_byButtonOrCloseBoxKeepsTheChoicesAndSendsNothing) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "Schliessen" : "close box");
        project::SetDefaultData();
        open(KnxEibBus);
        pick(4, 17);
        if (byButton)
            QTest::mouseClick(control<QPushButton>("cmdQuit"), Qt::LeftButton);
        else
            window().close();
        EXPECT_FALSE(window().isVisible());
        // Closing by either way keeps the pick stored at the moment it was made.
        EXPECT_EQ(slot(4).KnxCmd, 17);
        close();
    }
}

TEST_F(IRBusWindow, screenshots_atOneAndTwoTimesScale) {
    nameSlot(0, QStringLiteral("Sony"), QStringLiteral("Power"));
    nameSlot(1, QStringLiteral("Philips TV"), QStringLiteral("Volume +"));
    slot(0).KnxCmd = 1;
    slot(2).KnxCmd = 2;
    // The handle is set only while the window opens, then put back so later code sees no port.
    modRS232::ComHandle = 5; // pretend a port, to see the test buttons
    open(KnxEibBus);
    modRS232::ComHandle = -1;
    // The scale goes into the file name, so runs at one and two times scale give separate
    // pictures.
    screenshot(QStringLiteral("irbus-%1x").arg(window().devicePixelRatioF()));
    // The rows must fit the window and each test button stand level with its row.
    for (int row = 0; row < frmIREIB::RowCount; ++row) {
        const QRect listRect(list(row)->mapTo(&window(), QPoint(0, 0)), list(row)->size());
        const QRect buttonRect(sendButton(row)->mapTo(&window(), QPoint(0, 0)), sendButton(row)->size());
        EXPECT_TRUE(window().rect().contains(listRect)) << row;
        EXPECT_EQ(listRect.top(), buttonRect.top()) << row;
        EXPECT_EQ(listRect.height(), buttonRect.height()) << row;
    }
}

TEST_F(IRBusWindow, showModal_opensOverItsOwnerForTheGivenBusAndReturnsWhenClosed) {
    QWidget owner;
    owner.show();
    slot(1).BusCmd = 3;
    QString seenHead;
    int seenChoice = -1;
    bool ownedAndModal = false;
    // showModal blocks in its own event loop, so the checks run from a zero-delay timer that fires
    // inside it. The ASSERT ends only this lambda.
    QTimer::singleShot(0, [&] {
        auto *shown = qobject_cast<frmIREIB *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        ownedAndModal = shown->parentWidget() == &owner && shown->isModal();
        seenHead = shown->findChild<QLabel *>(QStringLiteral("lblHead"))->text();
        // Row 2 stands for record 1, whose BusCmd of 3 the maker's bus window shows as item 3.
        seenChoice = qobject_cast<QComboBox *>(platform::findControl(*shown, QStringLiteral("cmbList"), 1))
                         ->currentIndex();
        // Clicking Schliessen ends the modal loop so showModal returns.
        shown->findChild<QPushButton *>(QStringLiteral("cmdQuit"))->click();
    });
    frmIREIB::showModal(&owner, MakersBus);
    EXPECT_TRUE(ownedAndModal);
    EXPECT_EQ(seenHead, QStringLiteral("ZEBBus  IR-Steuerungsbefehl "));
    EXPECT_EQ(seenChoice, 3);
    // Once it returns, no modal window is left.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
