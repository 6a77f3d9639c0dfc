/*
 * Drives an entry box's right-click menu the way a user would. A zero-interval timer polls each
 * pass of the event loop for the pop-up, picks Paste and closes the menu, while the press, the
 * context request and the release go to the box. The test then waits up to ten seconds for the
 * choice and makes the window active again.
 */
#include "EntryBoxMenu.h"

#include "controls/EntryBox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

void pasteFromBoxMenu(EntryBox *box) {
    bool chosen = false;
    // This timer chooses Paste once the menu is open.
    QTimer chooser;
    chooser.setInterval(0);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        chooser.stop();
        for (QAction *action : menu->actions()) {
            // The text after a tab holds the shortcut, so only the part before it is compared with
            // QLineEdit's own translated label; chosen keeps a second match from firing.
            if (!chosen && action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                chosen = true;
                action->trigger();
            }
        }
        menu->close();
    });
    chooser.start();
    // The desktop turns the right button's press into the menu request.
    const QPoint at = box->rect().center();
    QTest::mousePress(box, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &request);
    QTest::mouseRelease(box, Qt::RightButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }, 10000)) << "the menu offers Paste";
    chooser.stop();
    QWidget *window = box->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
}
