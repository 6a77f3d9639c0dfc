/*
 * Keeps each button's chosen state in a dynamic property and reports it to screen readers as a
 * checkable, checked state. It does this through ChoiceButtonAccessible, which
 * installChoiceButtonAccessibility registers for buttons marked with that property.
 */
#include "controls/ChoiceButtons.h"

#include "controls/ButtonAccessible.h"
#include "controls/MarkedAccessible.h"

#include <QAbstractButton>

namespace controls {

namespace {

constexpr char ChosenProperty[] = "chosenOfItsRow";

// A push button, checkable and checked by the row's choice rather than by its own state.
class ChoiceButtonAccessible : public ButtonAccessible {
public:
    explicit ChoiceButtonAccessible(QAbstractButton &button)
        : ButtonAccessible(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.checkable = true;
        state.checked = isChosen(button());
        return state;
    }
};

} // namespace

void makeChoiceButton(QAbstractButton &button) {
    button.setProperty(ChosenProperty, false);
}

void setChosen(QAbstractButton &button, bool chosen) {
    // Setting the same state again returns early, so no change is announced twice.
    if (isChosen(button) == chosen)
        return;
    button.setProperty(ChosenProperty, chosen);
    // Only the checked flag is set, telling screen readers which state changed.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&button, changed);
    QAccessible::updateAccessibility(&event);
}

bool isChosen(const QAbstractButton &button) {
    // On a button without the property, toBool gives false.
    return button.property(ChosenProperty).toBool();
}

void installChoiceButtonAccessibility() {
    installAccessibleOfMarked<QAbstractButton, ChoiceButtonAccessible, ChosenProperty>();
}

} // namespace controls
