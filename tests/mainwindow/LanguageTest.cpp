#include "WizardFixture.h"

#include "harness/GermanWords.h"
#include "harness/Harness.h"

#include "commands/frmAscCode.h"
#include "commands/frmUserCmd.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/Settings.h"
#include "text/AddedControlTexts.h"
#include "text/FormLanguage.h"
#include "text/FormTexts.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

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
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The maker's data (settings of the installation) and the label of the language flag, which speaks both
// languages so that a user who cannot read the current one finds the way back.
const QStringList NotLanguageTexts = {"txtInfoAdress", "lblZebrint", "lblWeb", "lblEmail", "lblFlag"};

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

// The text a control of the form tables shows in the property its entry sets.
QString shownText(const QObject &control) {
    if (auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(&control))
        return frame->title();
    if (auto *line = qobject_cast<const QLineEdit *>(&control))
        return line->text();
    if (auto *list = qobject_cast<const QComboBox *>(&control))
        return list->currentText();
    if (auto *action = qobject_cast<const QAction *>(&control))
        return action->text();
    if (auto *menu = qobject_cast<const QMenu *>(&control))
        return menu->title();
    return QStringLiteral("(not a text control)");
}

// The controls of the window's form-table entries whose built-in text is not empty but that show none, as
// "name(index)", and the controls whose added texts (tips, titles) are empty.
QStringList blankCaptions(const QWidget &window) {
    QStringList blank;
    for (const modLanguage::FormTextEntry &entry : modLanguage::FormTextTable()) {
        if (window.objectName() != QLatin1String(entry.window) || QByteArray(entry.german).isEmpty())
            continue;
        const QObject *control =
            platform::findControl(window, QString::fromLatin1(entry.control), entry.index);
        if (control && shownText(*control).isEmpty())
            blank << QStringLiteral("%1(%2)").arg(QLatin1String(entry.control)).arg(entry.index);
    }
    for (const modLanguage::AddedControlText &entry : modLanguage::AddedControlTextTable()) {
        if (window.objectName() != QLatin1String(entry.window))
            continue;
        const auto *control = qobject_cast<const QWidget *>(
            entry.control ? platform::findControl(window, QString::fromLatin1(entry.control), entry.index)
                          : &window);
        if (!control)
            continue;
        const QString text = entry.property == platform::ControlProperty::ToolTip ? control->toolTip()
                             : entry.property == platform::ControlProperty::WindowTitle
                                 ? control->windowTitle()
                                 : shownText(*control);
        if (text.isEmpty())
            blank << QStringLiteral("%1(%2), text %3")
                         .arg(QLatin1String(entry.control))
                         .arg(entry.index)
                         .arg(entry.id);
    }
    return blank;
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
    // The tips of the monitor's off button, its first and last output and its first and last input.
    QStringList monitorTips() {
        QStringList tips;
        for (int button : {0, 1, 10, 11, 14})
            tips << control<QWidget>(QStringLiteral("cmdMonitorInput"), button)->toolTip();
        return tips;
    }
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
    EXPECT_EQ(monitorTips(), QStringList({"Off", "Output 1", "Output 10", "Input 1", "Input 4"}));
}

TEST_F(LanguageTest, englishProgram_showsNoGermanInAnyWindow) {
    putShippedLanguageFileBesideTheProgram();
    ASSERT_TRUE(start());

    const auto windows = secondaryWindows();
    for (const auto &shown : windows)
        EXPECT_EQ(germanTextsOf(*shown), QStringList()) << shown->objectName().toStdString();
    QStringList germanBoxes;
    for (const QString &text : harness::boxes().texts())
        if (!harness::germanWordsIn(text).isEmpty())
            germanBoxes << text;
    EXPECT_EQ(germanBoxes, QStringList());
}

// The character code table names itself, and the editor's buttons that open it name it, in the program's
// language.
TEST_F(LanguageTest, codeTableAndTheButtonsThatOpenIt_speakTheProgramsLanguage) {
    putShippedLanguageFileBesideTheProgram();
    const struct {
        int language;
        QString name;
    } cases[] = {{1, QStringLiteral("Hex/ASCII-Zeichencodes")},
                 {2, QStringLiteral("Hex/ASCII character codes")}};
    for (const auto &c : cases) {
        platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QString::number(c.language));
        ASSERT_TRUE(start());
        const frmUserCmd editor(&window());
        for (int row = 0; row < 4; ++row) {
            const auto *opener = qobject_cast<const QWidget *>(
                platform::findControl(editor, QStringLiteral("cmdAscHex"), row));
            ASSERT_NE(opener, nullptr) << row;
            EXPECT_EQ(opener->toolTip(), c.name) << c.language << ", row " << row;
        }
        EXPECT_EQ(frmAscCode(&window()).windowTitle(), c.name) << c.language;
    }
}

// Every control name in the text tables names a control of its window: a misspelt name would leave its
// control without a text, and nothing else would notice.
TEST_F(LanguageTest, everyNameInTheTextTables_isAControlOfItsWindow) {
    ASSERT_TRUE(start());
    auto windows = secondaryWindows();
    QSet<QString> checked{window().objectName()};
    EXPECT_EQ(modLanguage::FormTextControlsMissing(window()), QStringList());
    for (const auto &shown : windows) {
        checked.insert(shown->objectName());
        EXPECT_EQ(modLanguage::FormTextControlsMissing(*shown), QStringList())
            << shown->objectName().toStdString();
    }
    for (const auto &entry : modLanguage::FormTextTable())
        EXPECT_TRUE(checked.contains(QLatin1String(entry.window))) << entry.window << ", text " << entry.id;
    for (const auto &entry : modLanguage::AddedControlTextTable())
        EXPECT_TRUE(checked.contains(QLatin1String(entry.window))) << entry.window << ", text " << entry.id;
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

    ASSERT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, 10000)) << "the program ends";
    ASSERT_TRUE(start());
    EXPECT_EQ(modLanguage::LanguageID, 1);
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdNavi"), 1)->text(), QStringLiteral("&Weiter >"));
    EXPECT_EQ(logoFile(), logoOfLanguage(0));
    EXPECT_EQ(firstFunctionGroup(), QStringLiteral("Video/Audio direkte Kanalwahl"));
    EXPECT_EQ(qtYesButtonText(), QStringLiteral("&Ja"));
    EXPECT_EQ(monitorTips(), QStringList({"Aus", "Ausgang 1", "Ausgang 10", "Eingang 1", "Eingang 4"}));
}

// A copy of the shipped file cut right after a line's CR LF, or between its CR and LF, has only whole lines
// and lacks the rest: the start says so once, in the file's language, naming the file and the first text
// it lacks (the first ten lines hold the file's own reports and the texts 1 to 5).
TEST_F(LanguageTest, languageFileCutAtALineEnd_startTellsOnceInItsLanguageWhichTextItLacks) {
    QFile shipped(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    qsizetype afterTenthLine = 0;
    for (int line = 0; line < 10; ++line)
        afterTenthLine = whole.indexOf('\n', afterTenthLine) + 1;
    const QString path = QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"));
    for (const qsizetype cut : {afterTenthLine, afterTenthLine - 1}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole.left(cut));
        file.close();
        harness::boxes().clear();

        ASSERT_TRUE(start());

        EXPECT_EQ(modLanguage::LanguageID, 2);
        // The second start also tells that the first did not end as a program ends.
        EXPECT_EQ(
            harness::boxes().texts().filter(path),
            QStringList({QStringLiteral("The language file %1 is incomplete: it lacks the line of text 6 "
                                        "and perhaps more.\r\nThe texts missing from the file are "
                                        "shown in German.")
                             .arg(path)}))
            << "cut at byte " << cut;
    }
}

// Loading stops at a bad number, as the file's format says; the user is told which file and line. The
// texts the file did not reach were not given, so they keep the built-in German: no control loses its
// caption and no question comes blank, while what the file gave before the line is shown.
TEST_F(LanguageTest, languageFileWithABadNumber_startTellsWhichLineStoppedItAndLeavesNoCaptionBlank) {
    // What a start with the built-in texts leaves blank (separators, the lists the code fills).
    ASSERT_TRUE(start());
    const QStringList blankInGerman = blankCaptions(window());
    harness::boxes().clear();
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
                       "Zeile liegt nicht zwischen 0 und %2.\r\nDie Texte ab dieser Zeile erscheinen auf "
                       "Deutsch.")
            .arg(path)
            .arg(modLanguage::LanguageTextLast));
    EXPECT_EQ(platform::iconOf(shown.first().style), platform::vbExclamation);
    EXPECT_EQ(shown.first().title, QStringLiteral("Tolvex"));

    EXPECT_EQ(modLanguage::LanguageText[msg::Next], QStringLiteral("&Next >"));
    EXPECT_EQ(modLanguage::LanguageText[msg::ToStart], QStringLiteral("&Anfang >"));
    EXPECT_EQ(modLanguage::LanguageText[msg::ReallyQuit], QStringLiteral("Wollen Sie wirklich beenden ?"));
    EXPECT_EQ(blankCaptions(window()), blankInGerman);
    for (int button = 0; button < 3; ++button)
        EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdNavi"), button)->text().isEmpty()) << button;
    EXPECT_EQ(control<QPushButton>(QStringLiteral("CmdHelp"))->text(), QStringLiteral("?"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblRS232Connection"))->text(), QStringLiteral("COM"));
}
