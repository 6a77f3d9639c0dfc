#include "TextBoxes.h"
#include "WizardFixture.h"

#include "controls/CodePageBoxes.h"
#include "controls/ReadOnlyBox.h"
#include "harness/Harness.h"
#include "lifetime/WindowFlows.h"
#include "platform/Encoding.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileLayout.h"
#include "text/LanguageText.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <map>

// Every text box the user can reach, in the main window and in every window opened from it, found in the
// windows' widget trees as they are: a character the controller's code page cannot hold never stays in a
// box, whether typed, pasted or set by an accessibility tool; wherever it reaches a box the user can write
// into, a message names the refused character and its code, whatever the box's own filter would take of
// the code page; the saved project is as before. The code page's own characters stay as typed. Only the file
// dialog's boxes take every character: a file name is the file system's.
namespace {

using controls::inFileDialog;
using textboxes::describe;
using textboxes::textBoxesOf;
using windowflows::Flow;

const QString Refused[] = {QStringLiteral("\u03A9"), QStringLiteral("\U0001F600"), QStringLiteral("\u4E2D"),
                           QStringLiteral("\u0301"), QString(QChar(0x85))};
// "ä" last: a box that takes it takes every other one.
const QString Held[] = {QStringLiteral("\u20AC"), QString(QChar(0x81)), QString(QChar(0x9D)),
                        QStringLiteral("\u00E4")};

enum class Way { Typed, Pasted, SetByTool };
constexpr Way Ways[] = {Way::Typed, Way::Pasted, Way::SetByTool};

const char *nameOf(Way way) {
    switch (way) {
    case Way::Typed:
        return "typed";
    case Way::Pasted:
        return "pasted";
    case Way::SetByTool:
        return "set by an accessibility tool";
    }
    return "";
}

// A key types no control character.
bool comesThisWay(const QString &character, Way way) {
    return way != Way::Typed || QChar::isPrint(character.toUcs4().value(0));
}

QString textOf(const QWidget &box) {
    if (const auto *line = qobject_cast<const QLineEdit *>(&box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(&box))
        return plain->toPlainText();
    return qobject_cast<const QTextEdit *>(&box)->toPlainText();
}

bool toolWrites(QWidget &box) {
    QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(&box);
    return tool && tool->editableTextInterface();
}

void input(QWidget &box, Way way, const QString &character) {
    switch (way) {
    case Way::Typed: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(&box, &release);
        break;
    }
    case Way::Pasted: {
        QApplication::clipboard()->setText(character);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&box, &release);
        break;
    }
    case Way::SetByTool: {
        QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(tool, nullptr);
        // A box the user only reads offers a tool no way to write; one that offers it must refuse as typing
        // does.
        if (!tool->editableTextInterface()) {
            EXPECT_TRUE(readOnlyBox::isReadOnly(box)) << "an editable box a tool cannot write into";
            break;
        }
        tool->editableTextInterface()->insertText(tool->textInterface()->characterCount(), character);
        break;
    }
    }
}

// The messages shown while an input is served: the scripted boxes', and the real ones of a window that
// shows real boxes, which are answered as they come.
QStringList messagesOf(const std::function<void()> &serve) {
    harness::boxes().clear();
    QStringList real;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&real] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (box && box->isVisible() && !box->property("answered").toBool()) {
                box->setProperty("answered", true);
                real << box->text();
                QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
            }
        }
    });
    answer.start(5);
    serve();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    answer.stop();
    return harness::boxes().texts() + real;
}

QString refusalOf(const QString &character) {
    return QStringLiteral(
               "Das Zeichen %1 kann der QLV nicht speichern; die Eingabe wurde nicht \u00FCbernommen.")
        .arg(platform::namedCharacters({character}));
}

QByteArray savedProjectBody() {
    const QString path = harness::scratchPath(QStringLiteral("saved.qlv"));
    EXPECT_TRUE(modFile::SaveProject(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().mid(project::ProjectHeaderSize);
}

class TextBoxCodePage : public WizardFixture {
protected:
    void SetUp() override {
        modLanguage::SetDefaultMessages(true);
        ASSERT_TRUE(start());
    }

    // Visits every window the run opens: first the code page's characters go into every box every way, then,
    // with the project saved, the others; the project saved afterwards is the same.
    void checkEveryBox(const std::function<void(const windowflows::Visit &)> &run) {
        int windows = 0;
        run([&](QWidget &shown) {
            ++windows;
            takeHeld(shown);
        });
        ASSERT_GT(windows, 0) << "no window opened";
        const QByteArray before = savedProjectBody();
        run([&](QWidget &shown) { refuseOthers(shown); });
        EXPECT_EQ(savedProjectBody(), before) << "the saved project";
    }

private:
    void takeHeld(QWidget &shown) {
        for (QWidget *each : textBoxesOf(shown)) {
            QWidget &box = *each;
            for (Way way : Ways) {
                SCOPED_TRACE(describe(box).toStdString() + ", " + nameOf(way));
                std::map<QString, bool> took;
                for (const QString &character : Held) {
                    const QString before = textOf(box);
                    EXPECT_EQ(messagesOf([&] { input(box, way, character); }), QStringList());
                    const QString after = textOf(box);
                    took[character] = after != before;
                    if (took[character]) {
                        EXPECT_EQ(after, before + character) << "kept as it came";
                    }
                }
                // A box that takes "ä" this way takes every character of the code page that comes this way.
                const bool taken = took[Held[3]];
                for (const QString &character : Held)
                    if (taken && comesThisWay(character, way)) {
                        EXPECT_TRUE(took[character])
                            << "U+" << QString::number(character.at(0).unicode(), 16).toStdString();
                    }
            }
        }
    }

    void refuseOthers(QWidget &shown) {
        for (QWidget *each : textBoxesOf(shown)) {
            QWidget &box = *each;
            for (Way way : Ways)
                for (const QString &character : Refused) {
                    SCOPED_TRACE(describe(box).toStdString() + ", " + nameOf(way) + ", U+" +
                                 QString::number(character.toUcs4().value(0), 16).toStdString());
                    // Keys and the clipboard reach every box the user can write into, and a tool every box it
                    // is offered to write into.
                    const bool reaches = way == Way::SetByTool
                                             ? toolWrites(box)
                                             : !readOnlyBox::isReadOnly(box) && comesThisWay(character, way);
                    const QString before = textOf(box);
                    const QStringList shownMessages = messagesOf([&] { input(box, way, character); });
                    if (inFileDialog(box)) {
                        EXPECT_EQ(textOf(box), reaches ? before + character : before) << "a file name";
                        continue;
                    }
                    EXPECT_EQ(textOf(box), before);
                    // A disabled box takes no input and refuses without a word.
                    EXPECT_EQ(shownMessages,
                              reaches && box.isEnabled() ? QStringList{refusalOf(character)} : QStringList());
                }
        }
    }
};

class SecondaryWindowTextBoxes : public TextBoxCodePage, public ::testing::WithParamInterface<Flow> {};

} // namespace

TEST_F(TextBoxCodePage, everyBoxOfTheMainWindow_takesNoCharacterTheControllerCannotHold) {
    checkEveryBox([this](const windowflows::Visit &visit) { visit(window()); });
}

TEST_P(SecondaryWindowTextBoxes, everyBox_takesNoCharacterTheControllerCannotHold) {
    checkEveryBox([this](const windowflows::Visit &visit) {
        (void)windowflows::openAndClose(GetParam(), window(), harness::boxes(), visit);
    });
}

INSTANTIATE_TEST_SUITE_P(EverySecondaryWindow, SecondaryWindowTextBoxes,
                         ::testing::ValuesIn(windowflows::everySecondaryWindow()),
                         [](const ::testing::TestParamInfo<Flow> &flow) {
                             return std::string(flow.param.name);
                         });
