#include "controls/ChoiceButtons.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace controls {

namespace {

constexpr char ChosenProperty[] = "chosenOfItsRow";

// A push button as Qt presents it, checkable and checked by the row's choice rather than by its own state,
// whose press clicks it as any button's does.
class ChoiceButtonAccessible : public QAccessibleWidget {
public:
    explicit ChoiceButtonAccessible(QAbstractButton &button)
        : QAccessibleWidget(&button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = QString(button().text()).remove(QLatin1Char('&'));
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = isChosen(button());
        state.pressed = button().isDown();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled())
            button().animateClick();
    }
    QStringList keyBindingsForAction(const QString &action) const override {
        if (action == pressAction() && !button().shortcut().isEmpty())
            return {button().shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    QAbstractButton &button() const { return *static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *choiceButtonFactory(const QString &, QObject *object) {
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (button && button->property(ChosenProperty).isValid())
        return new ChoiceButtonAccessible(*button);
    return nullptr;
}

} // namespace

void makeChoiceButton(QAbstractButton &button) {
    button.setProperty(ChosenProperty, false);
}

void setChosen(QAbstractButton &button, bool chosen) {
    if (isChosen(button) == chosen)
        return;
    button.setProperty(ChosenProperty, chosen);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&button, changed);
    QAccessible::updateAccessibility(&event);
}

bool isChosen(const QAbstractButton &button) {
    return button.property(ChosenProperty).toBool();
}

void installChoiceButtonAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(choiceButtonFactory);
}

} // namespace controls
