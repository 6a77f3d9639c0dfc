#include "harness/PrintQt.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A tool that selects a row (a screen reader's or voice control's "toggle" on a list entry) chooses it as a
// click does where the list takes input, and changes nothing anywhere else: the highlighted row is always the
// one the program reads.
namespace {

QStringList rowNames() {
    return {QStringLiteral("001 Ausgang 1"), QStringLiteral("002 Ausgang 2"), QStringLiteral("003 Ausgang 3"),
            QStringLiteral("004 Ausgang 4")};
}

// The entry of the list as a tool finds it below the list's own object.
QAccessibleInterface *entryOf(QAbstractItemView &list, const QString &name) {
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&list);
    for (int i = 0; view && i < view->childCount(); ++i) {
        QAccessibleInterface *child = view->child(i);
        if (child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

void toggleByTool(QAbstractItemView &list, const QString &name) {
    QAccessibleInterface *entry = entryOf(list, name);
    ASSERT_NE(entry, nullptr) << name.toStdString();
    ASSERT_NE(entry->actionInterface(), nullptr);
    entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

QList<int> selectedRows(const QAbstractItemView &list) {
    QList<int> rows;
    for (const QModelIndex &index : list.selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

enum class ListState { TakesInput, Disabled, Hidden };

struct Case {
    const char *name;
    ListState state;
};

class ListSelection : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(&list);
        list.addItems(rowNames());
        list.setCurrentRow(0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QListWidget list;
};

TEST_P(ListSelection, aRowSelectedByATool_isTheChoiceWhereTheListTakesInput_andNothingElsewhere) {
    const ListState state = GetParam().state;
    list.setEnabled(state != ListState::Disabled);
    if (state == ListState::Hidden)
        list.hide();
    QSignalSpy chosen(&list, &QListWidget::currentRowChanged);

    toggleByTool(list, QStringLiteral("003 Ausgang 3"));

    const int choice = state == ListState::TakesInput ? 2 : 0;
    EXPECT_EQ(list.currentRow(), choice);
    EXPECT_EQ(selectedRows(list), QList<int>{choice}) << "the highlighted row";
    EXPECT_EQ(chosen.count(), state == ListState::TakesInput ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryState, ListSelection,
                         ::testing::Values(Case{"takesInput", ListState::TakesInput},
                                           Case{"disabled", ListState::Disabled},
                                           Case{"hidden", ListState::Hidden}),
                         [](const ::testing::TestParamInfo<Case> &info) { return info.param.name; });

// The keys and the mouse still choose as they always did: one change each, highlight and choice together.
TEST_F(ListSelection, keysAndClicks_chooseOnceEach) {
    QSignalSpy chosen(&list, &QListWidget::currentRowChanged);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(selectedRows(list), QList<int>{3});
    EXPECT_EQ(chosen.count(), 2);
}

// A closed combo box's list shows the box's entry selected, whatever a tool selects in it.
TEST(ComboBoxListSelection, anEntrySelectedByAToolInTheClosedList_goesBackToTheBoxsEntry) {
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *box = new QComboBox;
    column->addWidget(box);
    box->addItems(rowNames());
    box->setCurrentIndex(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy chosen(box, &QComboBox::currentIndexChanged);
    // The box's own object makes its list known to a tool.
    ASSERT_NE(QAccessible::queryAccessibleInterface(box), nullptr);

    toggleByTool(*box->view(), QStringLiteral("004 Ausgang 4"));

    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(selectedRows(*box->view()), QList<int>{1});
    EXPECT_EQ(chosen.count(), 0);
}

} // namespace
