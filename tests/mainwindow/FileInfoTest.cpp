/*
 * Tests the file-description window: how it opens, which ways of leaving it store the text, what
 * the box refuses, and how the stored bytes relate to what was shown. Each test starts the program
 * through the fixture, sets the description in the project record, opens the window with the main
 * window's command and finds it again among the visible top-level windows. The later tests write
 * and read the raw field bytes directly, so they can check padding and lone line-break bytes
 * exactly.
 */
#include "WizardFixture.h"

#include "harness/Harness.h"

#include "mainwindow/frmFileInfo.h"
#include "project/ProjectRecord.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using project::ProjectData;

// Returns the first visible file-description window, or null when none shows; a hidden window that
// still exists is never returned.
frmFileInfo *openFileInfo() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *info = qobject_cast<frmFileInfo *>(window); info && info->isVisible())
            return info;
    return nullptr;
}

QPlainTextEdit *descriptionBox(frmFileInfo &info) {
    return info.findChild<QPlainTextEdit *>(QStringLiteral("txtDescription"));
}

void press(frmFileInfo &info, const char *button) {
    QTest::mouseClick(info.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

} // namespace

class FileInfoTest : public WizardFixture {
protected:
    // Asking for the window while it is already open gives back the same window, as the third test
    // expects.
    frmFileInfo *showFileInfo() {
        window().CmdFileInfo_Click();
        return openFileInfo();
    }

    // The window of a started program with an empty description, its box focused.
    frmFileInfo *showEmptyDescriptionFocused() {
        // EXPECT rather than ASSERT, so the helper can still return; callers then stop on a null
        // window.
        EXPECT_TRUE(start());
        ProjectData.FileDescription = QString();
        frmFileInfo *info = showFileInfo();
        if (info)
            descriptionBox(*info)->setFocus();
        return info;
    }
};

TEST_F(FileInfoTest, opensModelessWithTheDescriptionWithoutOuterBlanks) {
    // With language 0 the window shows the German texts this test expects.
    modLanguage::LanguageID = 0;
    ASSERT_TRUE(start());
    ProjectData.FileDescription = QStringLiteral("   Kino im Keller\r\nzweite Zeile  ");

    frmFileInfo *info = showFileInfo();

    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isModal());
    EXPECT_EQ(info->parentWidget(), nullptr);
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Dateibeschreibung"));
    // The outer blanks are gone and the stored CR LF shows as a single line break.
    EXPECT_EQ(descriptionBox(*info)->toPlainText(), QStringLiteral("Kino im Keller\nzweite Zeile"));
    EXPECT_EQ(descriptionBox(*info)->toolTip(), QStringLiteral("Beschreibung max. 1024 zeichen"));
    EXPECT_EQ(info->findChild<QGroupBox *>(QStringLiteral("FrameDescription"))->title(),
              QStringLiteral("Dateibeschreibung"));
    EXPECT_EQ(info->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->text(),
              QStringLiteral("Abbrechen"));
    EXPECT_TRUE(info->findChild<QPushButton *>(QStringLiteral("cmdOk"))->font().bold());
    EXPECT_TRUE(modLanguage::FormTextControlsMissing(*info).isEmpty());
}

TEST_F(FileInfoTest, okStoresTheTextCancelAndTheCloseBoxDoNot) {
    ASSERT_TRUE(start());
    const struct {
        const char *situation;
        std::function<void(frmFileInfo &)> leave;
        bool stored;
    } cases[] = {
        {"OK", [](frmFileInfo &info) { press(info, "cmdOk"); }, true},
        {"Abbrechen", [](frmFileInfo &info) { press(info, "cmdCancel"); }, false},
        {"close box", [](frmFileInfo &info) { info.close(); }, false},
    };
    for (const auto &c : cases) {
        // Each case starts from the same stored text, so only the case under test can change it.
        ProjectData.FileDescription = QStringLiteral("alt");
        frmFileInfo *info = showFileInfo();
        ASSERT_NE(info, nullptr) << c.situation;
        descriptionBox(*info)->setPlainText(QStringLiteral("  Saal 1\nSaal 2  "));

        c.leave(*info);
        QApplication::processEvents();

        EXPECT_EQ(openFileInfo(), nullptr) << c.situation;
        // The field holds exactly 1024 characters, blank-padded; only OK stores, trimmed and with
        // CR LF for the line break.
        EXPECT_EQ(ProjectData.FileDescription.value(),
                  (c.stored ? QStringLiteral("Saal 1\r\nSaal 2") : QStringLiteral("alt")).leftJustified(1024))
            << c.situation;
    }
}

TEST_F(FileInfoTest, shownAgainWhileOpen_keepsWhatWasTypedAndOkStoresIntoTheProjectInMemoryThen) {
    ASSERT_TRUE(start());
    ProjectData.FileDescription = QStringLiteral("erstes Projekt");
    frmFileInfo *info = showFileInfo();
    ASSERT_NE(info, nullptr);
    descriptionBox(*info)->setPlainText(QStringLiteral("getippt"));

    // Loading another description while the window is open does not refresh the box: the typed
    // text stays, and OK writes it over the newer record.
    ProjectData.FileDescription = QStringLiteral("geladenes Projekt");
    EXPECT_EQ(showFileInfo(), info);
    EXPECT_EQ(descriptionBox(*info)->toPlainText(), QStringLiteral("getippt"));

    press(*info, "cmdOk");
    EXPECT_EQ(ProjectData.FileDescription.withoutPadding(), QStringLiteral("getippt"));
}

// Typed or pasted, a character the code page cannot hold stays out of the description: a paste that holds
// one is not taken, a message names it, and the caret stays where the paste went.
TEST_F(FileInfoTest, boxRefusesCharactersTheCodePageCannotHoldAndOkStoresTheRest) {
    frmFileInfo *info = showEmptyDescriptionFocused();
    ASSERT_NE(info, nullptr);
    QPlainTextEdit *box = descriptionBox(*info);
    harness::boxes().clear();

    for (const QChar character : QStringLiteral("A\u03A9B"))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), {});
    QApplication::processEvents();
    QApplication::clipboard()->setText(QStringLiteral("\u20AC\n\u4E2D\U0001F600"));
    box->paste();
    QApplication::clipboard()->setText(QStringLiteral("\u00E4\n\u20AC"));
    box->paste();
    QApplication::processEvents();

    // The refused Ω and the whole first paste are missing, although its € alone would fit; the
    // caret sits after the five characters A, B, ä, line break and €.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("AB\u00E4\n\u20AC"));
    EXPECT_EQ(box->textCursor().position(), 5);
    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{QStringLiteral("Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; die Eingabe "
                                    "wurde nicht \u00FCbernommen."),
                     QStringLiteral("Die Zeichen \u4E2D (U+4E2D), \U0001F600 (U+1F600) kann der QLV nicht "
                                    "speichern; die Eingabe wurde nicht \u00FCbernommen.")}));
    press(*info, "cmdOk");
    const auto stored = ProjectData.FileDescription.bytes();
    // Each kept character takes one byte and the line break two.
    EXPECT_EQ(QByteArray(stored.data(), qsizetype(stored.size())),
              QByteArray("AB\xE4\r\n\x80").leftJustified(1024));
}

TEST_F(FileInfoTest, boxRefusesTextBeyondTheFieldAndALineBreakCountsTwice) {
    frmFileInfo *info = showEmptyDescriptionFocused();
    ASSERT_NE(info, nullptr);
    QPlainTextEdit *box = descriptionBox(*info);

    // 1020 characters leave room for four more, so of "bcdefg" only "bcde" is taken.
    box->setPlainText(QString(1020, QLatin1Char('a')));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("bcdefg"));
    EXPECT_EQ(box->toPlainText(), QString(1020, QLatin1Char('a')) + QStringLiteral("bcde"));

    box->setPlainText(QString(1020, QLatin1Char('a')));
    box->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("X\nYZ"));
    // Four bytes remain: X takes one, the line break two as CR LF, and Y one, so Z is dropped and
    // the stored field is exactly full.
    box->paste();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("X\nY") + QString(1020, QLatin1Char('a')))
        << "of the pasted text only what fits is taken, a line break as CR LF";

    press(*info, "cmdOk");
    EXPECT_EQ(ProjectData.FileDescription.value(),
              QStringLiteral("X\r\nY") + QString(1020, QLatin1Char('a')));
}

namespace {

// Copies the raw field, padding included, so comparisons see every byte.
QByteArray descriptionBytes() {
    const auto stored = ProjectData.FileDescription.bytes();
    return {stored.data(), qsizetype(stored.size())};
}

void putDescriptionBytes(const QByteArray &bytes) {
    // Pads with NULs rather than blanks, so a test can tell untouched padding from padding the
    // window wrote; leftJustified does not cut, so the bytes passed must be at most
    // MaxDescriptionLength long.
    const QByteArray field = bytes.leftJustified(frmFileInfo::MaxDescriptionLength, '\0');
    std::copy(field.begin(), field.end(), ProjectData.FileDescription.bytes().begin());
}

// The bytes up to the padding, and how the rest is padded.
std::string shown(const QByteArray &bytes) {
    // Strips trailing blanks and NULs together; the kind of padding is judged from the last byte
    // only, so "ab  " shows as "61 62 | padded with blanks".
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    return bytes.left(end).toHex(' ').toStdString() + " | padded with " +
           (end < bytes.size() ? (bytes.back() == ' ' ? "blanks" : "NULs") : "nothing");
}

// OK, and the window gone as the user sees it go.
void leaveWithOk(frmFileInfo &info) {
    press(info, "cmdOk");
    // Runs the deletions OK posted now, so the window is destroyed before the next case opens a
    // new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Opened and left with OK without an edit, the description goes back as it came, whatever the box made of
// it: the blanks and NULs around it, a no-break space, a lone CR or LF.
TEST_F(FileInfoTest, okWithoutAnEdit_storesTheDescriptionByteForByte) {
    ASSERT_TRUE(start());
    const QByteArray descriptions[] = {
        QByteArray("  Kino im Keller  "),
        QByteArray("Kino\xA0im\xA0Keller"),
        QByteArray("erste\rzweite\ndritte\r\nvierte"),
        QByteArray("\r\nleer davor\n\r"),
        QByteArray("Tab\tund\0NUL", 11),
        QByteArray(frmFileInfo::MaxDescriptionLength, 'x'),
    };
    for (const QByteArray &description : descriptions) {
        putDescriptionBytes(description);
        // Read back after writing, so the expected bytes include the NUL padding.
        const QByteArray given = descriptionBytes();
        frmFileInfo *info = showFileInfo();
        ASSERT_NE(info, nullptr);
        // Ctrl+End moves the caret without changing the text, so the box counts as unedited.
        QTest::keyClick(descriptionBox(*info), Qt::Key_End, Qt::ControlModifier);
        leaveWithOk(*info);
        // Compared first through shown() for a readable failure, then byte for byte below.
        EXPECT_EQ(shown(descriptionBytes()), shown(given));
        EXPECT_TRUE(descriptionBytes() == given);
    }
}

// An edited description keeps every byte the user did not change, a lone CR or LF and a no-break space
// among them; what the user types goes in as typed, a line break as CR LF, and the blanks around the whole
// are dropped.
TEST_F(FileInfoTest, editedDescription_keepsEveryByteTheUserDidNotChange) {
    ASSERT_TRUE(start());
    // "c\xA0" and "d" are separate literals because a hex escape takes every hex digit that
    // follows, so \xA0d would form one escape.
    const struct {
        const char *edit;
        QByteArray given;
        std::function<void(QPlainTextEdit &)> keys;
        QByteArray stored;
    } cases[] = {
        {"a word added at the end",
         "a\rb\nc\xA0"
         "d",
         [](QPlainTextEdit &box) {
             box.moveCursor(QTextCursor::End);
             QTest::keyClicks(&box, QStringLiteral(" e"));
         },
         "a\rb\nc\xA0"
         "d e"},
        {"a line break typed", "a\rb",
         [](QPlainTextEdit &box) {
             box.moveCursor(QTextCursor::End);
             QTest::keyClick(&box, Qt::Key_Return);
             QTest::keyClick(&box, Qt::Key_C);
         },
         "a\rb\r\nc"},
        {"the first of two line breaks deleted", "a\r\n\rb",
         [](QPlainTextEdit &box) {
             box.moveCursor(QTextCursor::Start);
             // After the a, Delete removes the break that the CR LF forms, leaving the lone CR.
             box.moveCursor(QTextCursor::Right);
             QTest::keyClick(&box, Qt::Key_Delete);
         },
         "a\rb"},
        {"the second of two line breaks deleted", "a\r\n\rb",
         [](QPlainTextEdit &box) {
             box.moveCursor(QTextCursor::Start);
             // Past the first break, Delete removes the lone CR and keeps the CR LF.
             box.moveCursor(QTextCursor::Right);
             box.moveCursor(QTextCursor::Right);
             QTest::keyClick(&box, Qt::Key_Delete);
         },
         "a\r\nb"},
        {"a blank typed in front", "  \xA0Kino  ",
         [](QPlainTextEdit &box) {
             box.moveCursor(QTextCursor::Start);
             // The box opened without the two leading blanks, so "Das " lands just before the
             // no-break space; the trailing blanks are dropped on storing.
             QTest::keyClicks(&box, QStringLiteral("Das "));
         },
         "Das \xA0Kino"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        putDescriptionBytes(c.given);
        frmFileInfo *info = showFileInfo();
        ASSERT_NE(info, nullptr);
        c.keys(*descriptionBox(*info));
        leaveWithOk(*info);
        // An edited description is padded with blanks, not with the NULs it was given.
        EXPECT_EQ(shown(descriptionBytes()),
                  shown(c.stored.leftJustified(frmFileInfo::MaxDescriptionLength)));
    }
}
