/*
 * Presents a button to screen readers. Its name falls back to the caption, its pressed state
 * follows isDown, and the press action, offered only while runs::reachable accepts the widget,
 * clicks it through animateClick.
 */
#include "controls/ButtonAccessible.h"

#include "controls/ModalStack.h"

#include <QAbstractButton>

namespace controls {

ButtonAccessible::ButtonAccessible(QAbstractButton &button, QAccessible::Role role)
    : QAccessibleWidget(&button, role) {}

QString ButtonAccessible::text(QAccessible::Text kind) const {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty())
        text = QString(button().text()).remove(QLatin1Char('&'));
    return text;
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button().isDown();
    return state;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (runs::reachable(*widget()))
        names.prepend(pressAction());
    return names;
}

void ButtonAccessible::doAction(const QString &action) {
    if (action != pressAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    if (runs::reachable(*widget()))
        button().animateClick();
}

QStringList ButtonAccessible::keyBindingsForAction(const QString &action) const {
    // The press action's binding is the button's shortcut as native text, and no binding is given
    // without a shortcut.
    if (action == pressAction() && !button().shortcut().isEmpty())
        return {button().shortcut().toString(QKeySequence::NativeText)};
    return {};
}

QAbstractButton &ButtonAccessible::button() const {
    // This cast holds because the constructor only takes a QAbstractButton.
    return *static_cast<QAbstractButton *>(widget());
}

} // namespace controls
