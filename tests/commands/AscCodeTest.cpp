/*
 * Drives the code table form through its list and buttons and checks what it leaves behind: the
 * shared AscCodeResult text and the clipboard. Each test gets a freshly shown table. SetUp first
 * puts "before" on the clipboard and a stale value in AscCodeResult, so a test can tell whether
 * the form touched either. Clicks go to the list's viewport at an item's centre, after scrolling
 * the item into view, as a user's click would. Buttons are found by control array name and index.
 */
#include "commands/frmAscCode.h"
#include "harness/PrintQt.h"
#include "harness/ReadOnlyLook.h"
#include "platform/ControlLookup.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AscCodeTable : public ::testing::Test {
protected:
    // Both outputs are seeded before the table is built, so an untouched value shows up as
    // "before" or as the stale text. The list is asserted here because every helper dereferences
    // it.
    void SetUp() override {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        AscCodeResult = QStringLiteral("from an earlier opening");
        table = std::make_unique<frmAscCode>();
        table->show();
        list = table->findChild<QListWidget *>(QStringLiteral("List1"));
        ASSERT_NE(list, nullptr);
    }

    // Scrolling comes first because an item outside the viewport has a rectangle that the click
    // would miss. The row index equals the code, as the first test checks through the UserRole
    // data.
    void click(int code) {
        QListWidgetItem *item = list->item(code);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Index 0 is Abbrechen, 1 is Kopieren and 2 is Ok, as the cases of the button test pair them.
    QPushButton *button(int index) {
        return qobject_cast<QPushButton *>(platform::findControl(*table, QStringLiteral("CmdHex"), index));
    }
    QString text(const char *name) { return table->findChild<QLineEdit *>(QLatin1String(name))->text(); }

    std::unique_ptr<frmAscCode> table;
    QListWidget *list = nullptr;
};

} // namespace

TEST_F(AscCodeTable, listsEveryCodeWithItsNameOrCharacter) {
    EXPECT_TRUE(AscCodeResult.isEmpty()) << "emptied when the table loads";
    // There is one entry per byte value. Codes below 0x10 show a single hex digit ("0 NUL"),
    // control codes show a short name, and the others show their character.
    ASSERT_EQ(list->count(), 256);
    const struct {
        int code;
        QString entry;
    } cases[] = {
        {0, QStringLiteral("0 NUL")},  {9, QStringLiteral("9 HT")},   {31, QStringLiteral("1F US")},
        {32, QStringLiteral("20  ")},  {65, QStringLiteral("41 A")},  {128, QStringLiteral("80 €")},
        {196, QStringLiteral("C4 Ä")}, {255, QStringLiteral("FF ÿ")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(list->item(c.code)->text(), c.entry) << c.code;
        EXPECT_EQ(list->item(c.code)->data(Qt::UserRole).toInt(), c.code);
    }
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Hex/ASCII-Zeichencodes"));
    EXPECT_EQ(modLanguage::FormTextControlsMissing(*table), QStringList());
    EXPECT_EQ(button(2)->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(button(2)->font().bold());
    // Only a picture for inspection; nothing is checked against it.
    table->grab().save(QStringLiteral("/tmp/tolvex-asccode.png"));
}

TEST_F(AscCodeTable, collectedCodes_showInReadOnlyBoxes) {
    // The read-only look is checked only once the window is really active, because activation does
    // not happen at once.
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
    for (const char *name : {"Text1", "Text2"})
        EXPECT_TRUE(harness::looksReadOnly(*table->findChild<QLineEdit *>(QLatin1String(name)))) << name;
}

// Each click adds two upper-case hex digits to Text1 (48 gives 30, 13 gives 0D) and the character
// itself to Text2. So 13 then 10 add a CR LF pair, and 255 adds ÿ.
TEST_F(AscCodeTable, clickedCodes_collectAsHexDigitsAndCharacters) {
    for (int code : {48, 65, 13, 10, 255, 48})
        click(code);
    EXPECT_EQ(text("Text1"), QStringLiteral("30410D0AFF30"));
    EXPECT_EQ(text("Text2"), QStringLiteral("0A\r\nÿ0"));
}

// The click adds 65. Down then Return adds 66. Down then Space, and then keypad Enter, each add
// 67. Up only moves the selection, so the last Return adds 65 again.
TEST_F(AscCodeTable, enterOrSpaceOnTheSelectedCode_addsItAsAClickDoes) {
    list->setFocus();
    click(65);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(text("Text1"), QStringLiteral("41424343"));
    EXPECT_EQ(text("Text2"), QStringLiteral("ABCC"));
    EXPECT_TRUE(table->isVisible()) << "Enter picks a code and does not close the table";

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(text("Text1"), QStringLiteral("4142434341"));
}

TEST_F(AscCodeTable, buttons_decideWhatTheCodesBecome) {
    const struct {
        const char *name;
        int button;
        const char *result;
        const char *clipboard;
    } cases[] = {
        {"Abbrechen", 0, "", "before"},
        {"Kopieren", 1, "", "300D"},
        {"Ok", 2, "300D", "before"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Calling SetUp again replaces the table and reseeds the clipboard and the result, so each
        // button starts from the same state.
        SetUp();
        click(48);
        click(13);
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        // Only Ok hands the digits over through AscCodeResult. Kopieren puts them on the clipboard
        // and leaves the result empty, and every button closes the table.
        EXPECT_EQ(AscCodeResult, QString::fromLatin1(c.result));
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
        EXPECT_FALSE(table->isVisible());
    }
}

// Closing by the window's close box acts like Abbrechen: the code collected by the click is
// dropped.
TEST_F(AscCodeTable, closeBox_leavesNoResult) {
    click(65);
    table->close();
    EXPECT_TRUE(AscCodeResult.isEmpty());
    EXPECT_FALSE(table->isVisible());
}
