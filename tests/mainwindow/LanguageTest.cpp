#include "WizardFixture.h"

#include "harness/GermanWords.h"
#include "harness/Harness.h"

#include "commands/frmAscCode.h"
#include "commands/frmIRControl.h"
#include "commands/frmIREIB.h"
#include "commands/frmUserCmd.h"
#include "lan/frmLAN.h"
#include "lan/frmSearchLAN.h"
#include "mainwindow/frmFileInfo.h"
#include "mainwindow/frmService.h"
#include "mainwindow/frmZEBBus.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "text/LanguageText.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The maker's data (settings of the installation) and the language switch, which speaks both languages
// so that a user who cannot read the current one finds the way back.
const QStringList NotLanguageTexts = {"txtInfoAdress", "lblZebrint", "lblWeb",
                                      "lblEmail",      "imgFlag",    "lblFlag"};

void putShippedLanguageFileBesideTheProgram() {
    ASSERT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                            QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"))));
}

// Every text a window shows or offers as a tip, as "control: text".
QStringList textsOf(const QWidget &window) {
    QStringList texts;
    auto add = [&texts](const QObject &control, const QString &text) {
        if (!text.isEmpty() && !NotLanguageTexts.contains(control.objectName()))
            texts << control.objectName() + QStringLiteral(": ") + text;
    };
    add(window, window.windowTitle());
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        add(*widget, widget->toolTip());
        if (auto *label = qobject_cast<const QLabel *>(widget))
            add(*widget, label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(*widget, button->text());
        else if (auto *frame = qobject_cast<const QGroupBox *>(widget))
            add(*widget, frame->title());
        else if (auto *line = qobject_cast<const QLineEdit *>(widget))
            add(*widget, line->text());
        else if (auto *box = qobject_cast<const QPlainTextEdit *>(widget))
            add(*widget, box->toPlainText());
        else if (auto *combo = qobject_cast<const QComboBox *>(widget))
            for (int item = 0; item < combo->count(); ++item)
                add(*widget, combo->itemText(item));
        else if (auto *list = qobject_cast<const QListWidget *>(widget))
            for (int item = 0; item < list->count(); ++item)
                add(*widget, list->item(item)->text());
        else if (auto *menu = qobject_cast<const QMenu *>(widget))
            add(*widget, menu->title());
    }
    for (const QAction *action : window.findChildren<QAction *>())
        add(*action, action->text());
    return texts;
}

QStringList germanTextsOf(const QWidget &window) {
    QStringList german;
    for (const QString &text : textsOf(window))
        if (!harness::germanWordsIn(text).isEmpty())
            german << text;
    return german;
}

// What Qt's own message box puts on its Yes button.
QString qtYesButtonText() {
    QMessageBox box;
    return box.addButton(QMessageBox::Yes)->text();
}

} // namespace

class LanguageTest : public WizardFixture {
protected:
    QString logoFile() {
        return control<QLabel>(QStringLiteral("ImgLogo"))->property("pictureFile").toString();
    }
    QString logoOfLanguage(int holder) {
        return control<QLabel>(QStringLiteral("imgLogoHold"), holder)->property("pictureFile").toString();
    }
    QString firstFunctionGroup() { return control<QComboBox>(QStringLiteral("cmbQLVFunc"))->itemText(0); }
};

TEST_F(LanguageTest, firstStartWithoutSettings_showsEnglishWithItsLogoFunctionTableAndQtTexts) {
    putShippedLanguageFileBesideTheProgram();

    ASSERT_TRUE(start());

    EXPECT_EQ(modLanguage::LanguageID, 2);
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdNavi"), 1)->text(), QStringLiteral("&Next >"));
    EXPECT_EQ(logoFile(), logoOfLanguage(1));
    EXPECT_EQ(firstFunctionGroup(), QStringLiteral("Video/Audio direct channel control"));
    EXPECT_EQ(qtYesButtonText(), QStringLiteral("&Yes"));
    EXPECT_EQ(germanTextsOf(window()), QStringList());
}

TEST_F(LanguageTest, englishProgram_showsNoGermanInAnyWindow) {
    putShippedLanguageFileBesideTheProgram();
    ASSERT_TRUE(start());

    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<frmUserCmd>(&window()));
    windows.push_back(std::make_unique<frmAscCode>(&window()));
    windows.push_back(std::make_unique<frmIRControl>(&window()));
    windows.push_back(std::make_unique<frmIREIB>(0, &window()));
    windows.push_back(std::make_unique<frmLAN>(&window()));
    windows.push_back(std::make_unique<frmSearchLAN>(&window()));
    windows.push_back(std::make_unique<frmService>());
    windows.push_back(std::make_unique<frmFileInfo>());
    windows.push_back(std::make_unique<frmZEBBus>(&window()));

    for (const auto &shown : windows)
        EXPECT_EQ(germanTextsOf(*shown), QStringList()) << shown->objectName().toStdString();
    QStringList germanBoxes;
    for (const QString &text : harness::boxes().texts())
        if (!harness::germanWordsIn(text).isEmpty())
            germanBoxes << text;
    EXPECT_EQ(germanBoxes, QStringList());
}

TEST_F(LanguageTest, languageMenuOffersOnlyTheLanguagesTheFileNames) {
    putShippedLanguageFileBesideTheProgram();
    ASSERT_TRUE(start());

    QStringList offered;
    for (QAction *entry : control<QMenu>(QStringLiteral("mnuLanguage"))->actions())
        if (entry->isVisible())
            offered << entry->text();

    EXPECT_EQ(offered, QStringList({"Deutsch", "English"}));
}

TEST_F(LanguageTest, choosingDeutschAndRestarting_showsGermanWithQtsGermanButtons) {
    putShippedLanguageFileBesideTheProgram();
    ASSERT_TRUE(start());
    auto *menu = control<QMenu>(QStringLiteral("mnuLanguage"));
    QTest::mouseClick(control<QWidget>(QStringLiteral("imgFlag")), Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    harness::boxes().answer(platform::vbOK);  // the language takes effect at the next start
    harness::boxes().answer(platform::vbYes); // quit now

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());

    ASSERT_FALSE(window().isVisible()) << "the program ends";
    ASSERT_TRUE(start());
    EXPECT_EQ(modLanguage::LanguageID, 1);
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdNavi"), 1)->text(), QStringLiteral("&Weiter >"));
    EXPECT_EQ(logoFile(), logoOfLanguage(0));
    EXPECT_EQ(firstFunctionGroup(), QStringLiteral("Video/Audio direkte Kanalwahl"));
    EXPECT_EQ(qtYesButtonText(), QStringLiteral("&Ja"));
}

// Loading stops at a bad number, as the file's format says; the user is told which file and line, so
// that the empty texts after it have an explanation.
TEST_F(LanguageTest, languageFileWithABadNumber_startTellsWhichFileAndLineStoppedIt) {
    writeLanguageFile({"Nr\tNote\tDeutsch\tEnglish", "662\t\t&Weiter >\t&Next >", "99999\t\tx\tx",
                       "663\t\t&Anfang >\t&Start >"});

    ASSERT_TRUE(start());

    EXPECT_EQ(modLanguage::LanguageID, 2);
    const QString path = QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"));
    const auto &shown = harness::boxes().shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(
        shown.first().text,
        QStringLiteral("Die Sprachdatei %1 wurde nur bis Zeile 3 gelesen: Die Textnummer „99999“ in dieser "
                       "Zeile liegt nicht zwischen 0 und 1199.\r\nAlle Texte ab dieser Zeile fehlen und "
                       "bleiben leer.")
            .arg(path));
    EXPECT_EQ(platform::iconOf(shown.first().style), platform::vbExclamation);
    EXPECT_EQ(shown.first().title, QStringLiteral("Tolvex"));
}
