#include "TextBoxFixture.h"

#include "controls/EntryBox.h"
#include "harness/PrintQt.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// What an assistive tool writes into a line box reaches the box as typed text does: the box reports it as
// the user's edit, so whatever takes the box's edits into the record takes it, and the box's filter, typing
// limit and check of the code page hold for it. The program's own filling of a box is no edit.
namespace {

const QString original = QStringLiteral("Wohnen");
const QString omegaRefused = QStringLiteral(
    "Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; die Eingabe wurde nicht \u00FCbernommen.");

QAccessibleInterface &toolOf(QWidget &box) {
    QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(&box);
    EXPECT_NE(tool, nullptr);
    return *tool;
}

// One call of a tool's, as a screen reader or dictation tool makes it.
struct ToolCall {
    const char *what;
    std::function<void(QAccessibleInterface &)> call;
    QString result;
};

const ToolCall toolCalls[] = {
    {"text inserted",
     [](QAccessibleInterface &tool) {
         tool.editableTextInterface()->insertText(3, QStringLiteral("\u20AC1"));
     },
     QStringLiteral("Woh\u20AC1nen")},
    {"text replaced",
     [](QAccessibleInterface &tool) {
         tool.editableTextInterface()->replaceText(0, 6, QStringLiteral("Zat\u20AC1"));
     },
     QStringLiteral("Zat\u20AC1")},
    {"text deleted", [](QAccessibleInterface &tool) { tool.editableTextInterface()->deleteText(1, 4); },
     QStringLiteral("Wen")},
    {"value set",
     [](QAccessibleInterface &tool) { tool.setText(QAccessible::Value, QStringLiteral("Zat\u20AC1")); },
     QStringLiteral("Zat\u20AC1")},
};

class LineBoxAccessibleTest : public TextBoxFixture {};

} // namespace

TEST_F(LineBoxAccessibleTest, whatAToolWrites_isTheUsersEditOfEveryKindOfLineBox) {
    const struct {
        const char *what;
        std::function<QLineEdit *()> make;
        // How a tool reaches the box: as its own element, or as the child of the list it edits for.
        std::function<QAccessibleInterface &(QLineEdit &)> reach;
    } kinds[] = {{"a line box", [this] { return add(new QLineEdit); },
                  [](QLineEdit & box) -> auto &{return toolOf(box);
}
}
, {"an entry box", [this] { return static_cast<QLineEdit *>(add(new EntryBox)); },
   [](QLineEdit &box) -> auto &{return toolOf(box);
}
}
, {"the edit field of an editable list",
   [this] {
       auto *list = add(new QComboBox);
       list->setEditable(true);
       return list->lineEdit();
   },
   [](QLineEdit &box) -> auto &{return *toolOf(*box.parentWidget()).child(1);
}
}
,
}
;
for (const auto &kind : kinds) {
    for (const ToolCall &c : toolCalls) {
        SCOPED_TRACE(std::string(kind.what) + ", " + c.what);
        QLineEdit *box = kind.make();
        box->setText(original);
        QSignalSpy edited(box, &QLineEdit::textEdited);
        c.call(kind.reach(*box));
        EXPECT_EQ(box->text(), c.result);
        ASSERT_EQ(edited.size(), 1) << "an edit the box never reported";
        EXPECT_EQ(edited.at(0).at(0).toString(), c.result);
        EXPECT_EQ(messages(), QStringList());
        // The program shows a text again: that is no edit of the user's.
        box->setText(original);
        EXPECT_EQ(edited.size(), 1);
        delete (box->parentWidget() == &window ? static_cast<QWidget *>(box) : box->parentWidget());
    }
}
}

// The entry boxes of the editors filter, limit and report what a tool writes as they do a paste.
TEST_F(LineBoxAccessibleTest, entryBox_filtersLimitsAndReportsAToolsTextAsTyped) {
    const struct {
        const char *what;
        QString shown;
        std::function<void(QAccessibleInterface &)> call;
        QString result;
    } cases[] = {
        {"digits filtered out", QStringLiteral("ab"),
         [](QAccessibleInterface &t) { t.editableTextInterface()->insertText(2, QStringLiteral("1c2d")); },
         QStringLiteral("abcd")},
        {"cut at the limit", QStringLiteral("abcd"),
         [](QAccessibleInterface &t) { t.editableTextInterface()->insertText(4, QStringLiteral("efgh")); },
         QStringLiteral("abcdef")},
        {"a full box replaced whole", QStringLiteral("abcdef"),
         [](QAccessibleInterface &t) { t.setText(QAccessible::Value, QStringLiteral("uvwxyz")); },
         QStringLiteral("uvwxyz")},
        {"a full box with two replaced by more", QStringLiteral("abcdef"),
         [](QAccessibleInterface &t) { t.editableTextInterface()->replaceText(1, 3, QStringLiteral("xyz")); },
         QStringLiteral("axydef")},
        {"text deleted", QStringLiteral("abcdef"),
         [](QAccessibleInterface &t) { t.editableTextInterface()->deleteText(0, 2); },
         QStringLiteral("cdef")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *box = add(new EntryBox);
        box->setKeyFilter([](int key) { return key >= '0' && key <= '9' ? 0 : key; });
        box->setTypingLimit(6);
        box->setText(c.shown);
        QSignalSpy withoutKey(box, &EntryBox::editedWithoutKey);
        c.call(toolOf(*box));
        EXPECT_EQ(box->text(), c.result);
        EXPECT_EQ(withoutKey.size(), 1);
        delete box;
    }
}

// A filter drops what it does not take without a word, but a character the code page cannot hold is named,
// however it comes and however full the box is.
TEST_F(LineBoxAccessibleTest, entryBoxFilter_leavesACharacterOutsideTheCodePageToBeNamed) {
    auto *box = add(new EntryBox);
    box->setKeyFilter([](int key) { return key < 128 ? key : 0; });
    box->setTypingLimit(6);
    box->setText(QStringLiteral("abcdef"));
    const std::function<void()> ways[] = {
        [box] { QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("\u03A9"), {}); },
        [box] { toolOf(*box).editableTextInterface()->insertText(6, QStringLiteral("\u03A9")); },
        [box] { toolOf(*box).setText(QAccessible::Value, QStringLiteral("x\u03A9")); },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        ways[way]();
        EXPECT_EQ(box->text(), QStringLiteral("abcdef"));
        EXPECT_EQ(messages(), QStringList{omegaRefused});
    }
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("\u00E4"), {});
    EXPECT_EQ(box->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(messages(), QStringList()) << "what the filter drops, it drops without a word";
}

// A box that takes nothing from the keyboard takes nothing from a tool either.
TEST_F(LineBoxAccessibleTest, disabledOrReadOnlyBox_takesNothingFromATool) {
    auto *box = add(new QLineEdit(original));
    QSignalSpy edited(box, &QLineEdit::textEdited);
    box->setEnabled(false);
    for (const ToolCall &c : toolCalls) {
        SCOPED_TRACE(c.what);
        c.call(toolOf(*box));
        EXPECT_EQ(box->text(), original);
    }
    box->setEnabled(true);
    box->setReadOnly(true);
    EXPECT_EQ(toolOf(*box).editableTextInterface(), nullptr) << "a read-only box offers no way to write";
    EXPECT_FALSE(toolOf(*box).state().editable);
    toolOf(*box).setText(QAccessible::Value, QStringLiteral("Zat"));
    EXPECT_EQ(box->text(), original);
    EXPECT_EQ(edited.size(), 0);
    EXPECT_EQ(messages(), QStringList());
}

// A screen reader learns that a masked box holds a password and how long it is, never a character of it.
TEST_F(LineBoxAccessibleTest, maskedBox_readsAsItsMaskAlone) {
    auto *box = add(new QLineEdit(QStringLiteral("Geheim42")));
    box->setEchoMode(QLineEdit::Password);
    QAccessibleInterface &tool = toolOf(*box);
    EXPECT_TRUE(tool.state().passwordEdit);
    EXPECT_EQ(tool.text(QAccessible::Value), QStringLiteral("********"));
    QAccessibleTextInterface &text = *tool.textInterface();
    EXPECT_EQ(text.text(0, 8), QString());
    int start = 0;
    int end = 0;
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        EXPECT_EQ(text.textAtOffset(2, boundary, &start, &end), QString());
        EXPECT_EQ(text.textBeforeOffset(2, boundary, &start, &end), QString());
        EXPECT_EQ(text.textAfterOffset(2, boundary, &start, &end), QString());
    }
    EXPECT_EQ(text.characterRect(2), QRect());
    // Written as typed, all the same.
    tool.setText(QAccessible::Value, QStringLiteral("Neu7"));
    EXPECT_EQ(box->text(), QStringLiteral("Neu7"));
}

// What a screen reader reads of a plain box: its words, where the caret is, and where a character stands.
TEST_F(LineBoxAccessibleTest, plainBox_readsAsItShows) {
    auto *box = add(new QLineEdit(QStringLiteral("Wohnen oben")));
    box->setCursorPosition(8);
    QAccessibleInterface &tool = toolOf(*box);
    EXPECT_EQ(tool.role(), QAccessible::EditableText);
    QAccessibleTextInterface &text = *tool.textInterface();
    int start = 0;
    int end = 0;
    EXPECT_EQ(text.textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("oben"));
    EXPECT_EQ(std::pair(start, end), std::pair(7, 11));
    for (int offset = 0; offset < 11; ++offset) {
        const QRect character = text.characterRect(offset);
        ASSERT_FALSE(character.isEmpty()) << offset;
        EXPECT_EQ(
            text.offsetAtPoint(QPoint(character.left() + character.width() / 4, character.center().y())),
            offset);
    }
    text.setSelection(0, 1, 4);
    EXPECT_EQ(box->selectedText(), QStringLiteral("ohn"));
    text.selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
}
