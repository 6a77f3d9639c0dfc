#include "controls/PageListBox.h"
#include "harness/AccessibleEvents.h"
#include "harness/PrintQt.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page with a list of checkable rows, the second of them checked, and a row current.
struct PageWithList {
    QWidget page;
    PageListBox *list = new PageListBox(&page);

    PageWithList() {
        (new QVBoxLayout(&page))->addWidget(list);
        for (int row = 0; row < 4; ++row) {
            auto *item = new QListWidgetItem(QStringLiteral("Group %1").arg(row + 1), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(row == 1 ? Qt::Checked : Qt::Unchecked);
        }
        list->setCurrentRow(0);
    }
};

// "Focus", "SelectionAdd", "StateChanged": the kinds of the list's events, with the row and what a state
// change names.
QStringList eventsOf(const harness::AccessibleEvents &heard, const QObject &list) {
    QStringList of;
    for (qsizetype i = 0; i < heard.heard().size(); ++i) {
        const QString &event = heard.heard()[i];
        if (heard.sources()[i] != &list || event.startsWith(QLatin1String("TableModelChanged")))
            continue;
        QString line =
            event.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + event.section(QLatin1Char(' '), 2, 2);
        if (event.contains(QLatin1String(" = ")))
            line += QStringLiteral(" = ") + event.section(QStringLiteral(" = "), -1);
        of << line;
    }
    return of;
}

} // namespace

// A list filled on a page out of sight puts none of its rows in a reader's ear; its rows, choice and marks
// change all the same, and the page's handlers hear of it. Shown, the list tells of its current row and
// selection as Qt's lists do.
TEST(PageListBox, outOfSight_tellsNoCurrentOrSelectedRow_yetChangesAsTheCodeSays) {
    PageWithList shown;
    shown.page.show();
    PageWithList hidden;
    harness::AccessibleEvents heard;
    QSignalSpy hiddenRows(hidden.list, &QListWidget::currentRowChanged);

    for (PageWithList *each : {&shown, &hidden}) {
        each->list->setCurrentRow(2);
        each->list->item(3)->setCheckState(Qt::Checked);
    }

    EXPECT_EQ(hidden.list->currentRow(), 2);
    EXPECT_TRUE(hidden.list->item(2)->isSelected());
    EXPECT_EQ(hidden.list->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(hiddenRows.count(), 1);
    EXPECT_TRUE(eventsOf(heard, *hidden.list).isEmpty())
        << eventsOf(heard, *hidden.list).join('\n').toStdString();
    EXPECT_EQ(eventsOf(heard, *shown.list), QStringList({"SelectionAdd #2", "SelectionRemove #0", "Focus #2",
                                                         "StateChanged #3 = checked"}));
}

// A row's check mark that changes is heard as the row's checked state, whichever way it changes: the user's
// Space on the row, or the page's own code.
TEST(PageListBox, aChangedCheckMarkIsHeardAsTheRowsCheckedState) {
    PageWithList window;
    window.page.show();
    QApplication::setActiveWindow(&window.page);
    window.list->setFocus();
    window.list->setCurrentRow(1);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window.list);
    ASSERT_NE(list, nullptr);
    harness::AccessibleEvents heard;

    QTest::keyClick(window.list->viewport(), Qt::Key_Space);
    ASSERT_EQ(window.list->item(1)->checkState(), Qt::Unchecked) << "Space toggles the current row";
    EXPECT_FALSE(list->child(1)->state().checked);
    window.list->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(list->child(0)->state().checked);
    window.list->item(0)->setText(QStringLiteral("Renamed"));

    const QStringList states = eventsOf(heard, *window.list).filter(QStringLiteral("StateChanged"));
    EXPECT_EQ(states, QStringList({"StateChanged #1 = checked", "StateChanged #0 = checked"}));
}
