#include "controls/AccessibleNames.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace controls {

namespace {

// The name given here last, so that a name that the code gives stays untouched.
constexpr char NameGivenHere[] = "accessibleNameGivenHere";

// A caption that Qt gives as the name: the control's own text, or a label beside it that names it as its
// buddy.
bool hasCaption(const QWidget &control) {
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return !button->text().isEmpty();
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return !label->text().isEmpty();
    if (const auto *frame = qobject_cast<const QGroupBox *>(&control))
        return !frame->title().isEmpty();
    if (const QWidget *parent = control.parentWidget()) {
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

// What the user works with: what takes the focus or a click.
bool isControl(const QWidget &widget) {
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget);
}

void nameWithoutCaption(QWidget &control) {
    if (!isControl(control) || control.accessibleName() != control.property(NameGivenHere).toString())
        return;
    QString name;
    if (!hasCaption(control))
        name = control.toolTip().isEmpty() ? frameTitleAround(control) : control.toolTip();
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

void nameControlsByTheirTips(QCoreApplication &application) {
    application.installEventFilter(new TipNames(&application));
}

} // namespace controls
