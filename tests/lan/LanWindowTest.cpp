/*
 * Google Test cases drive the LAN window through its fixture. open() shows the window; control,
 * box and list find widgets by name and optional index; type, retype and click act on them;
 * close() ends the window; lan() gives the stored LAN project record. Checks on stored values come
 * after close(), since the cases show storing happens at closing. A subclass swaps the search
 * dialog for a preset answer, so the search click can be tested without a modal window.
 */
#include "LanWindowFixture.h"

#include "controls/RegisterTab.h"
#include "harness/EditingKeys.h"
#include "harness/Harness.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "text/FormLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using LanWindow = LanWindowFixture;

// The window with a search that returns a fixed choice.
class SearchingLanWindow : public frmLAN {
public:
    // Returned by the override below and set before each openSearch_Click call.
    QString choice;

protected:
    // Replaces the modal search with the preset choice, so the test decides what the click
    // receives, including blank and whitespace-only answers.
    QString openSearchWindow() override { return choice; }
};

} // namespace

TEST_F(LanWindow, everyControlOfTheTextTableExistsAndGermanTextsAreShown) {
    open();
    EXPECT_TRUE(modLanguage::FormTextControlsMissing(window()).isEmpty())
        << qPrintable(modLanguage::FormTextControlsMissing(window()).join(u' '));
    EXPECT_EQ(window().windowTitle(), "QLV-LAN");
    EXPECT_EQ(control<QPushButton>("Command1")->text(), "Search");
    EXPECT_EQ(box("txtDevicename")->text(), "QLV_LAN");
    // Control arrays are reached by name plus index, here element 1 of cmdVelk10.
    EXPECT_EQ(control<QPushButton>("cmdVelk10", 1)->text(), "Save/Reboot");
    EXPECT_EQ(control<QLabel>("lbllanFactory", 8)->text(), "Inactiv timeout sec = 0");
    EXPECT_EQ(box("txtUserID")->text(), "qorvu");
    EXPECT_EQ(box("txtVELK10Port")->text(), "23");
    EXPECT_EQ(box("txtVELK10IPAddress")->text(), "192.168.112.185");
    auto *tabs = control<RegisterTab>("RegisterTab1");
    // Tab indices count from 1, and captions are trimmed because they may carry surrounding
    // spaces.
    EXPECT_EQ(tabs->TabCount(), 2);
    EXPECT_EQ(tabs->GetTabCaption(1).trimmed(), "LAN Factory QLV-RS232");
    EXPECT_EQ(tabs->GetTabCaption(2).trimmed(), "LAN Config QLV-LAN");
    screenshot("factory");
    // A screenshot before and after switching to tab 2 records both pages.
    tabs->setCurrentTabIndex(2);
    screenshot("config");
}

TEST_F(LanWindow, loadingFillsTheListsAndLeavesTheConfigurationBoxesEmpty) {
    open();
    struct Case {
        const char *name;
        int count;
        QString shown;
    };
    // Each entry holds the list name, its item count after loading and its shown text. An empty
    // shown text marks a configuration box that loading leaves blank even though its list has
    // items.
    const Case cases[] = {
        {"cboIPmode", 2, "DHCP"}, {"cboHostmode", 3, "TCP Server"}, {"cboBaudrate", 8, "9600"},
        {"cboParity", 3, "None"}, {"cboFlowCntl", 2, "None"},       {"cboDTR", 3, "Always HIGH"},
        {"cboDSR", 3, "None"},    {"cboIPaddress", 3, ""},          {"cboSubnetmask", 1, ""},
        {"cboGateway", 1, ""},    {"cboLocalport", 1, ""},          {"cboInactivity", 2, ""},
        {"cboAllowedIP", 1, ""},  {"cboIntCharTimeout", 1, ""},     {"Combo5", 2, "Static IP"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(list(c.name)->count(), c.count) << c.name;
        EXPECT_EQ(list(c.name)->currentText(), c.shown) << c.name;
    }
    EXPECT_TRUE(control<QGroupBox>("frameRS232")->isVisible());
    EXPECT_FALSE(control<QGroupBox>("frameVELKControl")->isVisible());
    // Buttons 1 to 4 of the cmdVelk10 array start disabled, while index 0 stays enabled.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(control<QPushButton>("cmdVelk10", i)->isEnabled()) << i;
    EXPECT_TRUE(control<QPushButton>("cmdVelk10", 0)->isEnabled());
}

TEST_F(LanWindow, openingMakesAnAutosave) {
    // Precondition: no autosave file exists yet, or the check after open() would prove nothing.
    ASSERT_FALSE(QFile::exists(modFile::AutoSavePath()));
    open();
    EXPECT_TRUE(QFile::exists(modFile::AutoSavePath()));
}

TEST_F(LanWindow, tabStripShowsOnePageAtATime) {
    open();
    auto *tabs = control<RegisterTab>("RegisterTab1");
    auto *factory = control<QGroupBox>("frameRS232");
    auto *config = control<QGroupBox>("frameVELKControl");
    tabs->setCurrentTabIndex(2);
    EXPECT_FALSE(factory->isVisible());
    EXPECT_TRUE(config->isVisible());
    // Calls the click handler directly with index 7, which has no tab; the config page must stay
    // shown.
    window().pageTabs_TabClick(7);
    EXPECT_TRUE(config->isVisible()) << "an unknown tab changes nothing";
    tabs->setCurrentTabIndex(1);
    EXPECT_TRUE(factory->isVisible());
    EXPECT_FALSE(config->isVisible());
}

TEST_F(LanWindow, clickOnEitherEdgeOfATabsHead_showsThatTabsPage) {
    open();
    auto *tabs = control<RegisterTab>("RegisterTab1");
    const QFontMetrics metrics(tabs->captionFont());
    // The heads stand side by side from column 2, each as wide as its caption and 10.
    const int right1 = 2 + metrics.horizontalAdvance(tabs->GetTabCaption(1)) + 9;
    // Head 2 starts at right1+1 and is 10 wider than its caption, so right2 is its last column.
    // With a caption 90 wide, right2 = 191.
    const int right2 = right1 + metrics.horizontalAdvance(tabs->GetTabCaption(2)) + 10;
    // Each case gives the tab selected before, the click column at row 10, the expected tab and
    // the page expected to be visible. The last case clicks 3 columns past both heads, so
    // selection stays at tab 1.
    const struct {
        int selectedBefore, column, selected;
        const char *page;
    } cases[] = {
        {2, 2, 1, "frameRS232"},
        {2, right1 - 2, 1, "frameRS232"},
        {1, right1 + 3, 2, "frameVELKControl"},
        {1, right2, 2, "frameVELKControl"},
        {1, right2 + 3, 1, "frameRS232"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // Preselecting the other tab makes each click prove that it changes the selection, except
        // in the final case.
        tabs->setCurrentTabIndex(c.selectedBefore);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, {c.column, 10});
        EXPECT_EQ(tabs->CurrentTabIndex(), c.selected);
        EXPECT_TRUE(control<QGroupBox>(c.page)->isVisible());
    }
}

TEST_F(LanWindow, withoutAPortTheFactoryTabShowsQuestionMarksAndCannotWrite) {
    open();
    // With no port, nothing is read. The factory fields show "?", the write button stays disabled
    // and no message box appears.
    for (const char *name : {"Combo1", "Combo2", "Combo3", "Combo4"})
        EXPECT_EQ(list(name)->currentText(), "?") << name;
    for (const char *name : {"txtFactoryUsername", "txtFactoryPassword", "txtFactoryPassword2"})
        EXPECT_EQ(box(name)->text(), "?") << name;
    EXPECT_FALSE(control<QPushButton>("cmdQLVLANFactory")->isEnabled());
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(LanWindow, closingAWindowThatReadNothingKeepsTheStoredValues) {
    lan().LanIP = QStringLiteral("10.1.2.3");
    lan().LanUser = QStringLiteral("keeper");
    lan().LanIPMode = 0;
    lan().ModuleSerialNo = QStringLiteral("SN-OLD");
    // The copy is taken after the members are set, so the equality check covers them across an
    // open and close that read nothing.
    const project::LanProjectSettingsRecord before = lan();
    open();
    close();
    EXPECT_EQ(lan(), before);
}

TEST_F(LanWindow, standardValuesAreStoredAtClosingButNothingIsSent) {
    open();
    click("cmdStdValue2");
    EXPECT_EQ(list("cboIPmode")->currentText(), "Static IP");
    EXPECT_EQ(list("cboIPaddress")->currentText(), "192.168.112.185");
    close();
    // Static IP shown in the list is stored as LanIPMode 0; the typed-values case shows DHCP
    // stored as 1.
    EXPECT_EQ(lan().LanIPMode, 0);
    EXPECT_EQ(lan().LanIP.value(), "192.168.112.185");
    // value() keeps the padding, here two trailing spaces after the mask. withoutPadding() is used
    // where only the text matters.
    EXPECT_EQ(lan().LanMask.value(), "255.255.255.0  ");
    EXPECT_EQ(lan().LanGateway.withoutPadding(), "192.168.1.1");
    EXPECT_EQ(lan().LanLocalPort.value(), "6001");
    EXPECT_EQ(lan().LanInactivity.value(), "0       ");
    EXPECT_EQ(lan().LanUser.withoutPadding(), "qorvu");
    EXPECT_EQ(lan().LanPassword.withoutPadding(), "qorvu");
    EXPECT_EQ(lan().FactoryIP.value(), "192.168.112.185") << "the factory tab read nothing and stays";
}

TEST_F(LanWindow, typedConfigurationValuesAreStoredAndBlankBoxesKeepTheirMembers) {
    // Set before open, so the gateway box, which loading leaves blank, shows that a blank box
    // keeps its member.
    lan().LanGateway = QStringLiteral("10.0.0.1");
    open();
    type(list("cboIPaddress"), QStringLiteral("10.0.0.9"));
    close();
    EXPECT_EQ(lan().LanIP.withoutPadding(), "10.0.0.9");
    EXPECT_EQ(lan().LanGateway.withoutPadding(), "10.0.0.1");
    EXPECT_EQ(lan().LanIPMode, 1) << "DHCP is what the list shows";
}

TEST_F(LanWindow, keyFiltersLetOnlyTheirCharactersThrough) {
    open();
    struct Case {
        const char *name;
        QString typed;
        QString kept;
    };
    // Each case gives the target name, the typed text and what the filter keeps. For example,
    // "60.01x" in the port box keeps only the digits "6001", while Combo1 keeps dots.
    const Case cases[] = {
        {"txtUserID", "ad min-1_Z", "admin1_Z"},
        {"txtPassword", "pass word!", "password"},
        {"txtFactoryUsername", "a.b", "ab"},
        {"cboIPaddress", "1a9.2-3.x4", "19.23.4"},
        {"Combo1", "10.0.0.1", "10.0.0.1"},
        {"cboLocalport", "60.01x", "6001"},
        {"Combo4", "12a3", "123"},
    };
    for (const Case &c : cases) {
        auto *target = qobject_cast<QWidget *>(platform::findControl(window(), QLatin1String(c.name)));
        ASSERT_NE(target, nullptr) << c.name;
        // retype selects the existing text and types over it, so earlier content does not mix into
        // the result.
        retype(target, c.typed);
        const auto *asList = qobject_cast<QComboBox *>(target);
        // Lists and line edits expose their text differently, so the text is read from whichever
        // type the target turns out to be.
        const QString shown = asList ? asList->currentText() : qobject_cast<QLineEdit *>(target)->text();
        EXPECT_EQ(shown, c.kept) << c.name;
    }
    auto *user = box("txtUserID");
    // Backspace on "admin1_Z" removes the Z, even though the filter judges typed characters.
    QTest::keyClick(user, Qt::Key_Backspace);
    EXPECT_EQ(user->text(), "admin1_") << "backspace always passes";
}

// The key filters judge typed characters only: the editing keys work in the address boxes, and Escape
// closes the window from any box.
TEST_F(LanWindow, editingKeysWorkInTheAddressBoxesAndEscapeClosesTheWindow) {
    open();
    control<RegisterTab>("RegisterTab1")->setCurrentTabIndex(2);
    click("cmdStdValue2");
    // ASSERT so the editing-key checks start from a known address.
    ASSERT_EQ(list("cboIPaddress")->currentText(), "192.168.112.185");
    EXPECT_TRUE(harness::editingKeysWork(*list("cboIPaddress")->lineEdit()));
    retype(list("cboIPaddress"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(list("cboIPaddress")->currentText(), "127.0.0.1") << "selected all, then typed over";
    type(box("txtVELK10IPAddress"), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(harness::editingKeysWork(*box("txtVELK10IPAddress")));

    // Each name gets a fresh open(), because Escape closed the window in the pass before.
    for (const char *name : {"cboIPaddress", "txtVELK10IPAddress", "txtUserID"}) {
        SCOPED_TRACE(name);
        open();
        control<RegisterTab>("RegisterTab1")->setCurrentTabIndex(2);
        auto *target = qobject_cast<QWidget *>(platform::findControl(window(), QLatin1String(name)));
        ASSERT_NE(target, nullptr);
        auto *asList = qobject_cast<QComboBox *>(target);
        // For a combo box, the key goes to its line edit, which takes the focus.
        QWidget *editor = asList ? asList->lineEdit() : target;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(window().isVisible());
    }
}

TEST_F(LanWindow, passwordsAreMaskedUnlessTheStoredSettingUnmasksThem) {
    open();
    EXPECT_EQ(box("txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("txtFactoryPassword2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("txtPPPOEPassword")->echoMode(), QLineEdit::Password);

    QTest::mouseClick(control<QCheckBox>("chkFactoryPassword"), Qt::LeftButton);
    EXPECT_EQ(box("txtFactoryPassword")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(box("txtFactoryPassword2")->echoMode(), QLineEdit::Normal);
    window().findChild<QCheckBox *>(QStringLiteral("chkPPPOEPassword"))->click();
    EXPECT_EQ(box("txtPPPOEPassword")->echoMode(), QLineEdit::Normal);
    close();
    // After closing, one setting reads "0" and the other "1", matching the masks seen after
    // reopening below.
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Password Hidden 1"), QStringLiteral("Value")), "0");
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Password Hidden 2"), QStringLiteral("Value")), "1");

    open();
    EXPECT_EQ(box("txtFactoryPassword")->echoMode(), QLineEdit::Normal) << "the choice is remembered";
    EXPECT_EQ(box("txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("txtPPPOEPassword")->echoMode(), QLineEdit::Password) << "the PPPoE mask is not remembered";
}

TEST_F(LanWindow, searchChoiceGoesIntoTheAddressBoxOnlyWhenOneWasMade) {
    // Built directly rather than through open(), since only the click handler and the address box
    // are needed.
    SearchingLanWindow searching;
    auto *address =
        qobject_cast<EntryBox *>(platform::findControl(searching, QStringLiteral("txtVELK10IPAddress")));
    ASSERT_NE(address, nullptr);
    struct Case {
        QString choice;
        QString shown;
    };
    // A blank or whitespace-only choice leaves the previous address, so the second and third cases
    // still show 10.0.0.7.
    const Case cases[] = {
        {"10.0.0.7", "10.0.0.7"}, {"   ", "10.0.0.7"}, {"", "10.0.0.7"}, {"10.0.0.8", "10.0.0.8"}};
    for (const Case &c : cases) {
        searching.choice = c.choice;
        searching.openSearch_Click();
        EXPECT_EQ(address->text(), c.shown) << qPrintable(c.choice);
    }
}

TEST_F(LanWindow, searchButtonOpensTheLanSearchModallyOverTheWindow) {
    open();
    QString opened;
    QWidget *owner = nullptr;
    // The zero timer fires inside the modal loop started by the click. The lambda sees the dialog,
    // records its name and parent, and closes it so click() can return.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        opened = dialog->objectName();
        owner = dialog->parentWidget();
        dialog->close();
    });
    click("Command1");
    EXPECT_EQ(opened, "frmSearchLAN");
    EXPECT_EQ(owner, &window());
    // The dialog is closed without a choice, so the address box keeps its non-blank value.
    EXPECT_EQ(box("txtVELK10IPAddress")->text().trimmed().isEmpty(), false)
        << "closing the search without a choice keeps the address";
}
