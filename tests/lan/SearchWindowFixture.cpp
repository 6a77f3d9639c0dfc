/*
 * Gives each test a new, shown frmSearchLAN, destroyed in TearDown, with helpers that find its
 * controls by object name. reopen closes the window first, so its close handling stores the
 * settings before a new window reads them. freshWindow instead deletes the stored LANSearch keys
 * so the next window starts from its defaults.
 */
#include <gtest/gtest.h>

#include "SearchWindowFixture.h"

#include "lan/OctetBar.h"
#include "platform/ControlLookup.h"
#include "platform/Settings.h"

#include <QListWidget>
#include <QPushButton>

void SearchWindowTest::SetUp() {
    open();
}

void SearchWindowTest::TearDown() {
    window.reset();
}

void SearchWindowTest::open() {
    window = std::make_unique<frmSearchLAN>();
    window->show();
}

void SearchWindowTest::reopen() {
    window->close();
    window.reset();
    open();
}

EntryBox *SearchWindowTest::box(const char *name) const {
    return window->findChild<EntryBox *>(QLatin1String(name));
}

EntryBox *SearchWindowTest::macBox(int index) const {
    // The six MAC boxes share one name and are told apart by index 0 to 5.
    return qobject_cast<EntryBox *>(platform::findControl(*window, QStringLiteral("txtMACAdr"), index));
}

QPushButton *SearchWindowTest::button(const char *name) const {
    return window->findChild<QPushButton *>(QLatin1String(name));
}

QListWidget *SearchWindowTest::list(const char *name) const {
    return window->findChild<QListWidget *>(QLatin1String(name));
}

QStringList SearchWindowTest::lines(const char *listName) const {
    QStringList texts;
    const QListWidget *control = list(listName);
    for (int i = 0; i < control->count(); ++i)
        texts << control->item(i)->text();
    return texts;
}

int SearchWindowTest::bar(const char *name) const {
    return window->findChild<OctetBar *>(QLatin1String(name))->octet();
}

void SearchWindowTest::setRange(const QStringList &texts) {
    const char *names[] = {"txtDot01", "txtDot02", "txtDot03", "txtDotStart", "txtDotEnd"};
    for (int i = 0; i < 5; ++i)
        box(names[i])->setText(texts.value(i));
}

void SearchWindowTest::freshWindow() {
    // Destroying a widget sends no close event, so the old window stores nothing over the keys
    // deleted next. Mac5 is not in the list because it is never stored.
    window.reset();
    for (const char *key : {"Dot1", "Dot2", "Dot3", "Dot4Start", "Dot4End", "Mac0", "Mac1", "Mac2", "Mac3",
                            "Mac4", "SearchAll"})
        platform::DeleteSetting(QStringLiteral("LANSearch"), QLatin1String(key));
    open();
}
