#include "WizardFixture.h"

#include "controls/RegisterTab.h"
#include "platform/ControlLookup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

QString nameOf(const QWidget &control) {
    const QVariant index = control.property(platform::ControlIndexProperty);
    QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                  : control.objectName();
    return index.isValid() ? QStringLiteral("%1(%2)").arg(name).arg(index.toInt()) : name;
}

// A part of another control that the user reaches through that control: the edit field of a list, the
// scroll bars and viewport of a scrolled view.
bool partOfAnotherControl(const QWidget &widget) {
    const QWidget *parent = widget.parentWidget();
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractScrollArea *>(parent) ||
           (parent && qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()));
}

// What the user works with: what takes the focus or a click.
bool isControl(const QWidget &widget) {
    return (widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget)) &&
           !partOfAnotherControl(widget);
}

// The controls the window shows now whose accessible name is empty.
QStringList namelessControlsShown(const QWidget &window) {
    QStringList nameless;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window) || !isControl(*widget))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            nameless << QStringLiteral("%1 in %2").arg(nameOf(*widget), window.objectName());
    }
    return nameless;
}

// The same on every tab of every tab strip of the window.
QStringList namelessControls(QWidget &window) {
    QStringList nameless = namelessControlsShown(window);
    for (RegisterTab *tabs : window.findChildren<RegisterTab *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int shown = tabs->CurrentTabIndex();
        for (int tab = 1; tab <= tabs->TabCount(); ++tab) {
            tabs->setCurrentTabIndex(tab);
            nameless << namelessControlsShown(window);
        }
        tabs->setCurrentTabIndex(shown);
    }
    return nameless;
}

} // namespace

class AccessibleNamesTest : public WizardFixture {};

// Screen readers and UI test tools know a control by its accessible name: its caption, the label that
// names it, its tooltip or the title of its frame. Every control of every window has one, on every page
// and tab.
TEST_F(AccessibleNamesTest, everyControlOfEveryWindowHasAName) {
    ASSERT_TRUE(start());
    QStringList nameless;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        nameless << namelessControls(window());
        window().cmdNavi_Click(1);
    }
    for (const auto &secondary : secondaryWindows()) {
        // Shown as the user sees it: a control is named once its window has given it its texts.
        secondary->show();
        nameless << namelessControls(*secondary);
    }
    nameless.removeDuplicates();
    EXPECT_TRUE(nameless.isEmpty()) << "without a name:\n  "
                                    << nameless.join(QStringLiteral("\n  ")).toStdString();
}
