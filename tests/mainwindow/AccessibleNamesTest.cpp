#include "WizardFixture.h"

#include "harness/Harness.h"

#include "commands/frmIRControl.h"
#include "commands/frmUserCmd.h"
#include "controls/RegisterTab.h"
#include "lan/frmLAN.h"
#include "mainwindow/ConnectionPage.h"
#include "mainwindow/RoomZonePage.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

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

// Looks at the window as it is, then with each tab of each of its tab strips shown in turn.
void lookOnEveryTab(QWidget &window, const std::function<void()> &look) {
    look();
    for (RegisterTab *tabs : window.findChildren<RegisterTab *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int shown = tabs->CurrentTabIndex();
        for (int tab = 1; tab <= tabs->TabCount(); ++tab) {
            tabs->setCurrentTabIndex(tab);
            look();
        }
        tabs->setCurrentTabIndex(shown);
    }
}

// What the window shows, as one set of controls for each tab of each of its tab strips (the controls
// outside the strips are in every set).
QList<NamedControls> controlsOnEveryTab(QWidget &window) {
    QList<NamedControls> sets;
    lookOnEveryTab(window, [&] { sets << controlsShown(window); });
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
    wrong << wrongNames(window(),
                        {{"Combo1", platform::NoIndex, "Schnittstelle:", "Port:"},
                         {"Combo2", platform::NoIndex, "Baudrate:", "Baud rate:"},
                         {"Combo3", platform::NoIndex, "Parity:", "Parity:"}},
                        language);
    window().cmdNavi_Click(1);
    wrong << wrongNames(window(), {{"cmdMonitorInput", 1, "Monitor Ausgang 1", "Monitor Output 1"}},
                        language);
    window().cmdNavi_Click(1);
    wrong << wrongNames(window(),
                        {{"txtAdrArea", platform::NoIndex, "Hauptgrp.", "Main grp."},
                         {"txtAdrLine", platform::NoIndex, "Mittelgrp.", "Middle grp."}},
                        language);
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

namespace {

QString entryOf(const QComboBox &box) {
    return box.isEditable() ? box.lineEdit()->text() : box.currentText();
}

// What a screen reader learns of a combo box besides its name: its value, its text and the entries its list
// says are selected, as "value | text | selected".
QString entryAsRead(QComboBox &box) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface *text = accessible->textInterface();
    QStringList selected;
    if (QAccessibleInterface *list = accessible->child(0)) {
        for (int row = 0; row < list->childCount(); ++row)
            if (list->child(row)->state().selected)
                selected << list->child(row)->text(QAccessible::Name);
    }
    return QStringList{accessible->text(QAccessible::Value),
                       text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)"),
                       selected.join(QStringLiteral(", "))}
        .join(QStringLiteral(" | "));
}

// The combo boxes the window shows, on any of its tabs, that do not say their entry as their value and
// their text, with the entry chosen as the one selected in their list.
QStringList combosNotSayingTheirEntry(QWidget &window) {
    QStringList faults;
    lookOnEveryTab(window, [&] {
        for (QComboBox *box : window.findChildren<QComboBox *>()) {
            if (!box->isVisibleTo(&window))
                continue;
            const QString chosen = box->currentIndex() >= 0 ? box->itemText(box->currentIndex()) : QString();
            const QString wanted =
                QStringList{entryOf(*box), entryOf(*box), chosen}.join(QStringLiteral(" | "));
            const QString read = entryAsRead(*box);
            if (read != wanted)
                faults << QStringLiteral("%1 in %2 (\"%3\"): \"%4\", not \"%5\"")
                              .arg(nameOf(*box), window.objectName(), accessibleNameOf(*box), read, wanted);
        }
    });
    faults.removeDuplicates();
    return faults;
}

// A row of buttons of which one is chosen, as a screen reader learns it: "name" for each button, with
// " (checked)" for the chosen one; "not checkable" for a button that does not say it can be.
QStringList choicesAsRead(const QList<QPushButton *> &buttons) {
    QStringList read;
    for (QPushButton *button : buttons) {
        if (!button->isVisibleTo(button->window()))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        const QAccessible::State state = accessible->state();
        read << accessible->text(QAccessible::Name).trimmed() +
                    (!state.checkable ? QStringLiteral(" (not checkable)")
                     : state.checked  ? QStringLiteral(" (checked)")
                                      : QString());
    }
    return read;
}

template <std::size_t N> QList<QPushButton *> listOf(const std::array<QPushButton *, N> &buttons) {
    return QList<QPushButton *>(buttons.begin(), buttons.end());
}

} // namespace

// Every combo box of every window says its entry, in either language: as its value, as its text, and as
// the entry selected in its list, after a change by a key as well.
TEST_P(AccessibleNamesInLanguageTest, everyComboBoxOfEveryWindow_saysItsEntry) {
    ASSERT_TRUE(start());
    QStringList faults;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        faults << combosNotSayingTheirEntry(window());
        window().cmdNavi_Click(1);
    }
    for (const auto &secondary : secondaryWindows()) {
        secondary->show();
        faults << combosNotSayingTheirEntry(*secondary);
    }
    EXPECT_TRUE(faults.isEmpty()) << "combo boxes that do not say their entry:\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();

    frmUserCmd commands(&window());
    commands.show();
    auto *pages = qobject_cast<QScrollBar *>(platform::findControl(commands, QStringLiteral("VScroll1")));
    ASSERT_NE(pages, nullptr);
    pages->setValue(1); // commands 5 to 8
    auto *delay =
        qobject_cast<QComboBox *>(platform::findControl(commands, QStringLiteral("cboWaitNextUsrCmd"), 2));
    ASSERT_NE(delay, nullptr);
    delay->setCurrentIndex(1);
    delay->setFocus();
    QTest::keyClick(delay, Qt::Key_Down);
    const bool german = GetParam() == German;
    EXPECT_EQ(accessibleNameOf(*delay), german ? QStringLiteral("Befehl 7 Wartezeit vor dem Folgebefehl")
                                               : QStringLiteral("Command 7 Delay before the next command"));
    EXPECT_EQ(entryAsRead(*delay), german ? QStringLiteral("Warte 500 msek | Warte 500 msek | Warte 500 msek")
                                          : QStringLiteral("Wait 500 ms | Wait 500 ms | Wait 500 ms"));
}

// The monitor's sources and a zone's inputs show the chosen one by a frame around it; a screen reader
// learns it as the checked one of buttons that can be checked, each monitor button says that it chooses the
// monitor's source, and each input button which input of which zone it chooses.
TEST_P(AccessibleNamesInLanguageTest, chosenMonitorSourceAndZoneInput_sayTheyAreChecked) {
    ASSERT_TRUE(start());
    const bool german = GetParam() == German;
    window().cmdNavi_Click(1);
    window().cmdNavi_Click(1);
    wizard::RoomZonePage &page = window().roomZonePage();

    page.ShowMonitorInput(12);
    const QStringList monitor = choicesAsRead(listOf(page.controls().cmdMonitorInput));
    ASSERT_EQ(monitor.size(), 15);
    for (int source = 0; source < 15; ++source) {
        const QString output = german ? QStringLiteral("Ausgang %1") : QStringLiteral("Output %1");
        const QString input = german ? QStringLiteral("Eingang %1") : QStringLiteral("Input %1");
        const QString name = source == 0    ? (german ? QStringLiteral("Aus") : QStringLiteral("Off"))
                             : source <= 10 ? output.arg(source)
                                            : input.arg(source - 10);
        EXPECT_EQ(monitor[source], QStringLiteral("Monitor ") + name +
                                       (source == 12 ? QStringLiteral(" (checked)") : QString()));
    }

    auto *zones = control<RegisterTab>(QStringLiteral("TabRoomZone"));
    zones->setCurrentTabIndex(4);
    page.TabRoomZone_TabClick(4);
    page.ShowInputSelect(2);
    const QString input =
        german ? QStringLiteral("Output 3 Eingang %1") : QStringLiteral("Output 3 Input %1");
    EXPECT_EQ(choicesAsRead(listOf(page.controls().cmdInputSelect)),
              QStringList({input.arg(1), input.arg(2) + " (checked)", input.arg(3), input.arg(4)}));
    page.ShowInputSelect(4);
    EXPECT_EQ(choicesAsRead(listOf(page.controls().cmdInputSelect)),
              QStringList({input.arg(1), input.arg(2), input.arg(3), input.arg(4) + " (checked)"}));
}

// The mark beside each row of page 2's hardware list is a picture; a screen reader hears with the row whether
// its card is there, in the words of the legend under the list, after a read has marked it as well.
TEST_P(AccessibleNamesInLanguageTest, hardwareRows_sayWhetherTheCardIsThere) {
    ASSERT_TRUE(start());
    const bool german = GetParam() == German;
    window().cmdNavi_Click(1);
    window().connectionPage().SetComponentMark(2, true);
    window().connectionPage().SetComponentMark(11, true);

    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(control<QListWidget>(QStringLiteral("listQLVComponents")));
    QStringList heard;
    for (int row = 0; row < list->childCount(); ++row)
        heard << list->child(row)->text(QAccessible::Name);
    ASSERT_EQ(heard.size(), 13);
    const QString present = german ? QStringLiteral("Vorhanden") : QStringLiteral("Present");
    const QString absent = german ? QStringLiteral("Nicht vorhanden") : QStringLiteral("Not present");
    const QString card =
        german ? QStringLiteral("Ausgangskarte %1: %2") : QStringLiteral("Output card %1: %2");
    EXPECT_EQ(heard[0], card.arg(1).arg(absent));
    EXPECT_EQ(heard[2], card.arg(3).arg(present));
    EXPECT_EQ(heard[9], card.arg(10).arg(absent));
    EXPECT_EQ(heard[11], (german ? QStringLiteral("QLV-EIB/KNX Modul Online: ")
                                 : QStringLiteral("QLV EIB/KNX module online: ")) +
                             present);
    EXPECT_EQ(heard[12],
              (german ? QStringLiteral("QLV-Erweiterungskarte: ") : QStringLiteral("QLV expansion card: ")) +
                  absent);

    window().connectionPage().SetComponentMark(2, false);
    EXPECT_EQ(list->child(2)->text(QAccessible::Name), card.arg(3).arg(absent));
}

namespace {

// The letter after a caption's accelerator mark ("&Laden": l), or none.
QChar acceleratorOf(const QString &caption) {
    for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < caption.size();
         at = caption.indexOf(QLatin1Char('&'), at + 2)) {
        if (caption[at + 1] != QLatin1Char('&'))
            return caption[at + 1].toLower();
    }
    return {};
}

// The Alt keys that more than one shown, enabled control of the window answers to, on any of its tabs: such a
// key only moves the focus between them, and presses none.
QStringList altKeysTaken(QWidget &window) {
    QStringList faults;
    lookOnEveryTab(window, [&] {
        QMap<QChar, QStringList> controlsByKey;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(&window) || !widget->isEnabled())
                continue;
            QChar key;
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                key = acceleratorOf(button->text());
            else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
                key = acceleratorOf(label->text());
            if (!key.isNull())
                controlsByKey[key] << nameOf(*widget);
        }
        for (auto each = controlsByKey.cbegin(); each != controlsByKey.cend(); ++each)
            if (each.value().size() > 1)
                faults << QStringLiteral("Alt+%1 in %2: %3")
                              .arg(each.key().toUpper(), window.objectName(),
                                   each.value().join(QStringLiteral(", ")));
    });
    faults.removeDuplicates();
    return faults;
}

} // namespace

// An Alt key presses its control only where no other shown control of the window answers to it, on every
// page, in either language.
TEST_P(AccessibleNamesInLanguageTest, everyWindow_eachAltKeyPressesOneControl) {
    ASSERT_TRUE(start());
    QStringList faults;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        faults << altKeysTaken(window());
        window().cmdNavi_Click(1);
    }
    for (const auto &secondary : secondaryWindows()) {
        secondary->show();
        faults << altKeysTaken(*secondary);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}
