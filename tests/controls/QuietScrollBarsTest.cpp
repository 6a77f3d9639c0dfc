#include "controls/QuietScrollBars.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The tests' start-up takes the menus away as the program's does. A scroll bar made after that, the list
// of a combo box that opens for the first time, opens no menu on a right-click either: Qt's menu would run
// an event loop of its own and hold a run still.
TEST(QuietScrollBars, rightClickOnTheScrollBarOfAListOpenedLater_opensNoMenu) {
    QComboBox combo;
    combo.setEditable(true); // its list has a scroll bar in every style
    for (int i = 0; i < 100; ++i)
        combo.addItem(QString::number(i));
    combo.setMaxVisibleItems(5);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QScrollBar *bar = combo.view()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, 10000));

    // Runs inside the menu's own loop should one open, or after the right-click when none did.
    bool looked = false;
    bool menuOpened = false;
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menuOpened = true;
            menu->close();
        }
        looked = true;
    });
    const QPoint inside(bar->width() / 2, bar->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
    QApplication::sendEvent(bar, &rightClick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looked; }, 10000));

    EXPECT_FALSE(menuOpened);
    combo.hidePopup();
}
