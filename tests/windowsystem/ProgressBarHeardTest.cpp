#include "controls/ProgressBar.h"
#include "harness/AccessibleEvents.h"
#include "harness/PrintQt.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<ProgressBar> shownBar() {
    auto bar = std::make_unique<ProgressBar>();
    bar->resize(200, 20);
    bar->show();
    return bar;
}

} // namespace

// A screen reader knows the bar by what its tooltip says goes on, reads its position within its range as its
// value and the share done as its text, as the bar draws it.
TEST(ProgressBarAccessible, namedByItsTipWithItsPositionAsValueAndTheShareDoneAsText) {
    const struct {
        int min, max, position;
        const char *text;
    } cases[] = {
        {0, 100, 45, "45%"}, {1, 254, 1, "0%"}, {1, 254, 254, "100%"}, {0, 255, 249, "97%"},
        {0, 16, 17, "100%"}, {10, 20, 3, "0%"}, {5, 5, 5, "0%"}, // no range: nothing to show done
    };
    auto bar = shownBar();
    bar->setToolTip(QStringLiteral("Transfer to the QLV"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Transfer to the QLV"));
    QAccessibleValueInterface *value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    for (const auto &c : cases) {
        bar->setMin(c.min);
        bar->setMax(c.max);
        bar->setPosition(c.position);
        EXPECT_EQ(value->minimumValue().toInt(), c.min);
        EXPECT_EQ(value->maximumValue().toInt(), c.max);
        EXPECT_EQ(value->currentValue().toInt(), c.position);
        EXPECT_EQ(accessible->text(QAccessible::Value), QLatin1String(c.text))
            << c.min << ".." << c.max << " at " << c.position;
    }
    bar->setAccessibleName(QStringLiteral("Own name"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Own name")) << "a name given wins";
}

// Each new position of a shown bar is heard once, a step as well; a write of the same position is none, and a
// hidden bar tells nothing: a run that sets its bar up before showing it is heard from where it shows.
TEST(ProgressBarAccessible, eachNewPositionOfAShownBarIsHeardOnce_nothingWhileHidden) {
    auto bar = shownBar();
    bar->setMin(0);
    bar->setMax(10);
    bar->setPosition(0);
    harness::AccessibleEvents heard;

    bar->setPosition(3);
    bar->setPosition(3);
    bar->StepIt();
    bar->hide();
    bar->setPosition(7);
    bar->StepIt();
    bar->show();
    bar->setPosition(9);

    QStringList values;
    for (const QString &event : heard.heard())
        if (event.startsWith(QLatin1String("ValueChanged")))
            values << event.section(QStringLiteral(" = "), -1);
    EXPECT_EQ(values, QStringList({"3", "4", "9"}));
}
