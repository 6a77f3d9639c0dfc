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
    frmFileInfo *showFileInfo() {
        window().CmdFileInfo_Click();
        return openFileInfo();
    }

    // The window of a started program with an empty description, its box focused.
    frmFileInfo *showEmptyDescriptionFocused() {
        EXPECT_TRUE(start());
        ProjectData.FileDescription = QString();
        frmFileInfo *info = showFileInfo();
        if (info)
            descriptionBox(*info)->setFocus();
        return info;
    }
};

TEST_F(FileInfoTest, opensModelessWithTheDescriptionWithoutOuterBlanks) {
    modLanguage::LanguageID = 0;
    ASSERT_TRUE(start());
    ProjectData.FileDescription = QStringLiteral("   Kino im Keller\r\nzweite Zeile  ");

    frmFileInfo *info = showFileInfo();

    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isModal());
    EXPECT_EQ(info->parentWidget(), nullptr);
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Dateibeschreibung"));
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
        ProjectData.FileDescription = QStringLiteral("alt");
        frmFileInfo *info = showFileInfo();
        ASSERT_NE(info, nullptr) << c.situation;
        descriptionBox(*info)->setPlainText(QStringLiteral("  Saal 1\nSaal 2  "));

        c.leave(*info);
        QApplication::processEvents();

        EXPECT_EQ(openFileInfo(), nullptr) << c.situation;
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
    EXPECT_EQ(QByteArray(stored.data(), qsizetype(stored.size())),
              QByteArray("AB\xE4\r\n\x80").leftJustified(1024));
}

TEST_F(FileInfoTest, boxRefusesTextBeyondTheFieldAndALineBreakCountsTwice) {
    frmFileInfo *info = showEmptyDescriptionFocused();
    ASSERT_NE(info, nullptr);
    QPlainTextEdit *box = descriptionBox(*info);

    box->setPlainText(QString(1020, QLatin1Char('a')));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("bcdefg"));
    EXPECT_EQ(box->toPlainText(), QString(1020, QLatin1Char('a')) + QStringLiteral("bcde"));

    box->setPlainText(QString(1020, QLatin1Char('a')));
    box->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("X\nYZ"));
    box->paste();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("X\nY") + QString(1020, QLatin1Char('a')))
        << "of the pasted text only what fits is taken, a line break as CR LF";

    press(*info, "cmdOk");
    EXPECT_EQ(ProjectData.FileDescription.value(),
              QStringLiteral("X\r\nY") + QString(1020, QLatin1Char('a')));
}
