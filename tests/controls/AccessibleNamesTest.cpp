#include "controls/AccessibleNames.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QString accessibleNameOf(QWidget &control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

} // namespace

// The tests' start-up names the controls as the program's does. A control without a caption takes its
// tooltip as its name, and the name follows the tooltip; a caption, a label that names the control and a
// name the code gave come first; a list without any of these takes the title of its frame.
TEST(AccessibleNames, aControlWithoutCaptionIsNamedByItsTipOrFrameAndFollowsTheTip) {
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *picture = new QPushButton(&window);
    picture->setToolTip(QStringLiteral("Recent files"));
    auto *captioned = new QPushButton(QStringLiteral("&Next >"), &window);
    captioned->setToolTip(QStringLiteral("To the next page"));
    auto *named = new QPushButton(&window);
    named->setAccessibleName(QStringLiteral("Chosen by the code"));
    named->setToolTip(QStringLiteral("A tip"));
    auto *caption = new QLabel(QStringLiteral("IP address"), &window);
    auto *box = new QLineEdit(&window);
    caption->setBuddy(box);
    box->setToolTip(QStringLiteral("A tip"));
    auto *frame = new QGroupBox(QStringLiteral("Changed objects"), &window);
    auto *list = new QListWidget(frame);
    (new QVBoxLayout(frame))->addWidget(list);
    for (QWidget *control : std::initializer_list<QWidget *>{picture, captioned, named, caption, box, frame})
        column->addWidget(control);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(accessibleNameOf(*picture), QStringLiteral("Recent files"));
    EXPECT_EQ(accessibleNameOf(*captioned), QStringLiteral("Next >"));
    EXPECT_EQ(accessibleNameOf(*named), QStringLiteral("Chosen by the code"));
    EXPECT_EQ(accessibleNameOf(*box), QStringLiteral("IP address"));
    EXPECT_EQ(accessibleNameOf(*list), QStringLiteral("Changed objects"));

    picture->setToolTip(QStringLiteral("Zuletzt geöffnete Projekte"));
    EXPECT_EQ(accessibleNameOf(*picture), QStringLiteral("Zuletzt geöffnete Projekte"));
    list->setToolTip(QStringLiteral("Objects"));
    EXPECT_EQ(accessibleNameOf(*list), QStringLiteral("Objects"));
}
