/*
 * Marks a button as a menu button by giving it a dynamic property that holds its current choice.
 * The installed factory gives each marked button a MenuButtonAccessible, which reports that
 * property as its Value and adds hasPopup to the button's state.
 */
#include "controls/MenuButton.h"

#include "controls/ButtonAccessible.h"
#include "controls/MarkedAccessible.h"

#include <QAbstractButton>

namespace controls {

namespace {

constexpr char ValueProperty[] = "choiceOfItsMenu";

QString valueOf(const QAbstractButton &button) {
    return button.property(ValueProperty).toString();
}

class MenuButtonAccessible : public ButtonAccessible {
public:
    explicit MenuButtonAccessible(QAbstractButton &button)
        : ButtonAccessible(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? valueOf(button()) : ButtonAccessible::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.hasPopup = true;
        return state;
    }
};

} // namespace

void makeMenuButton(QAbstractButton &button) {
    // An empty QString still makes the property valid, which is all the factory checks, so the
    // button counts as marked before any choice is set.
    button.setProperty(ValueProperty, QString());
}

void setMenuButtonValue(QAbstractButton &button, const QString &value) {
    button.setProperty(ValueProperty, value);
}

void installMenuButtonAccessibility() {
    installAccessibleOfMarked<QAbstractButton, MenuButtonAccessible, ValueProperty>();
}

} // namespace controls
