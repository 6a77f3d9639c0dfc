/*
 * Tests of the display and row editing in the user command form. They cover the language of its
 * lists, paging through the commands four at a time, how stored values of the KNX record appear in
 * a row, and how each change is written back at once. The fixture returns row widgets by their row
 * on the current page, and knx() gives the record. Tests that loop over cases reset
 * project::ProjectData.KnxSettings where each case must start empty.
 */
#include "UserCmdFixture.h"
#include "harness/ComboEntries.h"
#include "harness/Harness.h"

#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using modLanguage::LanguageText;

namespace {

// The blanks around the word are part of the expected label text.
const QString outputCaption = QStringLiteral("         Output         ");

} // namespace

// All of LanguageText is cleared first, so only the entries set here can be found. Language 0
// shows the German texts, and language 2 builds its lists from the set entries: "Wait" followed by
// the number and the unit.
TEST_F(UserCmdFixture, loading_hasEveryFormTextControlAndFillsTheListsInTheLanguage) {
    const struct {
        const char *name;
        qint16 language;
        QStringList waits;
        const char *noCommand;
        const char *title;
    } cases[] = {
        {"German",
         0,
         {"Keine Wartezeit", "Warte 100 msek", "Warte 500 msek", "Warte   1 sek", "Warte   5 sek",
          "Warte  10 sek", "Warte  30 sek", "Warte  45 sek", "Warte  60 sek", "Warte 120 sek"},
         "Kein Befehl",
         "EIB/KNX Userbefehle"},
        {"loaded language",
         2,
         {"No wait", "Wait 100 ms", "Wait 500 ms", "Wait   1 s", "Wait   5 s", "Wait  10 s", "Wait  30 s",
          "Wait  45 s", "Wait  60 s", "Wait 120 s"},
         "No command",
         "EIB/KNX user commands"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (QString &text : LanguageText)
            text.clear();
        LanguageText[178] = QStringLiteral("Outputs");
        LanguageText[551] = QStringLiteral("No command");
        LanguageText[552] = QStringLiteral("No wait");
        LanguageText[553] = QStringLiteral("Wait");
        LanguageText[554] = QStringLiteral("ms");
        LanguageText[555] = QStringLiteral("s");
        LanguageText[1036] = QStringLiteral("EIB/KNX user commands");
        modLanguage::LanguageID = c.language;
        open();

        EXPECT_EQ(modLanguage::FormTextControlsMissing(window()), QStringList());
        EXPECT_EQ(control<QLabel>("lblOut")->text(), outputCaption);
        for (int r = 0; r < frmUserCmd::RowCount; ++r) {
            EXPECT_EQ(harness::comboEntries(*waitList(r)), c.waits);
            EXPECT_EQ(harness::comboEntries(*nextWaitList(r)), c.waits);
            // The 41 entries are "none" followed by the 40 commands. Each command has a two-digit
            // number and then its description, which is empty here.
            ASSERT_EQ(nextList(r)->count(), 41);
            EXPECT_EQ(nextList(r)->itemText(0), QString::fromUtf8(c.noCommand));
            EXPECT_EQ(nextList(r)->itemText(40), QStringLiteral("UserCmd 40 - "));
        }
        EXPECT_EQ(window().windowTitle(), QString::fromUtf8(c.title));
    }
}

// Page n shows commands 4n+1 to 4n+4, so page 9, the last, holds 37 to 40. Two images show whether
// more commands lie above or below. The last case goes back to page 0 to check that the images
// switch back.
TEST_F(UserCmdFixture, paging_showsFourCommandsAndTheIndicatorsOfWhatLiesBeyond) {
    open();
    const struct {
        int page;
        int firstNumber;
        bool moreAbove;
        bool moreBelow;
    } cases[] = {{0, 1, false, true}, {9, 37, true, false}, {4, 17, true, true}, {0, 1, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        showPage(c.page);
        for (int r = 0; r < frmUserCmd::RowCount; ++r)
            EXPECT_EQ(control<QLabel>("lblNumber", r)->text(), QString::number(c.firstNumber + r));
        EXPECT_EQ(control<QLabel>("imgUpDownList", 0)->isVisible(), c.moreAbove);
        EXPECT_EQ(control<QLabel>("imgUpDownList", 1)->isVisible(), c.moreBelow);
    }
}

// Record index k is command k+1, which appears on page 1 in row k-4.
TEST_F(UserCmdFixture, storedCommands_areShownRowByRow) {
    knx().UserCmdInfo[4] = QStringLiteral("  Licht an  ");
    knx().UserCmdHex[4] = QStringLiteral("4C6900");
    knx().UserCmdOutRS232[4] = project::FlagTrue;
    knx().UserCmdTimer[4] = 3;
    knx().UserCmdNext[4] = 7;
    knx().UserCmdNextDelay[4] = 9;
    // Never written: the field holds NULs, here with digits behind the first one.
    knx().UserCmdHex[5] = QStringLiteral(" 4142");
    knx().UserCmdHex[5].bytes()[0] = '\0';
    knx().UserCmdOutLAN[5] = project::FlagTrue;
    knx().UserCmdOutExt[5] = 1; // any value but 0 counts
    knx().UserCmdNextDelay[5] = 4;
    knx().UserCmdInfo[7] = QStringLiteral("Rollo");
    knx().UserCmdHex[7] = QStringLiteral("0d0a");
    knx().UserCmdNext[6] = 8;
    open();
    showPage(1);

    const struct {
        int row;
        const char *info;
        const char *hex;
        QString ascii;
        bool rs232, lan, ext;
        int wait, next, nextWait;
        bool nextWaitEnabled;
        QColor waitColour, nextColour, nextWaitColour;
        const char *nextShown;
    } cases[] = {
        {0, "Licht an", "4C 69 00", QStringLiteral("Li|"), true, false, false, 3, 7, 9, true, lightYellow,
         lightYellow, lightYellow, "UserCmd 07 - "},
        {1, "", "", QString(), false, true, true, 0, 0, 0, false, white, white, white, "Kein Befehl"},
        {2, "", "", QString(), false, false, false, 0, 8, 0, true, white, lightYellow, white,
         "UserCmd 08 - Rollo"},
        {3, "Rollo", "0D 0A", QStringLiteral("\r\n"), false, false, false, 0, 0, 0, false, white, white,
         white, "Kein Befehl"},
    };
    // The description is trimmed for display, the zero of 4C6900 shows as a bar, and 0d0a shows in
    // upper case. A list with a non-zero choice turns light yellow. The follow-up wait is enabled
    // only when a follow-up is set, and the EXT box is disabled even when it is checked.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(info(c.row)->text(), QString::fromUtf8(c.info));
        EXPECT_EQ(hex(c.row)->text(), QString::fromUtf8(c.hex));
        EXPECT_EQ(ascii(c.row)->text(), c.ascii);
        EXPECT_EQ(rs232(c.row)->isChecked(), c.rs232);
        EXPECT_EQ(lan(c.row)->isChecked(), c.lan);
        EXPECT_EQ(ext(c.row)->isChecked(), c.ext);
        EXPECT_FALSE(ext(c.row)->isEnabled());
        EXPECT_EQ(waitList(c.row)->currentIndex(), c.wait);
        EXPECT_EQ(nextList(c.row)->currentIndex(), c.next);
        EXPECT_EQ(nextWaitList(c.row)->currentIndex(), c.nextWait);
        EXPECT_EQ(nextWaitList(c.row)->isEnabled(), c.nextWaitEnabled);
        EXPECT_EQ(listColour(*waitList(c.row)), c.waitColour);
        EXPECT_EQ(listColour(*nextList(c.row)), c.nextColour);
        EXPECT_EQ(listColour(*nextWaitList(c.row)), c.nextWaitColour);
        EXPECT_EQ(nextList(c.row)->currentText(), QString::fromUtf8(c.nextShown));
    }
    // Showing changed nothing: the follow-up wait of command 6 stays although its list shows none.
    EXPECT_EQ(knx().UserCmdNextDelay[5], 4);
    EXPECT_EQ(knx().UserCmdHex[7].value().trimmed(), QStringLiteral("0d0a"));
    screenshot(QStringLiteral("usercmd-page1"));
}

// Cases run in order, so the follow-up case on row 1 also checks that the wait picked just before
// it is kept. " Tor " is stored as "Tor" padded with blanks to 64 characters.
TEST_F(UserCmdFixture, rowChanges_reachTheRecordAtOnce) {
    knx().UserCmdTimer[1] = 2;
    knx().UserCmdNext[1] = 5;
    knx().UserCmdNextDelay[1] = 6;
    open();
    const struct {
        const char *name;
        std::function<void(UserCmdFixture &)> change;
        std::function<bool()> stored;
    } cases[] = {
        {"wait picked", [](UserCmdFixture &f) { pick(*f.waitList(0), 9); },
         [] { return knx().UserCmdTimer[0] == 9; }},
        {"LAN toggled", [](UserCmdFixture &f) { QTest::mouseClick(f.lan(2), Qt::LeftButton); },
         [] { return knx().UserCmdOutLAN[2] == project::FlagTrue; }},
        {"RS232 toggled twice",
         [](UserCmdFixture &f) {
             QTest::mouseClick(f.rs232(3), Qt::LeftButton);
             QTest::mouseClick(f.rs232(3), Qt::LeftButton);
         },
         [] { return knx().UserCmdOutRS232[3] == project::FlagFalse; }},
        {"follow-up wait picked", [](UserCmdFixture &f) { pick(*f.nextWaitList(1), 1); },
         [] { return knx().UserCmdNextDelay[1] == 1 && knx().UserCmdNext[1] == 5; }},
        {"follow-up picked keeps its wait", [](UserCmdFixture &f) { pick(*f.nextList(1), 40); },
         [] { return knx().UserCmdNext[1] == 40 && knx().UserCmdNextDelay[1] == 1; }},
        {"description typed", [](UserCmdFixture &f) { QTest::keyClicks(f.info(2), QStringLiteral(" Tor ")); },
         [] { return knx().UserCmdInfo[2].value() == QStringLiteral("Tor").leftJustified(64); }},
    };
    for (const auto &c : cases) {
        c.change(*this);
        EXPECT_TRUE(c.stored()) << c.name;
    }
    EXPECT_EQ(listColour(*nextList(1)), lightYellow);
    EXPECT_TRUE(nextWaitList(1)->isEnabled());

    window().close();
    EXPECT_EQ(knx().UserCmdTimer[0], 9) << "closing keeps the changes";
}

// Choosing no follow-up resets its wait to none in both the list and the record, and disables the
// wait list.
TEST_F(UserCmdFixture, noFollowUpPicked_clearsAndLocksItsWait) {
    knx().UserCmdNext[0] = 3;
    knx().UserCmdNextDelay[0] = 5;
    open();
    pick(*nextList(0), 0);

    EXPECT_EQ(nextWaitList(0)->currentText(), QStringLiteral("Keine Wartezeit"));
    EXPECT_FALSE(nextWaitList(0)->isEnabled());
    EXPECT_EQ(listColour(*nextList(0)), white);
    EXPECT_EQ(listColour(*nextWaitList(0)), white);
    EXPECT_EQ(knx().UserCmdNext[0], 0);
    EXPECT_EQ(knx().UserCmdNextDelay[0], 0);
}

// A stored value with no list entry shows as entry 0 on white. It is written back only when the
// user picks in that same list.
TEST_F(UserCmdFixture, storedValuesOutsideTheLists_showAsNoneAndStayUntilAnEntryIsPicked) {
    const struct {
        const char *name;
        quint8 timer, next, delay;
        std::function<QComboBox *(UserCmdFixture &)> list;
        std::function<quint8()> stored;
    } cases[] = {
        {"wait 10", 10, 1, 0, [](UserCmdFixture &f) { return f.waitList(0); },
         [] { return knx().UserCmdTimer[0]; }},
        {"wait 255", 255, 1, 0, [](UserCmdFixture &f) { return f.waitList(0); },
         [] { return knx().UserCmdTimer[0]; }},
        {"follow-up 41", 0, 41, 0, [](UserCmdFixture &f) { return f.nextList(0); },
         [] { return knx().UserCmdNext[0]; }},
        {"follow-up wait 12", 0, 2, 12, [](UserCmdFixture &f) { return f.nextWaitList(0); },
         [] { return knx().UserCmdNextDelay[0]; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        project::ProjectData.KnxSettings = {};
        knx().UserCmdTimer[0] = c.timer;
        knx().UserCmdNext[0] = c.next;
        knx().UserCmdNextDelay[0] = c.delay;
        // The value is taken before opening, so it can be compared after the other changes have
        // stored the row.
        const quint8 outside = c.stored();
        open();
        QComboBox &list = *c.list(*this);
        EXPECT_EQ(list.currentIndex(), 0);
        EXPECT_EQ(listColour(list), white);

        // Other changes of the row store the row, but not over the value the list could not show.
        QTest::keyClicks(info(0), QStringLiteral("x"));
        QTest::mouseClick(lan(0), Qt::LeftButton);
        EXPECT_EQ(c.stored(), outside);
        EXPECT_EQ(knx().UserCmdOutLAN[0], project::FlagTrue);

        pick(list, 0);
        EXPECT_EQ(c.stored(), 0) << "picking none takes it over";
        pick(list, 1);
        EXPECT_EQ(c.stored(), 1);
    }
}

// The follow-up lists are refilled only when the description box loses the focus. Row 0 of page 1
// is command 5, whose entry stays empty while the user types.
TEST_F(UserCmdFixture, changedDescription_showsInEveryFollowUpListWhenLeft) {
    open();
    showPage(1);
    info(0)->setFocus();
    QTest::keyClicks(info(0), QStringLiteral("Licht"));
    EXPECT_EQ(nextList(2)->itemText(5), QStringLiteral("UserCmd 05 - ")) << "not before the box is left";

    ascii(0)->setFocus();
    for (int r = 0; r < frmUserCmd::RowCount; ++r)
        EXPECT_EQ(nextList(r)->itemText(5), QStringLiteral("UserCmd 05 - Licht")) << r;
}

// A row's description goes into the record whenever anything of its row changes. One the user did not edit
// stays byte for byte as the record held it (a no-break space or a TAB at an end, leading blanks, a field
// never written); one the user changed loses the blanks at its ends and nothing else.
TEST_F(UserCmdFixture, descriptionNotEdited_staysByteForByte_andAnEditedOneLosesOnlyItsBlanks) {
    const QString nbsp(QChar(0xA0));
    knx().UserCmdInfo[0] = nbsp + QStringLiteral("Licht\t");
    knx().UserCmdInfo[1] = QStringLiteral("  Tor");
    knx().UserCmdInfo[2] = project::FixedText<64>(); // never written: NULs
    const project::KnxSettingsRecord before = knx();
    open();
    // Two clicks on RS232 store the row with its flag unchanged, and this also rewrites the
    // description.
    for (int r : {0, 1, 2}) {
        QTest::mouseClick(rs232(r), Qt::LeftButton);
        QTest::mouseClick(rs232(r), Qt::LeftButton);
    }
    info(0)->setFocus();
    QTest::keyClick(info(0), Qt::Key_End);
    for (int k : {0, 1, 2})
        EXPECT_EQ(knx().UserCmdInfo[size_t(k)], before.UserCmdInfo[size_t(k)]) << "command " << k + 1;

    // The text is set and then edited with End, so it counts as changed. Only ASCII blanks go from
    // its ends; the no-break space and the TAB stay.
    info(3)->setText(QStringLiteral("  ") + nbsp + QStringLiteral("T\u00fcr\t "));
    QTest::keyClick(info(3), Qt::Key_End);
    EXPECT_EQ(knx().UserCmdInfo[3].value(), (nbsp + QStringLiteral("T\u00fcr\t")).leftJustified(64));
}

// Destroying the window hides it, which takes the focus from the box that has it. The box's handlers must
// not run then: the window's own part is gone (the sanitizer build reports such a call).
TEST_F(UserCmdFixture, destroyedWhileABoxHasTheFocus_runsNoneOfItsHandlers) {
    const std::function<EntryBox *(int)> boxes[] = {[this](int r) { return info(r); },
                                                    [this](int r) { return ascii(r); },
                                                    [this](int r) { return hex(r); }};
    knx().UserCmdHex[0] = QStringLiteral("410042");
    // A fresh window is opened for each kind of box.
    for (const auto &box : boxes) {
        open();
        box(0)->setFocus();
        ASSERT_TRUE(box(0)->hasFocus());
        destroyWindow();
        // An unchanged record and no message box show that no handler ran: an ASCII rebuild would
        // have turned the 00 byte into 7C and shown the warning.
        EXPECT_EQ(knx().UserCmdHex[0], QStringLiteral("410042"));
        EXPECT_TRUE(harness::boxes().shown().isEmpty());
    }
}

// The warning bar shows for a row with bytes but neither RS232 nor LAN on, and it follows the
// output boxes as soon as they are toggled.
TEST_F(UserCmdFixture, warningBar_showsForBytesWithoutAnOutput) {
    const struct {
        const char *name;
        const char *hex;
        bool rs232, lan;
        bool warned;
    } cases[] = {
        {"bytes, no output", "4142", false, false, true},
        {"bytes on RS232", "4142", true, false, false},
        {"bytes on LAN", "4142", false, true, false},
        {"no bytes", "", false, false, false},
    };
    for (int i = 0; i < 4; ++i) {
        knx().UserCmdHex[i] = QString::fromLatin1(cases[i].hex);
        knx().UserCmdOutRS232[i] = cases[i].rs232 ? project::FlagTrue : project::FlagFalse;
        knx().UserCmdOutLAN[i] = cases[i].lan ? project::FlagTrue : project::FlagFalse;
    }
    open();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(warnBar(i)->isVisible(), cases[i].warned) << cases[i].name;

    QTest::mouseClick(lan(0), Qt::LeftButton);
    EXPECT_FALSE(warnBar(0)->isVisible()) << "an output chosen";
    QTest::mouseClick(rs232(1), Qt::LeftButton);
    EXPECT_TRUE(warnBar(1)->isVisible()) << "the output taken away";
}

// Without a port the transfer button is disabled, its label takes the palette's disabled text
// colour, and the second image shows instead of the first.
TEST_F(UserCmdFixture, withoutAPort_theTransferIsNotOffered) {
    open();
    const auto *button = control<QWidget>("cmdRefreshQLVUsercmd");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(control<QLabel>("lblRefreshQLVUsercmd")->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_FALSE(control<QLabel>("imgRefreshQLVUsercmd")->isVisible());
    EXPECT_TRUE(control<QLabel>("imgRefreshQLVUsercmd2")->isVisible());
    EXPECT_FALSE(control<QWidget>("PBRefreshQLVUsercmd")->isVisible());
}

// Twelve stops cover the first row and the start of the second. Widgets that take no Tab focus, or
// that are disabled, are skipped, so only the row's reachable controls appear in the walk.
TEST_F(UserCmdFixture, tabOrder_walksEachRowThenThePagingAndTheButtons) {
    open();
    QStringList walked;
    QWidget *widget = info(0);
    for (int i = 0; i < 12; ++i) {
        walked << widget->objectName() + QStringLiteral("(%1)").arg(widget->property("index").toInt());
        widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled())
            widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(walked,
              (QStringList{"txtInfo(0)", "txtUserASC(0)", "txtUserHEX(0)", "cmdAscHex(0)",
                           "cboWaitNextUsrCmd(0)", "cboNextUsrCmd(0)", "chkOutRS232(0)", "chkOutLAN(0)",
                           "txtInfo(1)", "txtUserASC(1)", "txtUserHEX(1)", "cmdAscHex(1)"}));
}
