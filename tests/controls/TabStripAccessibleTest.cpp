#include "controls/RegisterTab.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A strip of three tabs "Input", "Output 1", "Output 2" with a box on its pages, shown, tab 1 selected.
struct Strip {
    Strip() {
        window.resize(400, 160);
        tabs = new RegisterTab(&window);
        tabs->setGeometry(0, 0, 400, 160);
        tabs->setTabCount(3);
        const QStringList captions{"Input", "Output 1", "Output 2"};
        for (int tab = 1; tab <= 3; ++tab) {
            tabs->SetTabCaption(tab, captions[tab - 1]);
            tabs->SetTabToolTipText(tab, QStringLiteral("Tip %1").arg(tab));
        }
        box = new QLineEdit(tabs);
        box->setGeometry(20, 60, 100, 24);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QAccessibleInterface &strip() const { return *QAccessible::queryAccessibleInterface(tabs); }
    QAccessibleInterface *tab(int number) const { return strip().child(number - 1); }

    QWidget window;
    RegisterTab *tabs = nullptr;
    QLineEdit *box = nullptr;
};

std::vector<QAccessible::Role> rolesOfChildren(const QAccessibleInterface &parent) {
    std::vector<QAccessible::Role> roles;
    for (int child = 0; child < parent.childCount(); ++child)
        roles.push_back(parent.child(child)->role());
    return roles;
}

} // namespace

// A screen reader meets the strip as a list of page tabs named by their captions, and after them the
// controls on its pages.
TEST(TabStripAccessible, stripIsAPageTabListOfItsTabsFollowedByTheControlsOnItsPages) {
    Strip s;
    QAccessibleInterface &strip = s.strip();

    EXPECT_EQ(strip.role(), QAccessible::PageTabList);
    EXPECT_EQ(rolesOfChildren(strip),
              (std::vector<QAccessible::Role>{QAccessible::PageTab, QAccessible::PageTab,
                                              QAccessible::PageTab, QAccessible::EditableText}));
    QStringList names;
    QStringList descriptions;
    for (int tab = 1; tab <= 3; ++tab) {
        QAccessibleInterface *each = s.tab(tab);
        names << each->text(QAccessible::Name);
        descriptions << each->text(QAccessible::Description);
        EXPECT_EQ(each->parent(), &strip) << tab;
        EXPECT_EQ(strip.indexOfChild(each), tab - 1) << tab;
        EXPECT_EQ(s.tab(tab), each) << "the same tab each time, " << tab;
    }
    EXPECT_EQ(names, QStringList({"Input", "Output 1", "Output 2"}));
    EXPECT_EQ(descriptions, QStringList({"Tip 1", "Tip 2", "Tip 3"}));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(s.box);
    EXPECT_EQ(strip.child(3), box);
    EXPECT_EQ(strip.indexOfChild(box), 3);
    EXPECT_EQ(box->parent(), &strip);
    EXPECT_EQ(strip.child(4), nullptr);
}

// A tab's place on the screen is where its head is drawn, so a reader's pointer and a click meet there.
TEST(TabStripAccessible, eachTabLiesWhereItsHeadIsDrawn) {
    Strip s;
    for (int tab = 1; tab <= 3; ++tab) {
        const QRect head = s.tabs->headArea(tab);
        const QRect onScreen = s.tab(tab)->rect();
        EXPECT_EQ(onScreen, QRect(s.tabs->mapToGlobal(head.topLeft()), head.size())) << tab;
        EXPECT_EQ(s.strip().childAt(onScreen.center().x(), onScreen.center().y()), s.tab(tab)) << tab;
    }
}

TEST(TabStripAccessible, onlyTheSelectedTabIsSelectedAndFocusedWithTheStrip) {
    Strip s;
    QApplication::setActiveWindow(&s.window);
    s.box->setFocus(Qt::TabFocusReason);
    s.tabs->setCurrentTabIndex(2);
    for (int tab = 1; tab <= 3; ++tab) {
        const QAccessible::State state = s.tab(tab)->state();
        EXPECT_TRUE(state.selectable) << tab;
        EXPECT_TRUE(state.focusable) << tab;
        EXPECT_EQ(bool(state.selected), tab == 2) << tab;
        EXPECT_FALSE(state.focused) << "the focus is on the box, " << tab;
    }
    EXPECT_EQ(s.strip().focusChild(), QAccessible::queryAccessibleInterface(s.box));

    s.tabs->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(s.tabs->hasFocus());
    EXPECT_TRUE(s.tab(2)->state().focused);
    EXPECT_FALSE(s.tab(1)->state().focused);
    EXPECT_EQ(s.strip().focusChild(), s.tab(2));

    s.tabs->setEnabled(false);
    EXPECT_TRUE(s.tab(1)->state().disabled);
}

// Pressing a tab does what a click on its head does: it selects the tab and tells the host, which shows
// the tab's page. A disabled strip takes no click and offers no press.
TEST(TabStripAccessible, pressingATabSelectsItAndTellsTheHostUnlessTheStripIsDisabled) {
    Strip s;
    QSignalSpy clicks(s.tabs, &RegisterTab::TabClick);
    QAccessibleActionInterface *third = s.tab(3)->actionInterface();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->actionNames(), QStringList({QAccessibleActionInterface::pressAction()}));

    third->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(s.tabs->CurrentTabIndex(), 3);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(s.tab(3)->state().selected);
    EXPECT_FALSE(s.tab(1)->state().selected);

    s.tabs->setEnabled(false);
    QAccessibleActionInterface *first = s.tab(1)->actionInterface();
    EXPECT_EQ(first->actionNames(), QStringList());
    first->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(s.tabs->CurrentTabIndex(), 3);
    EXPECT_EQ(clicks.count(), 1);
}

// Tabs beyond a lowered count leave the list and come back when it grows again.
TEST(TabStripAccessible, loweringTheTabCountDropsTheTabsBeyondIt) {
    Strip s;
    QAccessibleInterface *third = s.tab(3);
    s.tabs->setTabCount(2);
    EXPECT_FALSE(third->isValid());
    EXPECT_EQ(third->text(QAccessible::Name), QString());
    EXPECT_EQ(third->actionInterface()->actionNames(), QStringList());
    EXPECT_EQ(s.strip().childCount(), 2 + 1);
    EXPECT_EQ(s.strip().indexOfChild(third), -1);
    EXPECT_EQ(s.strip().child(2), QAccessible::queryAccessibleInterface(s.box));

    s.tabs->setTabCount(3);
    EXPECT_TRUE(third->isValid());
    EXPECT_EQ(s.strip().child(2), third);
}
