#include "controls/MenuButton.h"

#include "controls/ButtonAccessible.h"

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

QAccessibleInterface *menuButtonFactory(const QString &, QObject *object) {
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (button && button->property(ValueProperty).isValid())
        return new MenuButtonAccessible(*button);
    return nullptr;
}

} // namespace

void makeMenuButton(QAbstractButton &button) {
    button.setProperty(ValueProperty, QString());
}

void setMenuButtonValue(QAbstractButton &button, const QString &value) {
    button.setProperty(ValueProperty, value);
}

void installMenuButtonAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(menuButtonFactory);
}

} // namespace controls
