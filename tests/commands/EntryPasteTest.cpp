#include "UserCmdFixture.h"
#include "controls/EntryBoxMenu.h"
#include "harness/EditingKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

namespace {

// As the record reads it: bytes never written (NULs) are as empty as blanks, and stay so while unedited.
QString storedHex(int k) {
    return UserCmdFixture::knx().UserCmdHex[k].withoutPadding();
}

// As the record reads it: a description never written (NULs) is as empty as one of blanks.
QString storedInfo(int k) {
    return UserCmdFixture::knx().UserCmdInfo[k].withoutPadding();
}

// Text as an input method delivers it: committed at once, without a key press or release of the box.
void commitThroughInputMethod(QWidget *box, const QString &text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

enum class Way { CtrlV, ShiftInsert, Menu, InputMethod };

const char *nameOf(Way way) {
    switch (way) {
    case Way::CtrlV:
        return "Ctrl+V";
    case Way::ShiftInsert:
        return "Shift+Insert";
    case Way::Menu:
        return "the box's menu";
    default:
        return "an input method";
    }
}

} // namespace

// A paste lands at the caret and passes the box's filter and typing limit, whichever way it comes; an
// input method's text is typed text and passes the same way.
TEST_F(UserCmdFixture, pasting_landsAtTheCaretThroughTheBoxFilter) {
    const QString x27 = QStringLiteral("x").repeated(27);
    const struct {
        const char *name;
        const char *boxName;
        QString typed;
        int caret;
        QString clipboard;
        QString shown;
        int caretAfter;
        QString hexAfter;
        QString infoAfter;
    } cases[] = {
        {"HEX: 11 after the AA of AABBCC typed without blanks", "txtUserHEX", QStringLiteral("AABBCC"), 2,
         QStringLiteral("11"), QStringLiteral("AA11BBCC"), 4, QStringLiteral("AA11BBCC"), QString()},
        {"HEX: a pair with noise around it between two", "txtUserHEX", QStringLiteral("41 43"), 3,
         QStringLiteral("zz4b, "), QStringLiteral("41 4B 43"), 6, QStringLiteral("414B43"), QString()},
        {"HEX: lines of pairs", "txtUserHEX", QString(), 0, QStringLiteral("41\r\n42\t"),
         QStringLiteral("4142"), 4, QStringLiteral("4142"), QString()},
        {"ASCII: XY after the A of AC", "txtUserASC", QStringLiteral("AC"), 1, QStringLiteral("XY"),
         QStringLiteral("AXYC"), 3, QStringLiteral("41585943"), QString()},
        {"ASCII: up to the typing limit", "txtUserASC", x27, 27, QStringLiteral("AB"), x27 + QLatin1Char('A'),
         28, QStringLiteral("78").repeated(27) + QStringLiteral("41"), QString()},
        {"description", "txtInfo", QStringLiteral("Licht "), 6, QStringLiteral("Flur\n"),
         QStringLiteral("Licht Flur"), 10, QString(), QStringLiteral("Licht Flur")},
    };
    for (Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::InputMethod}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " through " + nameOf(way));
            project::ProjectData.KnxSettings = {};
            open();
            EntryBox *box = control<EntryBox>(c.boxName, 0);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, c.typed);
            box->setCursorPosition(c.caret);
            QApplication::clipboard()->setText(c.clipboard);
            switch (way) {
            case Way::CtrlV:
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                break;
            case Way::ShiftInsert:
                QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Way::Menu:
                pasteFromBoxMenu(box);
                break;
            case Way::InputMethod:
                commitThroughInputMethod(box, c.clipboard);
                break;
            }
            EXPECT_EQ(box->text(), c.shown);
            EXPECT_EQ(box->cursorPosition(), c.caretAfter);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(storedHex(0), c.hexAfter);
            EXPECT_EQ(storedInfo(0), c.infoAfter);
            EXPECT_EQ(rs232(0)->isChecked(), !c.hexAfter.isEmpty()) << "bytes entered switch RS232 on";
        }
    }
}

TEST_F(UserCmdFixture, pastingOnlyWhatTheBoxDrops_changesNothing) {
    knx().UserCmdHex[0] = QStringLiteral("4142");
    open();
    QTest::mouseClick(hex(0), Qt::LeftButton);
    hex(0)->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    pasteFromBoxMenu(hex(0));
    EXPECT_EQ(hex(0)->text(), QStringLiteral("41 42")) << "the selection stays";
    EXPECT_EQ(storedHex(0), QStringLiteral("4142"));
}

// The first click on an output switch toggles it, whatever the box the click leaves did before.
TEST_F(UserCmdFixture, clickOnAnOutputSwitch_togglesItWhateverTheBoxBeforeDid) {
    const struct {
        const char *name;
        const char *boxName;
        std::function<void(EntryBox *)> edit;
    } cases[] = {
        {"keys typed into the ASCII box", "txtUserASC",
         [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("AB")); }},
        {"an input method's text in the ASCII box", "txtUserASC",
         [](EntryBox *box) { commitThroughInputMethod(box, QStringLiteral("AB")); }},
        {"a paste from the ASCII box's menu", "txtUserASC",
         [](EntryBox *box) {
             QApplication::clipboard()->setText(QStringLiteral("AB"));
             pasteFromBoxMenu(box);
         }},
        {"keys typed into the HEX box", "txtUserHEX",
         [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("41 4")); }},
        {"keys typed into the description", "txtInfo",
         [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("Licht")); }},
    };
    for (int r = 0; r < frmUserCmd::RowCount; ++r) {
        for (const auto &c : cases) {
            for (const bool lanSwitch : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (lanSwitch ? ", then LAN" : ", then RS232") + " in row " +
                             std::to_string(r + 1));
                project::ProjectData.KnxSettings = {};
                open();
                EntryBox *box = control<EntryBox>(c.boxName, r);
                QTest::mouseClick(box, Qt::LeftButton);
                c.edit(box);
                PictureToggle *toggle = lanSwitch ? lan(r) : rs232(r);
                const bool before = toggle->isChecked();
                QTest::mouseClick(toggle, Qt::LeftButton);
                EXPECT_EQ(toggle->isChecked(), !before);
                EXPECT_EQ(QApplication::focusWidget(), toggle);
                const project::Flag stored = lanSwitch ? knx().UserCmdOutLAN[r] : knx().UserCmdOutRS232[r];
                EXPECT_EQ(stored, before ? project::FlagFalse : project::FlagTrue);
            }
        }
    }
}

// The box's filter judges typed characters only: the editing keys work in every box of a row, and what
// they change reaches the record as a typed change does.
TEST_F(UserCmdFixture, editingKeys_workInEveryBoxAndReachTheRecord) {
    knx().UserCmdInfo[0] = QStringLiteral("Licht");
    knx().UserCmdHex[0] = QStringLiteral("4142");
    open();
    for (EntryBox *box : {info(0), ascii(0), hex(0)})
        EXPECT_TRUE(harness::editingKeysWork(*box));

    hex(0)->setFocus();
    QTest::keySequence(hex(0), QKeySequence::SelectAll);
    QTest::keySequence(hex(0), QKeySequence::Cut);
    EXPECT_EQ(storedHex(0), QString());
    EXPECT_EQ(ascii(0)->text(), QString());
    QTest::keySequence(hex(0), QKeySequence::Undo);
    EXPECT_EQ(storedHex(0), QStringLiteral("4142"));
    EXPECT_EQ(ascii(0)->text(), QStringLiteral("AB"));
    EXPECT_EQ(storedInfo(0), QStringLiteral("Licht"));
}

// Escape belongs to the window, whichever box has the focus: it closes the editor.
TEST_F(UserCmdFixture, escapeInABox_closesTheEditor) {
    for (const char *boxName : {"txtInfo", "txtUserASC", "txtUserHEX"}) {
        SCOPED_TRACE(boxName);
        open();
        EntryBox *box = control<EntryBox>(boxName, 1);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(window().isVisible());
    }
}
