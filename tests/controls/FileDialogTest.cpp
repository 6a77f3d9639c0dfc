/*
 * Tests how the program asks for a file. fileDialogRequest turns a caller's prefix, NUL-separated
 * filter, extension and initial file into a title, name filters and a default suffix.
 * ShowFileDialog passes that request to a live ScriptedFileDialogs, which records it and returns
 * queued answers, and otherwise runs Qt's dialog. The RealDialog fixture builds the dialog with
 * QtFileDialogs::makeDialog and drives it with keys and timers. Titles and filter names are German
 * texts, so each test loads them first.
 */
#include "controls/CtlDlgSndModul.h"
#include "controls/QtFileDialogs.h"
#include "controls/ScriptedFileDialogs.h"

#include "harness/Harness.h"
#include "text/LanguageText.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using CtlDlgSndModul::fileDialogRequest;

namespace {

// Callers' filters separate descriptions and patterns with this NUL character.
const QChar nul(u'\0');

// A NUL follows every part, so {"A (*.a)", "*.a"} becomes "A (*.a)", NUL, "*.a", NUL, the form
// callers pass.
QString pairs(std::initializer_list<const char *> parts) {
    QString filter;
    for (const char *part : parts)
        filter += QString::fromUtf8(part) + nul;
    return filter;
}

// The dialog's words are German texts of the text table, in place once the program's first window has
// loaded.
void germanTextsInPlace() {
    modLanguage::SetDefaultMessages(true);
}

void touch(const QString &path) {
    QFile file(path);
    // An ASSERT in a void helper leaves only touch; the file is created empty and closed when it
    // goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FileDialogRequest, theProgramsCallersGetTheirTitlesFiltersAndSuffixes) {
    germanTextsInPlace();
    const QString settings = QStringLiteral("QLV Einstellungen");
    const QString projectFilter = settings + QStringLiteral(" (*.qlv)") + nul + QStringLiteral("*.qlv") + nul;
    struct Case {
        const char *name;
        int save;
        QString prefix;
        QString filter;
        QString extension;
        QString title;
        QStringList filters;
        QString suffix;
    };
    // Titles are the prefix, " - " and the German verb for the dialog kind; only save dialogs get
    // a default suffix, the extension without "*.", so the load cases expect an empty one.
    const Case cases[] = {
        {"overview text file",
         1,
         "Textfile",
         pairs({"Textfile (*.txt)", "*.txt"}),
         "*.txt",
         "Textfile - Speichern unter",
         {"Textfile (*.txt)"},
         "txt"},
        {"load project",
         0,
         settings,
         projectFilter,
         "*.qlv",
         "QLV Einstellungen - Öffnen",
         {"QLV Einstellungen (*.qlv)"},
         ""},
        {"save project",
         1,
         settings,
         projectFilter,
         "*.qlv",
         "QLV Einstellungen - Speichern unter",
         {"QLV Einstellungen (*.qlv)"},
         "qlv"},
        {"export IR codes",
         1,
         "IRCode",
         pairs({"InfraredCode File(*.irc)", "*.irc"}),
         "*.irc",
         "IRCode - Speichern unter",
         {"InfraredCode File(*.irc)"},
         "irc"},
        {"import IR codes",
         0,
         "IRCode",
         pairs({"InfraredCode File(*.irc)", "*.irc"}),
         "*.irc",
         "IRCode - Öffnen",
         {"InfraredCode File(*.irc)"},
         ""},
    };
    for (const Case &c : cases) {
        const auto request = fileDialogRequest(nullptr, c.save, c.prefix, c.filter, c.extension, {});
        EXPECT_EQ(request.save, c.save != 0) << c.name;
        EXPECT_EQ(request.title, c.title) << c.name;
        EXPECT_EQ(request.nameFilters, c.filters) << c.name;
        EXPECT_EQ(request.defaultSuffix, c.suffix) << c.name;
        EXPECT_TRUE(request.initialFile.isEmpty()) << c.name;
    }
}

TEST(FileDialogRequest, unusualArguments) {
    germanTextsInPlace();
    struct Case {
        const char *name;
        QString filter;
        QString extension;
        QStringList filters;
        QString suffix;
    };
    // An empty or NUL-less filter falls back to the single all-files entry, and an empty or "*.*"
    // extension sets no suffix. A description with no parenthesised patterns gets them appended,
    // with the semicolons turned to spaces, and pairs keep their order.
    const Case cases[] = {
        {"empty filter offers all files", {}, "*.qlv", {"Alle Dateien (*.*)"}, "qlv"},
        {"empty extension sets none", pairs({"Text (*.txt)", "*.txt"}), {}, {"Text (*.txt)"}, ""},
        {"all-files extension sets none", pairs({"Text (*.txt)", "*.txt"}), "*.*", {"Text (*.txt)"}, ""},
        {"description without patterns gets them",
         pairs({"Listen", "*.txt;*.lst"}),
         "*.txt",
         {"Listen (*.txt *.lst)"},
         "txt"},
        {"several pairs keep their order",
         pairs({"A (*.a)", "*.a", "B (*.b)", "*.b"}),
         "*.b",
         {"A (*.a)", "B (*.b)"},
         "b"},
        {"text without pairs offers all files", QStringLiteral("kaputt"), "*.x", {"Alle Dateien (*.*)"}, "x"},
    };
    for (const Case &c : cases) {
        // save -1 is nonzero, so every case here asks for a save dialog.
        const auto request = fileDialogRequest(nullptr, -1, "Titel", c.filter, c.extension, "start.txt");
        EXPECT_TRUE(request.save) << c.name;
        EXPECT_EQ(request.nameFilters, c.filters) << c.name;
        EXPECT_EQ(request.defaultSuffix, c.suffix) << c.name;
        EXPECT_EQ(request.initialFile, QStringLiteral("start.txt")) << c.name;
    }
}

TEST(ShowFileDialog, returnsTheHandlersPathOrEmptyOnCancel) {
    germanTextsInPlace();
    ScriptedFileDialogs dialogs;
    QWidget owner;
    // Only one answer is queued: the first call returns it, and the second finds none and gets an
    // empty string, as on Cancel; both requests are still recorded with their owner and title.
    dialogs.answer(QStringLiteral("/tmp/projekt.qlv"));
    EXPECT_EQ(CtlDlgSndModul::ShowFileDialog(&owner, 1, "QLV Einstellungen", {}, "*.qlv", {}),
              QStringLiteral("/tmp/projekt.qlv"));
    EXPECT_EQ(CtlDlgSndModul::ShowFileDialog(&owner, 0, "IRCode", {}, "*.irc", {}), QString());
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[0].owner, &owner);
    EXPECT_EQ(dialogs.requests()[1].title, QStringLiteral("IRCode - Öffnen"));
}

// The real dialog, opened without blocking, in the test's scratch folder.
class RealDialog : public ::testing::Test {
protected:
    RealDialog() { germanTextsInPlace(); }

    // open() shows the dialog without a nested event loop, so the test keeps control and drives it
    // with keys; the scratch folder is set as the dialog's directory, so typed names resolve
    // there.
    std::unique_ptr<QFileDialog> open(int save, const QString &filter, const QString &extension,
                                      const QString &initialFile = {}) {
        auto dialog = QtFileDialogs::makeDialog(
            fileDialogRequest(nullptr, save, "Test", filter, extension, initialFile));
        dialog->setDirectory(harness::scratchFolder());
        dialog->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static void type(QFileDialog &dialog, const QString &name) {
        // fileNameEdit is the object name of the name field inside Qt's own widget dialog, so this
        // works only when the dialog is not native.
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Answers the next message box with the given button and remembers its text.
    void answerNextBox(QMessageBox::StandardButton button) {
        // The zero-delay timer fires once the event loop runs, which for a box opened during
        // type() is inside that box's own loop; if no modal box is active then, nothing is
        // answered and m_boxText stays empty.
        QTimer::singleShot(0, [this, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_boxText = box->text();
            // A box without the requested button is rejected instead, so the test does not wait on
            // it.
            box->button(button) ? box->button(button)->click() : box->reject();
        });
    }

    QString m_boxText;
};

TEST_F(RealDialog, nameWithoutExtension_getsTheDefaultOne) {
    const std::pair<const char *, const char *> cases[] = {{"*.qlv", "project.qlv"},
                                                           {"*.txt", "project.txt"}};
    for (auto [extension, expected] : cases) {
        const auto dialog = open(1, {}, extension);
        type(*dialog, "project");
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << extension;
        // The name typed without an extension gets the default suffix from the extension argument,
        // even though the filter is empty.
        EXPECT_EQ(dialog->selectedFiles().value(0), QDir(harness::scratchFolder()).filePath(expected));
    }
}

TEST_F(RealDialog, existingFileInSaveDialog_needsConfirmation) {
    touch(harness::scratchPath("alt.qlv"));
    const auto dialog = open(1, {}, "*.qlv");

    // The first try on the existing file is answered No, so a confirmation must have appeared and
    // the dialog stays open; the second is answered Yes and accepts.
    answerNextBox(QMessageBox::No);
    type(*dialog, "alt.qlv");
    EXPECT_FALSE(m_boxText.isEmpty());
    EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog open";

    answerNextBox(QMessageBox::Yes);
    type(*dialog, "alt.qlv");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles().value(0), harness::scratchPath("alt.qlv"));
}

TEST_F(RealDialog, missingFileInOpenDialog_isRefused) {
    const auto dialog = open(0, {}, "*.qlv");
    answerNextBox(QMessageBox::Ok);
    // An open dialog must not accept a name that is missing from the scratch folder; the Ok answer
    // closes any box Qt shows for it.
    type(*dialog, "gibtsnicht.qlv");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(RealDialog, missingFolderInSaveDialog_isRefusedWithTheProgramsOwnMessageBox) {
    const auto dialog = open(1, {}, "*.qlv");
    answerNextBox(QMessageBox::Ok); // a box of Qt's own would otherwise wait for a click
    type(*dialog, harness::scratchPath("fehlt/neu.qlv"));
    // The program's box is recorded by harness::boxes() rather than shown as a QMessageBox, so the
    // queued answer finds nothing. The recorded box holds the missing folder and the German lines
    // joined by CRLF, with the exclamation icon and the dialog's title.
    EXPECT_TRUE(m_boxText.isEmpty()) << m_boxText.toStdString();
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &box = harness::boxes().shown().first();
    EXPECT_EQ(box.text,
              harness::scratchPath("fehlt") +
                  QStringLiteral("\r\nDer Ordner existiert nicht.\r\nBitte überprüfen Sie den Pfad."));
    EXPECT_EQ(platform::iconOf(box.style), platform::vbExclamation);
    EXPECT_EQ(box.title, QStringLiteral("Test - Speichern unter"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(RealDialog, initialFileStandsInTheNameField) {
    const auto dialog = open(1, {}, "*.qlv", "vorgabe.qlv");
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("vorgabe.qlv"));
}

TEST_F(RealDialog, emptyFilter_offersTheSingleAllFilesEntry) {
    const auto dialog = open(0, {}, {});
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Alle Dateien (*.*)"});
    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Alle Dateien (*.*)"));
}

TEST_F(RealDialog, showFileDialogWithoutHandler_runsTheRealDialogAndReturnsItsPath) {
    QDir::setCurrent(harness::scratchFolder());
    touch(harness::scratchPath("codes.irc"));
    const auto choose = [](const char *name) {
        // With no ScriptedFileDialogs alive, ShowFileDialog runs Qt's dialog modally; this timer
        // fires inside that loop, points the dialog at the scratch folder, and types a name or,
        // for nullptr, cancels.
        QTimer::singleShot(0, [name] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(harness::scratchFolder());
            if (name)
                RealDialog::type(*dialog, name);
            else
                dialog->reject();
        });
    };
    const QString filter = pairs({"InfraredCode File(*.irc)", "*.irc"});
    // Saving "neu" gets the .irc suffix, opening the existing codes.irc returns its path, and
    // cancelling returns an empty string.
    choose("neu");
    EXPECT_EQ(CtlDlgSndModul::ShowFileDialog(nullptr, 1, "IRCode", filter, "*.irc", {}),
              harness::scratchPath("neu.irc"));
    choose("codes.irc");
    EXPECT_EQ(CtlDlgSndModul::ShowFileDialog(nullptr, 0, "IRCode", filter, "*.irc", {}),
              harness::scratchPath("codes.irc"));
    choose(nullptr);
    EXPECT_EQ(CtlDlgSndModul::ShowFileDialog(nullptr, 0, "IRCode", filter, "*.irc", {}), QString());
}

} // namespace
