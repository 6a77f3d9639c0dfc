#include "WizardFixture.h"

#include "harness/Harness.h"

#include "commands/frmIRControl.h"
#include "commands/frmUserCmd.h"
#include "controls/RegisterTab.h"
#include "lan/frmLAN.h"
#include "mainwindow/frmService.h"
#include "platform/ControlLookup.h"
#include "platform/Settings.h"
#include "text/LanguageText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {

QString nameOf(const QWidget &control) {
    const QVariant index = control.property(platform::ControlIndexProperty);
    QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                  : control.objectName();
    return index.isValid() ? QStringLiteral("%1(%2)").arg(name).arg(index.toInt()) : name;
}

// A part of another control that the user reaches through that control: the edit field of a list, the
// scroll bars and viewport of a scrolled view.
bool partOfAnotherControl(const QWidget &widget) {
    const QWidget *parent = widget.parentWidget();
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractScrollArea *>(parent) ||
           (parent && qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()));
}

// What the user works with: what takes the focus or a click.
bool isControl(const QWidget &widget) {
    return (widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget)) &&
           !partOfAnotherControl(widget);
}

QString accessibleNameOf(QWidget &control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&control);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

struct NamedControl {
    QString control; // "name(index) in window"
    QString name;    // its accessible name
    bool enabled;
};

// The controls the window shows now.
using NamedControls = QList<NamedControl>;

NamedControls controlsShown(const QWidget &window) {
    NamedControls shown;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->isVisibleTo(&window) && isControl(*widget))
            shown.append({QStringLiteral("%1 in %2").arg(nameOf(*widget), window.objectName()),
                          accessibleNameOf(*widget), widget->isEnabled()});
    return shown;
}

// What the window shows, as one set of controls for each tab of each of its tab strips (the controls
// outside the strips are in every set).
QList<NamedControls> controlsOnEveryTab(QWidget &window) {
    QList<NamedControls> sets{controlsShown(window)};
    for (RegisterTab *tabs : window.findChildren<RegisterTab *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int shown = tabs->CurrentTabIndex();
        for (int tab = 1; tab <= tabs->TabCount(); ++tab) {
            tabs->setCurrentTabIndex(tab);
            sets << controlsShown(window);
        }
        tabs->setCurrentTabIndex(shown);
    }
    return sets;
}

QStringList namelessControls(QWidget &window) {
    QStringList nameless;
    for (const NamedControls &set : controlsOnEveryTab(window))
        for (const auto &[control, name, enabled] : set)
            if (name.isEmpty())
                nameless << control;
    return nameless;
}

} // namespace

class AccessibleNamesTest : public WizardFixture {};

// Screen readers and UI test tools know a control by its accessible name: its caption, the label that
// names it, its tooltip or the title of its frame. Every control of every window has one, on every page
// and tab.
TEST_F(AccessibleNamesTest, everyControlOfEveryWindowHasAName) {
    ASSERT_TRUE(start());
    QStringList nameless;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        nameless << namelessControls(window());
        window().cmdNavi_Click(1);
    }
    for (const auto &secondary : secondaryWindows()) {
        // Shown as the user sees it: a control is named once its window has given it its texts.
        secondary->show();
        nameless << namelessControls(*secondary);
    }
    nameless.removeDuplicates();
    EXPECT_TRUE(nameless.isEmpty()) << "without a name:\n  "
                                    << nameless.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// What a screen reader learns of a tab strip: its role, and each tab's role, name and selected state, as
// "role name" lines with a "*" for the selected tab.
QStringList tabsAsRead(RegisterTab &strip) {
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    QStringList read{list->role() == QAccessible::PageTabList ? QStringLiteral("list") : QStringLiteral("?")};
    for (int child = 0; child < strip.TabCount(); ++child) {
        const QAccessibleInterface *tab = list->child(child);
        read << QStringLiteral("%1 %2%3").arg(
            tab->role() == QAccessible::PageTab ? QStringLiteral("tab") : QStringLiteral("?"),
            tab->text(QAccessible::Name), tab->state().selected ? QStringLiteral(" *") : QString());
    }
    return read;
}

void pressTab(RegisterTab &strip, int tab) {
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    list->child(tab - 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// The zone strip of page 3 and the LAN window's strip are lists of page tabs, each named by its caption,
// and pressing a tab shows its page as a click on it does.
TEST_F(AccessibleNamesTest, zoneAndLanTabStrips_areListsOfNamedPageTabsThatShowTheirPageWhenPressed) {
    ASSERT_TRUE(start());
    window().cmdNavi_Click(1);
    window().cmdNavi_Click(1);
    auto *zones = control<RegisterTab>(QStringLiteral("TabRoomZone"));
    QStringList expected{"list", "tab Input *"};
    for (int output = 1; output <= 10; ++output)
        expected << QStringLiteral("tab Output %1").arg(output);
    EXPECT_EQ(tabsAsRead(*zones), expected);
    pressTab(*zones, 4);
    EXPECT_EQ(tabsAsRead(*zones).at(4), QStringLiteral("tab Output 3 *"));
    EXPECT_EQ(window().controlAs<QLineEdit>(QStringLiteral("txtRoomName"))->isVisible(), true)
        << "a zone's page shows its room name";

    frmLAN lan(&window());
    lan.show();
    auto *lanTabs = qobject_cast<RegisterTab *>(platform::findControl(lan, QStringLiteral("RegisterTab1")));
    ASSERT_NE(lanTabs, nullptr);
    EXPECT_EQ(tabsAsRead(*lanTabs), QStringList({"list", "tab " + lanTabs->GetTabCaption(1).trimmed() + " *",
                                                 "tab " + lanTabs->GetTabCaption(2).trimmed()}));
    EXPECT_FALSE(lanTabs->GetTabCaption(2).trimmed().isEmpty());
    const auto *factoryPage =
        qobject_cast<QWidget *>(platform::findControl(lan, QStringLiteral("frameRS232")));
    const auto *sessionPage =
        qobject_cast<QWidget *>(platform::findControl(lan, QStringLiteral("frameVELKControl")));
    ASSERT_TRUE(factoryPage && sessionPage);
    pressTab(*lanTabs, 2);
    EXPECT_FALSE(factoryPage->isVisible());
    EXPECT_TRUE(sessionPage->isVisible());
}

namespace {

constexpr int German = 1;
constexpr int English = 2;

void putShippedLanguageFileBesideTheProgram() {
    ASSERT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                            QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"))));
}

// The controls of each set that the user can reach now (enabled) and that are nameless or share their name
// with another of the set, as "name: control, control".
QStringList namesNotOfTheirOwn(const QList<NamedControls> &sets) {
    QStringList faults;
    for (const NamedControls &set : sets) {
        QMap<QString, QStringList> controlsByName;
        for (const auto &[control, name, enabled] : set)
            if (enabled)
                controlsByName[name] << control;
        for (auto named = controlsByName.cbegin(); named != controlsByName.cend(); ++named)
            if (named.key().isEmpty() || named.value().size() > 1)
                faults << QStringLiteral("\"%1\": %2")
                              .arg(named.key(), named.value().join(QStringLiteral(", ")));
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace

class AccessibleNamesInLanguageTest : public WizardFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        putShippedLanguageFileBesideTheProgram();
        platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QString::number(GetParam()));
    }
};

// A screen reader user tells the controls of a window apart by their names alone: each says what the
// control is and which one (which command, which slot, which zone), in the program's language.
TEST_P(AccessibleNamesInLanguageTest, everyControlOfEveryWindow_hasANameOfItsOwnInItsWindow) {
    ASSERT_TRUE(start());
    ASSERT_EQ(modLanguage::LanguageID, GetParam());
    QStringList faults;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        faults << namesNotOfTheirOwn(controlsOnEveryTab(window()));
        window().cmdNavi_Click(1);
    }
    for (const auto &secondary : secondaryWindows()) {
        secondary->show();
        faults << namesNotOfTheirOwn(controlsOnEveryTab(*secondary));
    }
    EXPECT_TRUE(faults.isEmpty()) << "names not of their own:\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleNamesInLanguageTest, ::testing::Values(German, English),
                         [](const ::testing::TestParamInfo<int> &language) {
                             return std::string(language.param == German ? "German" : "English");
                         });

namespace {

struct ExpectedName {
    const char *control;
    int index;
    QString german;
    QString english;
};

// The control of that name and index that the window shows (a list of the window may hold a hidden one of
// the same name).
QWidget *shownControl(const QWidget &window, const QString &name, int index) {
    for (QWidget *widget : window.findChildren<QWidget *>(name)) {
        const QVariant own = widget->property(platform::ControlIndexProperty);
        if (widget->isVisibleTo(&window) && (own.isValid() ? own.toInt() : platform::NoIndex) == index)
            return widget;
    }
    return nullptr;
}

QStringList wrongNames(QWidget &window, std::initializer_list<ExpectedName> expected, int language) {
    QStringList wrong;
    for (const ExpectedName &each : expected) {
        QWidget *control = shownControl(window, QLatin1String(each.control), each.index);
        const QString name = control ? accessibleNameOf(*control) : QStringLiteral("(not shown)");
        const QString &wanted = language == German ? each.german : each.english;
        if (name != wanted)
            wrong << QStringLiteral("%1(%2) in %3: \"%4\", not \"%5\"")
                         .arg(QLatin1String(each.control))
                         .arg(each.index)
                         .arg(window.objectName(), name, wanted);
    }
    return wrong;
}

} // namespace

// The controls that look alike say which one they are: the boxes of a user command, of an IR slot, the
// repetition of a password, the monitor's outputs; and the controls shown as a sign or a picture say what
// they do.
TEST_P(AccessibleNamesInLanguageTest, controlsThatLookAlike_sayWhichTheyAre) {
    ASSERT_TRUE(start());
    const int language = GetParam();
    QStringList wrong;

    window().cmdNavi_Click(1);
    window().cmdNavi_Click(1);
    wrong << wrongNames(window(), {{"cmdMonitorInput", 1, "Ausgang 1", "Output 1"}}, language);
    window().cmdNavi_Click(1);
    window().cmdNavi_Click(1);
    wrong << wrongNames(
        window(),
        {{"listQLVFunc", platform::NoIndex, "Objekt:", "Object:"},
         {"listQLVModified", platform::NoIndex, "Geänderte Objekte (max 40)", "Changed objects (max. 40)"},
         {"cmdAddList", platform::NoIndex, "Objekt hinzufügen", "Add object"},
         {"cmdRemoveList", platform::NoIndex, "Objekt entfernen", "Remove object"}},
        language);

    frmUserCmd commands(&window());
    commands.show();
    auto *pages = qobject_cast<QScrollBar *>(platform::findControl(commands, QStringLiteral("VScroll1")));
    ASSERT_NE(pages, nullptr);
    pages->setValue(1); // commands 5 to 8
    wrong << wrongNames(commands,
                        {{"txtInfo", 2, "Befehl 7 Beschreibung", "Command 7 Description"},
                         {"txtUserASC", 2, "Befehl 7 ASCII", "Command 7 ASCII"},
                         {"txtUserHEX", 2, "Befehl 7 HEX", "Command 7 Hex"},
                         {"cboWaitNextUsrCmd", 2, "Befehl 7 Wartezeit vor dem Folgebefehl",
                          "Command 7 Delay before the next command"},
                         {"cboNextUsrCmd", 2, "Befehl 7 Folgebefehl", "Command 7 Next command"},
                         {"cboNextUsrCmdWait", 2, "Befehl 7 Wartezeit nach dem Folgebefehl",
                          "Command 7 Delay after the next command"},
                         {"chkOutLAN", 0, "Befehl 5 Über LAN senden", "Command 5 Send over LAN"}},
                        language);

    frmIRControl infrared(&window());
    infrared.show();
    wrong << wrongNames(
        infrared,
        {{"txtText", 5, "IR Command 05 Hersteller/Model", "IR command 05 Maker/model"},
         {"txtText2", 5, "IR Command 05 IR Funktion (Taste)", "IR command 05 IR function (key)"}},
        language);

    frmLAN lan(&window());
    lan.show();
    wrong << wrongNames(lan,
                        {{"chkFactoryPassword", platform::NoIndex, "Passwörter verbergen", "Hide passwords"},
                         {"txtFactoryPassword2", platform::NoIndex, "Factory-Password (Wiederholung)",
                          "Factory password (repeat)"},
                         {"Combo1", platform::NoIndex, "Factory-IP address", "Factory IP address"}},
                        language);

    frmService service;
    service.show();
    wrong << wrongNames(service,
                        {{"Command2", platform::NoIndex, "Refresh EEPROM Extern", "Refresh External EEPROM"}},
                        language);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("\n")).toStdString();
}
