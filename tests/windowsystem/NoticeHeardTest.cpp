#include "controls/Notice.h"
#include "harness/AccessibleEvents.h"
#include "harness/PrintQt.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The events of one source, in order, without what they carry: "ObjectShow Notification \"...\"".
QStringList eventsFrom(const harness::AccessibleEvents &heard, const QObject &source) {
    QStringList from;
    for (qsizetype i = 0; i < heard.heard().size(); ++i)
        if (heard.sources()[i] == &source) {
            QStringList words = heard.heard()[i].split(QLatin1Char(' '));
            words.removeAt(1); // the control's name
            from << words.join(QLatin1Char(' '));
        }
    return from;
}

QStringList shows(const QStringList &events) {
    return events.filter(QRegularExpression(QStringLiteral("^ObjectShow ")));
}

// A window with two pages, the first of which holds a notice line.
struct TwoPages {
    QWidget window;
    QWidget *first = new QWidget(&window);
    QWidget *second = new QWidget(&window);
    QLabel *line = new QLabel(first);

    TwoPages() {
        auto *pages = new QVBoxLayout(&window);
        pages->addWidget(first);
        pages->addWidget(second);
        (new QVBoxLayout(first))->addWidget(line);
        controls::makeNotice(*line);
        second->hide();
        window.show();
    }

    void turnTo(QWidget &page) {
        (&page == first ? second : first)->hide();
        page.show();
    }
};

} // namespace

// A refusal is spoken once, as it appears: when the user leaves its page and comes back, the line is gone
// and a reader hears nothing of it again; the next refusal appears anew.
TEST(Notice, isSpokenOnceAsItAppears_andNotAgainWhenItsPageIsShownAgain) {
    TwoPages window;
    harness::AccessibleEvents heard;

    controls::showNotice(*window.line, QStringLiteral("Refused"));
    window.turnTo(*window.second);
    window.turnTo(*window.first);

    EXPECT_EQ(shows(eventsFrom(heard, *window.line)), QStringList({"ObjectShow Notification \"Refused\""}));
    EXPECT_FALSE(window.line->isVisible());

    heard.clear();
    controls::showNotice(*window.line, QStringLiteral("Refused again"));
    EXPECT_EQ(shows(eventsFrom(heard, *window.line)),
              QStringList({"ObjectShow Notification \"Refused again\""}));
    EXPECT_TRUE(window.line->isVisible());
}

// What only a reader is told appears to it as a notification of the window, each message anew, and takes no
// room and no click on the screen; an empty message takes it away, and like every notice it does not come
// back with its window.
TEST(Notice, anAnnouncementIsANotificationOfTheWindowThatTheScreenDoesNotShow) {
    TwoPages window;
    window.window.resize(300, 200);
    harness::AccessibleEvents heard;

    controls::announce(*window.line, QStringLiteral("Transfer done"));
    controls::announce(*window.second, QStringLiteral("Search done"));

    QList<QWidget *> notices;
    for (QWidget *child : window.window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != window.first && child != window.second)
            notices << child;
    ASSERT_EQ(notices.size(), 1) << "one for the window, whichever of its parts tells";
    QWidget &notice = *notices.first();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(notice.geometry().isEmpty());
    EXPECT_TRUE(notice.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(notice.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(shows(eventsFrom(heard, notice)), QStringList({"ObjectShow Notification \"Transfer done\"",
                                                             "ObjectShow Notification \"Search done\""}));

    controls::announce(window.window, QString());
    EXPECT_FALSE(notice.isVisible());

    controls::announce(window.window, QStringLiteral("Read"));
    window.window.hide();
    heard.clear();
    window.window.show();
    EXPECT_TRUE(shows(eventsFrom(heard, notice)).isEmpty());
    EXPECT_FALSE(notice.isVisible());
}
