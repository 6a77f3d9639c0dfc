/*
 * Tests how SetFormLanguage puts texts into a window's controls: in German from the built-in
 * texts, otherwise from LanguageText. The WizardWindow fixture builds a main window where every
 * control shows "design" before a call, so each test sees exactly what the call changed. kindCases
 * lists, for each control, the text expected in either mode. EveryWindow builds each named window
 * from the form and added tables and checks that every entry reaches its control. AddedTexts does
 * the same for the tips, titles and captions of the added table, and FormTextControlsMissing is
 * checked against windows that lack elements or hold a control of the wrong kind.
 */
#include "text/FormLanguage.h"
#include "harness/PrintQt.h"
#include "platform/ControlLookup.h"
#include "platform/Settings.h"
#include "text/AddedControlTexts.h"
#include "text/AddedMessages.h"
#include "text/DefaultMessages.h"
#include "text/FormTexts.h"
#include "text/LanguageText.h"
#include "text/MakerData.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using modLanguage::ErrorCauseText;
using modLanguage::LanguageText;
using modLanguage::SetFormLanguage;
using platform::NoIndex;

namespace {

// An indexed control is marked as an array element, so findControl with that index reaches it.
// With NoIndex only the plain object name is set, as for the cmdNavi namesake below, which no
// element lookup may match.
void nameControl(QObject &control, const char *name, int index) {
    if (index == NoIndex)
        control.setObjectName(name);
    else
        platform::markArrayElement(control, name, index);
}

// Looks the id up in the default messages and then in the added ones, returning the first match.
// An id found in neither gives a marker text, so a failed comparison shows that marker rather than
// an empty string.
QString builtInMessageText(int id) {
    for (const std::span<const modLanguage::DefaultMessage> table :
         {std::span<const modLanguage::DefaultMessage>(modLanguage::DefaultMessages), modLanguage::AddedMessages})
        for (const modLanguage::DefaultMessage &message : table)
            if (message.id == id)
                return QString::fromUtf16(message.text.data(), qsizetype(message.text.size()));
    return QStringLiteral("<no built-in text>");
}

// What the user sees of a control: its caption, its text, or its selected list entry.
QString shown(const QObject *control) {
    // An action is not a widget and a menu shows a title rather than a text, so both are read
    // before the widget kinds.
    if (auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    if (auto *menu = qobject_cast<const QMenu *>(control))
        return menu->title();
    // QAbstractButton covers push, check and radio buttons alike.
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *list = qobject_cast<const QListWidget *>(control))
        return list->currentItem() ? list->currentItem()->text() : QStringLiteral("<none>");
    // Any other kind reads as a marker, so a control this function cannot read never equals an
    // expected text.
    return QStringLiteral("<unknown kind>");
}

// One row of kindCases: the control name, its element index or NoIndex, and the text expected
// after a German call and after a call with the numbered language texts.
struct ShownCase {
    const char *control;
    int index;
    const char *german;
    const char *language;
};

// One row per kind of control, with what the window shows afterwards in German and in a loaded language
// whose text for each id is "Text <id>".
const ShownCase kindCases[] = {
    {"Label8", NoIndex, "Bedienfeldbeispiel", "Text 190"},
    {"lblOptionValue", 0, "x", "Text 195"},
    {"cmdNavi", 0, "< &Zurück", "Text 248"},
    {"cmdNavi", 2, "Beenden", "Text 246"},
    {"FramePhyAdr", NoIndex, "EIB/KNX-Physikalische Adresse", "Text 214"},
    {"chkFrontlight", NoIndex, "Frontlight", "Text 255"},
    {"chkEcho", 0, "", "Text 259"},
    {"optVolCntl", 1, "", "Text 261"},
    {"mnuRFileList", NoIndex, "x", "Text 392"},
    {"mnuFileinfo", NoIndex, "Datei-Informationen", "Text 393"},
    {"mnuSpace01", NoIndex, "", "Text 394"}, // "-" makes a separator
    {"txtAdrAreaPhy", NoIndex, "01", "Text 215"},
    {"Combo1", NoIndex, "COM1:", "Text 371"},                  // edit field takes any text
    {"Combo3", NoIndex, "None", "Text 372"},                   // fixed list selects the entry
    {"cmbQLVFunc", NoIndex, "Andere Gruppe", "Andere Gruppe"}, // no such entry: unchanged
    {"Combo5", NoIndex, "", ""},                               // unfilled list stays empty
    {"listQLVFunc", NoIndex, "<none>", "<none>"},
    {"listQLVFuncGroupActiv", NoIndex, "Video/Audio direkte Kanalwahl", "Text 227"},
    {"cmdNavi", NoIndex, "design", "design"}, // namesake of the missing element 1
    {"lblExtra", NoIndex, "design", "design"},
};

// A main window with one or two controls of every kind that its entries name, some elements and controls
// left out, and every control showing "design" (or a first list entry) before the texts are applied.
class WizardWindow : public ::testing::Test {
protected:
    WizardWindow() {
        window.setObjectName("frmWizard");
        auto *central = new QWidget(&window);
        window.setCentralWidget(central);
        auto *layout = new QVBoxLayout(central);
        auto *page = new QGroupBox(central); // a page nests its controls
        page->setObjectName("FramePhyAdr");
        layout->addWidget(page);
        auto *pageLayout = new QVBoxLayout(page);
        // Every control goes into the FramePhyAdr group box, so each lookup must find controls
        // nested below both the central widget and the page.
        auto put = [&](QWidget *control, const char *name, int index = NoIndex) {
            nameControl(*control, name, index);
            pageLayout->addWidget(control);
        };
        put(new QLabel("design"), "Label8");
        put(new QLabel("design"), "lblOptionValue", 0);
        put(new QPushButton("design"), "cmdNavi", 0);
        put(new QPushButton("design"), "cmdNavi", 2); // element 1 is missing
        put(new QPushButton("design"), "cmdNavi");    // a plain namesake is no element
        // Element 1 of the preset buttons, which the German test expects to show "Save 2".
        put(new QPushButton("design"), "cmdPresetSave", 1);
        put(new QCheckBox("design"), "chkFrontlight");
        put(new QCheckBox("design"), "chkEcho", 0);
        put(new QRadioButton("design"), "optVolCntl", 1);
        put(new QLineEdit("design"), "txtAdrAreaPhy");
        put(new QPlainTextEdit("design"), "txtInfoAdress");
        put(new QLabel("design"), "lblExtra"); // named by no entry

        auto *unfilledList = new QComboBox; // lists the window fills only after the texts
        put(unfilledList, "Combo5");
        auto *otherEntries = new QComboBox;
        otherEntries->addItems({"Andere Gruppe"});
        put(otherEntries, "cmbQLVFunc");
        // The parity list holds both the German "None" and the language "Text 372", so each mode
        // selects an entry that is there. cmbQLVFunc above holds neither, so it keeps its only
        // entry.
        auto *parity = new QComboBox;
        parity->addItems({"Odd", "None", "Text 372"});
        put(parity, "Combo3");
        auto *ports = new QComboBox;
        // An editable list takes any text into its edit field, so it shows "COM1:" after a German
        // call even though its only entry is "COM2:".
        ports->setEditable(true);
        ports->addItems({"COM2:"});
        put(ports, "Combo1");
        put(new QListWidget, "listQLVFunc");
        // The current row starts at "Andere Gruppe", and each call moves it to the entry that
        // matches the German or the language text.
        auto *groups = new QListWidget;
        groups->addItems({"Andere Gruppe", "Video/Audio direkte Kanalwahl", "Text 227"});
        groups->setCurrentRow(0);
        put(groups, "listQLVFuncGroupActiv");

        // The menu, its actions and the action marked as element 0 of mnuRecentFileList all start
        // as "design". In German mnuSpace01 becomes a separator with an empty text.
        auto *recentFiles = window.menuBar()->addMenu("design");
        recentFiles->setObjectName("mnuRFileList");
        recentFiles->addAction("design")->setObjectName("mnuFileinfo");
        recentFiles->addAction("design")->setObjectName("mnuSpace01");
        platform::markArrayElement(*recentFiles->addAction("design"), "mnuRecentFileList", 0);
    }

    // A control that is not found reads as "<missing>", so it can never pass for an expected empty
    // text.
    QString shownBy(const char *name, int index = NoIndex) const {
        const QObject *control = platform::findControl(window, name, index);
        return control ? shown(control) : QStringLiteral("<missing>");
    }

    // Takes a snapshot of every kindCases control in table order, for comparing before and after
    // calls that must change nothing.
    QStringList shownTexts() const {
        QStringList texts;
        for (const ShownCase &c : kindCases)
            texts << shownBy(c.control, c.index);
        return texts;
    }

    // Returns null when no control has that name and index, or when the control found is of
    // another kind.
    template <typename Control> Control *control(const char *name, int index = NoIndex) const {
        return qobject_cast<Control *>(platform::findControl(window, name, index));
    }

    // Only the control text ids 1 to 482 get "Text <id>"; message ids such as 609 and 770 keep
    // whatever each test puts there.
    static void loadLanguageWithNumberedTexts() {
        for (int id = 1; id <= 482; ++id)
            LanguageText[id] = QStringLiteral("Text %1").arg(id);
    }

    // Owns every control through the parent chain. Because gtest builds a new fixture for each
    // test, every test starts from "design".
    QMainWindow window;
};

} // namespace

TEST_F(WizardWindow, german_everyKindOfControlShowsItsBuiltInText) {
    loadLanguageWithNumberedTexts(); // German ignores whatever the table holds
    SetFormLanguage("frmWizard", true);
    for (const ShownCase &c : kindCases)
        EXPECT_EQ(shownBy(c.control, c.index), QString::fromUtf8(c.german))
            << c.control << "(" << c.index << ")";
}

// The rows whose language text equals their German one are controls that no entry reaches (the
// namesake and lblExtra) or lists without a matching entry.
TEST_F(WizardWindow, loadedLanguage_everyKindOfControlShowsTheLanguageText) {
    loadLanguageWithNumberedTexts();
    SetFormLanguage("frmWizard", false);
    for (const ShownCase &c : kindCases)
        EXPECT_EQ(shownBy(c.control, c.index), QString::fromUtf8(c.language))
            << c.control << "(" << c.index << ")";
}

// ASSERT stops at the first changed id, so a broken call reports one failure instead of hundreds.
TEST_F(WizardWindow, german_leavesTheControlTextsOfTheTableAlone) {
    loadLanguageWithNumberedTexts();
    SetFormLanguage("frmWizard", true);
    for (int id = 1; id <= 482; ++id)
        ASSERT_EQ(LanguageText[id], QStringLiteral("Text %1").arg(id));
}

// The ampersand in "< &Zurück" makes Alt+Z the button's shortcut. The German "-" turns mnuSpace01
// into a separator, while mnuFileinfo stays an ordinary action.
TEST_F(WizardWindow, german_navigationButtonsUnderlineTheirAccessKeys) {
    SetFormLanguage("frmWizard", true);
    EXPECT_EQ(control<QPushButton>("cmdNavi", 0)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Z));
    EXPECT_TRUE(control<QAction>("mnuSpace01")->isSeparator());
    EXPECT_FALSE(control<QAction>("mnuFileinfo")->isSeparator());
}

// An empty language text replaces even a German caption, and the editable Combo1 takes the empty
// text into its edit field too.
TEST_F(WizardWindow, loadedLanguage_emptyTextClearsEvenACaptionWithGermanText) {
    SetFormLanguage("frmWizard", false); // every language text is empty
    for (const auto &[name, index] : {std::pair{"Label8", NoIndex},
                                      {"cmdNavi", 2},
                                      {"FramePhyAdr", NoIndex},
                                      {"txtAdrAreaPhy", NoIndex},
                                      {"mnuFileinfo", NoIndex},
                                      {"Combo1", NoIndex}})
        EXPECT_EQ(shownBy(name, index), QString()) << name << "(" << index << ")";
}

TEST_F(WizardWindow, german_presetButtonShowsItsOwnPresetAndAction) {
    SetFormLanguage("frmWizard", true);
    EXPECT_EQ(shownBy("cmdPresetSave", 1), QString("Save 2"));
}

TEST_F(WizardWindow, german_addressBoxShowsNineLinesOfTheMakersAddress) {
    // Needs the real ReplaceCRLFMark of the text table ("[CRLF]" becomes CR LF).
    SetFormLanguage("frmWizard", true);
    const QString shownText = shownBy("txtInfoAdress");
    EXPECT_FALSE(shownText.contains("[CRLF]")) << shownText.toStdString();
    // Splitting at '\n' counts the final break as a tenth, empty part; parts 2 and 6 are the blank
    // lines inside the address.
    const QStringList lines = shownText.split('\n');
    ASSERT_EQ(lines.size(), 10) << shownText.toStdString(); // a break after the ninth line too
    EXPECT_EQ(lines[0], maker::shortName());
    EXPECT_EQ(lines[1], maker::companyName());
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_TRUE(lines[6].isEmpty());
    EXPECT_TRUE(lines[9].isEmpty());
}

TEST_F(WizardWindow, loadedLanguage_addressBoxStillShowsTheMakersAddressFromTheSettings) {
    // The short name saved here must come back as the first line of the box.
    platform::SaveSetting(maker::SettingsSection, "ShortName", "Beispiel");
    SetFormLanguage("frmWizard", true);
    const QString german = shownBy("txtInfoAdress");
    // This text holds a CR LF and a lowercase mark, and is set only now so that just the language
    // call below could take it. The box must still keep its settings text.
    LanguageText[383] = "Zeile 1\r\nZeile 2 [crlf]";

    SetFormLanguage("frmWizard", false);

    EXPECT_EQ(shownBy("txtInfoAdress"), german);
    EXPECT_TRUE(german.startsWith("Beispiel\n")) << german.toStdString();
}

TEST_F(WizardWindow, nameInAnotherCaseOrOfNoWindowChangesNoControlButRefreshesTheErrorCause) {
    loadLanguageWithNumberedTexts();
    const QStringList before = shownTexts();
    for (const char *name : {"FRMWIZARD", "frmwizard", "frmWizard ", "frmNothing", ""}) {
        // Other case, a trailing space, an unknown name and an empty name each match no window.
        // Because 770 changes for every name, ErrorCauseText equalling it proves that each call
        // takes it anew.
        LanguageText[770] = QStringLiteral("Ursachen für %1").arg(name);
        SetFormLanguage(name, false);
        EXPECT_EQ(ErrorCauseText, LanguageText[770]) << name;
        EXPECT_EQ(shownTexts(), before) << name;
    }
}

TEST_F(WizardWindow, errorCauseIsTakenBeforeTheMessagesAndLanguageMessagesStayAsLoaded) {
    LanguageText[770] = "Mögliche Ursachen";
    LanguageText[609] = "Controller not found !";
    // In language mode the call copies 770 into ErrorCauseText and leaves message 609 as it was
    // loaded.
    SetFormLanguage("frmWizard", false);
    EXPECT_EQ(ErrorCauseText, QString("Mögliche Ursachen"));
    EXPECT_EQ(LanguageText[609], QString("Controller not found !"));
}

TEST_F(WizardWindow, german_lastStepPutsTheGermanMessagesInPlace) {
    // Needs the real SetDefaultMessages of the text table.
    SetFormLanguage("FRMWIZARD", true);
    // The name matches no window's case, yet the German messages still replace 609, and
    // ErrorCauseText ends equal to 770 as it stands after the call.
    EXPECT_EQ(LanguageText[609], QString("QLV nicht gefunden !"));
    EXPECT_FALSE(ErrorCauseText.isEmpty());
    EXPECT_EQ(ErrorCauseText, LanguageText[770]);
}

TEST_F(WizardWindow, secondCallLeavesTheSameTextsAsOne) {
    loadLanguageWithNumberedTexts();
    // Whatever the first call left, such as the selected list entries, must survive an identical
    // second call unchanged.
    for (bool german : {true, false}) {
        SetFormLanguage("frmWizard", german);
        const QStringList once = shownTexts();
        SetFormLanguage("frmWizard", german);
        EXPECT_EQ(shownTexts(), once) << "german " << german;
    }
}

TEST_F(WizardWindow, onlyTheNamedWindowChangesAndADialogWithAParentIsFoundByName) {
    // The dialog is a child of the main window. Even so, applying frmWizard leaves its label
    // alone, and applying frmService leaves the wizard's Label8 at "design".
    QDialog service(&window);
    service.setObjectName("frmService");
    auto *wait = new QLabel("design", &service);
    wait->setObjectName("Label1");

    SetFormLanguage("frmService", true);
    EXPECT_EQ(wait->text(), QString("Wait..."));
    EXPECT_EQ(shownBy("Label8"), QString("design"));

    SetFormLanguage("frmWizard", true);
    EXPECT_EQ(wait->text(), QString("Wait..."));
    EXPECT_EQ(shownBy("Label8"), QString("Bedienfeldbeispiel"));
}

TEST_F(WizardWindow, windowAtHandIsSelectedByItsOwnName) {
    loadLanguageWithNumberedTexts();
    // This overload reads the window's own object name. After the rename to "FRMWIZARD" the German
    // call matches nothing, so Label8 keeps "Text 190".
    SetFormLanguage(window, false);
    EXPECT_EQ(shownBy("Label8"), QString("Text 190"));

    window.setObjectName("FRMWIZARD");
    SetFormLanguage(window, true);
    EXPECT_EQ(shownBy("Label8"), QString("Text 190"));
}

// Every window's entries reach every control of a window built from the table itself: the window names
// match and no entry of one window reaches another.
class EveryWindow : public ::testing::TestWithParam<const char *> {
protected:
    EveryWindow() {
        window.setObjectName(GetParam());
        for (const auto &entry : modLanguage::FormTextTable()) {
            if (QString(entry.window) != GetParam())
                continue;
            // A caption entry gets a QLabel and every other property gets a QPlainTextEdit, each
            // showing "design" until the texts arrive.
            QWidget *control = entry.property == platform::ControlProperty::Caption
                                   ? static_cast<QWidget *>(new QLabel("design", &window))
                                   : static_cast<QWidget *>(new QPlainTextEdit("design", &window));
            nameControl(*control, entry.control, entry.index);
        }
        // The controls that only the added texts name (tips, captions) are there too.
        for (const auto &entry : modLanguage::AddedControlTextTable()) {
            // A control the form table already created is not made twice. Entries without a
            // control name the window itself.
            if (QString(entry.window) == GetParam() && entry.control &&
                !platform::findControl(window, entry.control, entry.index))
                nameControl(*new QLabel("design", &window), entry.control, entry.index);
        }
    }

    QWidget window;
};

TEST_P(EveryWindow, germanAndLoadedLanguageReachEveryControlOfTheWindow) {
    // Asserting first that nothing is missing keeps a missing control from being reported below as
    // a wrong text.
    ASSERT_TRUE(modLanguage::FormTextControlsMissing(window).isEmpty());
    for (int id = 1; id <= 482; ++id)
        LanguageText[id] = QStringLiteral("Text %1").arg(id);
    for (bool german : {true, false}) {
        SetFormLanguage(GetParam(), german);
        for (const auto &entry : modLanguage::FormTextTable()) {
            if (QString(entry.window) != GetParam())
                continue;
            // The maker's data and the built-in passwords are settings, the same in every language.
            const bool fromSettings = entry.fromSettings != modLanguage::SettingText::None;
            // Settings entries keep their built-in text even in language mode. The CRLF mark is
            // replaced and each CR LF is turned into \n, so the expected text matches what the
            // control shows.
            const QString expected = german || fromSettings
                                         ? modLanguage::ReplaceCRLFMark(modLanguage::builtInGermanText(entry))
                                               .replace("\r\n", "\n")
                                         : LanguageText[entry.id];
            EXPECT_EQ(shown(platform::findControl(window, entry.control, entry.index)), expected)
                << "id " << entry.id << " german " << german;
        }
    }
}

TEST_P(EveryWindow, emptyWindowMissesEveryControlItsEntriesName) {
    // A window with the right name but no children must report every control that its entries
    // name.
    QWidget empty;
    empty.setObjectName(GetParam());
    int entries = 0;
    for (const auto &entry : modLanguage::FormTextTable())
        entries += QString(entry.window) == GetParam();
    // An added title names the window itself, which is there.
    for (const auto &entry : modLanguage::AddedControlTextTable())
        entries += QString(entry.window) == GetParam() && entry.control;
    EXPECT_EQ(modLanguage::FormTextControlsMissing(empty).size(), entries);
}

// Runs each EveryWindow test once for every window name listed here.
INSTANTIATE_TEST_SUITE_P(FormTexts, EveryWindow,
                         ::testing::Values("frmAscCode", "frmFileInfo", "frmZEBBus", "frmLAN", "frmSearchLAN",
                                           "frmService", "frmUserCmd", "frmWizard", "frmIREIB",
                                           "frmIRControl"));

// A window of each name in the added table, with a button for each control the table names.
class AddedTexts : public ::testing::Test {
protected:
    AddedTexts() {
        for (const auto &entry : modLanguage::AddedControlTextTable()) {
            // A window is created at the first entry that names it. A window-title entry has no
            // control, so it adds no button.
            auto &window = windows[entry.window];
            if (!window) {
                window = std::make_unique<QWidget>();
                window->setObjectName(entry.window);
            }
            if (entry.control)
                nameControl(*new QPushButton("design", window.get()), entry.control, entry.index);
        }
    }

    QString shownBy(const modLanguage::AddedControlText &entry) const {
        const QWidget &window = *windows.at(entry.window);
        const QObject *control =
            entry.control ? platform::findControl(window, entry.control, entry.index) : &window;
        // A tip is read from the control, a title from the window itself, and anything else as the
        // control shows it.
        switch (entry.property) {
        case platform::ControlProperty::ToolTip:
            return qobject_cast<const QWidget *>(control)->toolTip();
        case platform::ControlProperty::WindowTitle:
            return window.windowTitle();
        default:
            return shown(control);
        }
    }

    std::map<std::string, std::unique_ptr<QWidget>> windows;
};

TEST_F(AddedTexts, tipsTitlesAndCaptionsBeyondTheFormTablesFollowTheLanguage) {
    for (bool german : {true, false}) {
        // The "%1" is appended after arg(), so the id substitution leaves it in place for the
        // control number.
        for (int id = modLanguage::AddedTextFirst; id <= modLanguage::LanguageTextLast; ++id)
            // "%1" takes the number of a numbered control; German replaces these texts with its own.
            LanguageText[id] = QStringLiteral("Text %1 ").arg(id) + QStringLiteral("%1");
        for (const auto &[name, window] : windows)
            SetFormLanguage(*window, german);
        for (const auto &entry : modLanguage::AddedControlTextTable()) {
            // For example, id N holds "Text N %1" in language mode, so a control numbered 3
            // expects "Text N 3".
            const QString text = german ? builtInMessageText(entry.id) : LanguageText[entry.id];
            // A numbered control (an output's button) gets its number into the text.
            const QString expected = entry.number > 0 ? text.arg(entry.number) : text;
            EXPECT_EQ(shownBy(entry), expected) << entry.id << " german " << german;
        }
    }
}

TEST(FormTextControlsMissing, namesMissingElementsAndControlsOfTheWrongKind) {
    QWidget window;
    window.setObjectName("frmAscCode");
    // CmdHex has only elements 0 and 2, Label1(1) is a line edit where a caption is needed, and
    // List1 is absent. The form table's findings come first, followed by the added table's repeat
    // of CmdHex(1).
    for (int index : {0, 2})
        platform::markArrayElement(*new QPushButton(&window), "CmdHex", index);
    platform::markArrayElement(*new QLineEdit(&window), "Label1", 1); // a text box has no caption
    platform::markArrayElement(*new QLabel(&window), "Label1", 0);
    // The added texts name the list and button 1 as well: button 1 is missing for both tables.
    EXPECT_EQ(modLanguage::FormTextControlsMissing(window),
              QStringList({"CmdHex(1)", "Label1(1)", "List1", "CmdHex(1)"}));
}
