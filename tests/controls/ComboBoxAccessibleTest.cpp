#include "harness/PrintQt.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class ComboBoxAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto *column = new QVBoxLayout(&window);
        auto *caption = new QLabel(QStringLiteral("Delay after the next command:"), &window);
        column->addWidget(caption);
        for (QComboBox *box : {&choice, &editable}) {
            box->setParent(&window);
            box->addItems(
                {QStringLiteral("No delay"), QStringLiteral("Wait 100 ms"), QStringLiteral("Wait 500 ms")});
            column->addWidget(box);
        }
        caption->setBuddy(&choice);
        editable.setEditable(true);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QComboBox choice;
    QComboBox editable;
};

QAccessibleInterface *accessibleOf(QWidget &widget) {
    return QAccessible::queryAccessibleInterface(&widget);
}

// The entries of the box's list as a screen reader reads them, a "*" after the selected ones.
QStringList listAsRead(QComboBox &box) {
    QAccessibleInterface *list = accessibleOf(box)->child(0);
    QStringList read;
    for (int row = 0; row < list->childCount(); ++row) {
        const QAccessibleInterface *item = list->child(row);
        read << item->text(QAccessible::Name) + (item->state().selected ? QStringLiteral(" *") : QString());
    }
    return read;
}

// What a screen reader learns of the box: its name, its value, its text and which entry is chosen.
QString asRead(QComboBox &box) {
    QAccessibleInterface *accessible = accessibleOf(box);
    QAccessibleTextInterface *text = accessible->textInterface();
    return (QStringList{accessible->text(QAccessible::Name), accessible->text(QAccessible::Value),
                        text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)")} +
            listAsRead(box))
        .join(QStringLiteral(" | "));
}

} // namespace

// The box is named by its label, not by its entry; the entry is its value and its text, and the one chosen
// in its list, however it came (a key, the code); moving through the open list and leaving it with Esc
// chooses nothing.
TEST_F(ComboBoxAccessibleTest, entryIsTheValueTheTextAndTheSelectedItemOfTheList) {
    EXPECT_EQ(asRead(choice),
              "Delay after the next command: | No delay | No delay | No delay * | Wait 100 ms | "
              "Wait 500 ms");

    choice.setFocus();
    QTest::keyClick(&choice, Qt::Key_Down);
    EXPECT_EQ(asRead(choice), "Delay after the next command: | Wait 100 ms | Wait 100 ms | No delay | "
                              "Wait 100 ms * | Wait 500 ms");

    choice.setCurrentIndex(2);
    EXPECT_EQ(asRead(choice), "Delay after the next command: | Wait 500 ms | Wait 500 ms | No delay | "
                              "Wait 100 ms | Wait 500 ms *");

    choice.showPopup();
    QTest::keyClick(choice.view(), Qt::Key_Up);
    QTest::keyClick(choice.view(), Qt::Key_Escape);
    ASSERT_FALSE(choice.view()->isVisible());
    EXPECT_EQ(asRead(choice), "Delay after the next command: | Wait 500 ms | Wait 500 ms | No delay | "
                              "Wait 100 ms | Wait 500 ms *");
}

// An editable box's value and text are what its edit field holds, typed or chosen.
TEST_F(ComboBoxAccessibleTest, editableBoxReadsWhatItsEditFieldHolds) {
    editable.setCurrentIndex(1);
    EXPECT_EQ(asRead(editable), "Wait 100 ms | Wait 100 ms | Wait 100 ms | No delay | Wait 100 ms * | "
                                "Wait 500 ms");
    editable.lineEdit()->selectAll();
    QTest::keyClicks(editable.lineEdit(), QStringLiteral("42"));
    EXPECT_EQ(asRead(editable), "42 | 42 | 42 | No delay | Wait 100 ms * | Wait 500 ms")
        << "a box that nothing names is named by its entry";
}
