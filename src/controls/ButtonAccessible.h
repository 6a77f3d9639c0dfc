#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace controls {

// A button as Qt presents it to screen readers, named by its caption where nothing else names it, whose
// press clicks it as any button's does: the base of the buttons that say more of themselves (a row's chosen
// button, a menu button with its choice).
class ButtonAccessible : public QAccessibleWidget {
public:
    ButtonAccessible(QAbstractButton &button, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &action) const override;

protected:
    QAbstractButton &button() const;
};

} // namespace controls
