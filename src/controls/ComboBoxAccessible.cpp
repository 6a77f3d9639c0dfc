#include "controls/ComboBoxAccessible.h"

#include "controls/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace controls {

namespace {

class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox &combo) : QAccessibleWidget(&combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return entry();
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // The label is read when asked for: a label of the bus pages changes with the group shown.
        for (const QString &name : {QAccessibleWidget::text(kind), nameOfLabelNaming(combo())})
            if (!name.isEmpty())
                return name;
        return entry();
    }

    // The list first, then the edit field of an editable box.
    int childCount() const override { return combo().lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo().view());
        if (index == 1 && combo().lineEdit())
            return QAccessible::queryAccessibleInterface(combo().lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo().view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = combo().isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo().view()->isVisible())
                combo().hidePopup();
            else
                combo().showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox &combo() const { return *static_cast<QComboBox *>(widget()); }
    QString entry() const {
        return combo().isEditable() ? combo().lineEdit()->text() : combo().currentText();
    }
};

QAccessibleInterface *comboBoxFactory(const QString &, QObject *object) {
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboBoxAccessible(*combo);
    return nullptr;
}

} // namespace

void installComboBoxAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(comboBoxFactory);
}

} // namespace controls
