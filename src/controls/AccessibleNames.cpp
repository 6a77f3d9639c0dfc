#include "controls/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace controls {

namespace {

// The name given here last, so that a name that the code gives stays untouched.
constexpr char NameGivenHere[] = "accessibleNameGivenHere";

// A caption that Qt gives as the name: the control's own text, or a label beside it that names it as its
// buddy (which Qt's lists and tables do not read).
bool hasCaption(const QWidget &control) {
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return !button->text().isEmpty();
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return !label->text().isEmpty();
    if (const auto *frame = qobject_cast<const QGroupBox *>(&control))
        return !frame->title().isEmpty();
    if (const QWidget *parent = control.parentWidget();
        parent && !qobject_cast<const QAbstractItemView *>(&control)) {
        for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == &control && !label->text().isEmpty())
                return true;
    }
    return false;
}

QString frameTitleAround(const QWidget &control) {
    for (const QWidget *outer = control.parentWidget(); outer && !outer->isWindow();
         outer = outer->parentWidget())
        if (const auto *frame = qobject_cast<const QGroupBox *>(outer); frame && !frame->title().isEmpty())
            return QString(frame->title()).remove(QLatin1Char('&'));
    return {};
}

// A label of the window that names the control as its buddy, beside it or in another box than the control
// (a list on a panel of its own, under a label of the frame).
const QLabel *labelNaming(const QWidget &control) {
    for (const QLabel *label : control.window()->findChildren<QLabel *>())
        if (label->buddy() == &control)
            return label;
    return nullptr;
}

QString withoutMark(const QString &caption) {
    return QString(caption).remove(QLatin1Char('&'));
}

// A caption of digits and signs alone ("1", "+", "<") says which, not what; its tooltip says both
// ("Ausgang 1").
bool captionHasNoWord(const QWidget &control) {
    const auto *button = qobject_cast<const QAbstractButton *>(&control);
    return button && !button->text().isEmpty() &&
           std::none_of(button->text().cbegin(), button->text().cend(),
                        [](QChar character) { return character.isLetter(); });
}

// What the user works with: what takes the focus or a click.
bool isControl(const QWidget &widget) {
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget);
}

// A control that a label names and that has no tooltip stays nameless while the label is empty: the label
// gets its text later (the caption of a value on the bus pages).
QString nameFor(const QWidget &control) {
    if (hasCaption(control))
        return captionHasNoWord(control) ? control.toolTip() : QString();
    const QLabel *label = labelNaming(control);
    if (label && !label->text().isEmpty())
        return withoutMark(label->text());
    if (!control.toolTip().isEmpty())
        return control.toolTip();
    return label ? QString() : frameTitleAround(control);
}

void nameWithoutCaption(QWidget &control) {
    if (!isControl(control) || control.accessibleName() != control.property(NameGivenHere).toString())
        return;
    const QString name = nameFor(control);
    // A screen reader hears of every name set, also of one that stays.
    if (control.accessibleName() == name)
        return;
    control.setAccessibleName(name);
    control.setProperty(NameGivenHere, name);
}

class TipNames : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ToolTipChange || type == QEvent::Show) && watched->isWidgetType() &&
            !static_cast<QWidget *>(watched)->isWindow())
            nameWithoutCaption(*static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

QString nameOfLabelNaming(const QWidget &control) {
    const QLabel *label = labelNaming(control);
    return label ? withoutMark(label->text()) : QString();
}

QString whatItIs(const QWidget &control) {
    const auto *button = qobject_cast<const QAbstractButton *>(&control);
    QString what = button && !button->text().isEmpty() && !captionHasNoWord(control)
                       ? withoutMark(button->text())
                       : nameOfLabelNaming(control);
    if (what.isEmpty())
        what = withoutMark(control.toolTip());
    what = what.trimmed();
    if (what.endsWith(QLatin1Char(':')))
        what.chop(1);
    return what.trimmed();
}

void nameControlsByTheirTips(QCoreApplication &application) {
    application.installEventFilter(new TipNames(&application));
}

} // namespace controls
