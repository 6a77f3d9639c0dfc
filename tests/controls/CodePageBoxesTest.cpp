#include "TextBoxFixture.h"

#include "controls/CodePageBoxes.h"
#include "controls/EntryBox.h"
#include "harness/PrintQt.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A text box made today or tomorrow, of whatever kind and in whatever way, holds no character the
// controller's code page cannot hold: the check comes with the application (as the program and the tests
// set it up), not with the box.
namespace {

const QString omega = QStringLiteral("\u03A9");
const QString omegaRefused = QStringLiteral(
    "Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; die Eingabe wurde nicht \u00FCbernommen.");

QString textOf(QWidget &box) {
    if (auto *line = qobject_cast<QLineEdit *>(&box))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(&box))
        return plain->toPlainText();
    return qobject_cast<QTextEdit *>(&box)->toPlainText();
}

void type(QWidget &box, const QString &text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(character), {});
}

void setByTool(QWidget &box, const QString &text) {
    QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(&box);
    tool->editableTextInterface()->insertText(tool->textInterface()->characterCount(), text);
}

class CodePageBoxesTest : public TextBoxFixture {};

} // namespace

TEST_F(CodePageBoxesTest, everyKindOfTextBoxMadeAnyWay_refusesWhatTheCodePageCannotHold) {
    const struct {
        const char *what;
        std::function<QWidget *()> make;
    } cases[] = {
        {"a line box", [this] { return static_cast<QWidget *>(add(new QLineEdit)); }},
        {"an entry box", [this] { return static_cast<QWidget *>(add(new EntryBox)); }},
        {"a multi-line box", [this] { return static_cast<QWidget *>(add(new QPlainTextEdit)); }},
        {"a rich text box", [this] { return static_cast<QWidget *>(add(new QTextEdit)); }},
        {"the edit field of an editable list",
         [this] {
             auto *list = add(new QComboBox);
             list->setEditable(true);
             QApplication::processEvents();
             return static_cast<QWidget *>(list->lineEdit());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *box = c.make();
        type(*box, QStringLiteral("A") + omega + QStringLiteral("B\u20AC"));
        EXPECT_EQ(textOf(*box), QStringLiteral("AB\u20AC"));
        EXPECT_EQ(messages(), QStringList{omegaRefused});
        setByTool(*box, omega);
        EXPECT_EQ(textOf(*box), QStringLiteral("AB\u20AC"));
        EXPECT_EQ(messages(), QStringList{omegaRefused});
        QApplication::clipboard()->setText(QStringLiteral("\u00E4"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textOf(*box), QStringLiteral("AB\u20AC\u00E4"));
        EXPECT_EQ(messages(), QStringList());
    }
}

// A disabled box takes no input: what a tool sets on it goes back without a word.
TEST_F(CodePageBoxesTest, disabledBox_putsBackWithoutAWord) {
    auto *box = add(new QLineEdit(QStringLiteral("Name")));
    box->setEnabled(false);
    setByTool(*box, omega);
    EXPECT_EQ(box->text(), QStringLiteral("Name"));
    EXPECT_EQ(messages(), QStringList());
}

// A box keeps the rules of its own validator; the code page comes first.
TEST_F(CodePageBoxesTest, boxWithAValidatorOfItsOwn_keepsIt) {
    auto *box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^0-9]*")), box));
    add(box);
    type(*box, QStringLiteral("a1") + omega + QStringLiteral("b"));
    EXPECT_EQ(box->text(), QStringLiteral("ab"));
    EXPECT_EQ(messages(), QStringList{omegaRefused});
}

// A text the program shows is shown as it is; only what comes in is checked.
TEST_F(CodePageBoxesTest, textTheProgramShows_staysAsGiven) {
    auto *box = add(new QLineEdit);
    controls::showProgramText(*box, QStringLiteral("NO") + omega);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), QStringLiteral("NO") + omega);
    EXPECT_EQ(messages(), QStringList());
    box->clear();
    setByTool(*box, QStringLiteral("NO") + omega);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(messages(), QStringList{omegaRefused});
}
