#include "controls/ComboBoxAccessible.h"

#include "controls/AccessibleNames.h"
#include "controls/ModalStack.h"
#include "controls/ReadOnlyAccessibleText.h"
#include "controls/ReadOnlyBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <utility>

namespace controls {

namespace {

constexpr char FollowedProperty[] = "accessibleEntryFollowed";

QString entryOf(const QComboBox &combo) {
    return combo.isEditable() && combo.lineEdit() ? combo.lineEdit()->text() : combo.currentText();
}

// Keeps what a screen reader learns of a combo box's entry current: the entry shown is the one selected in
// its list (the list keeps the row the user last moved to in it otherwise, also after Esc), and a new entry
// is announced as new text of the box.
class EntryFollower : public QObject {
public:
    explicit EntryFollower(QComboBox &combo) : QObject(&combo), m_combo(combo), m_entry(entryOf(combo)) {
        connect(&combo, &QComboBox::currentIndexChanged, this, &EntryFollower::selectEntryInList);
        connect(&combo, &QComboBox::currentTextChanged, this, &EntryFollower::announceEntry);
        // The list's frame is hidden when the list closes, chosen from or not.
        if (QWidget *popup = combo.view()->parentWidget())
            popup->installEventFilter(this);
        // A tool may select another entry of the closed list: the box shows its entry, so the list does too.
        if (QItemSelectionModel *selection = combo.view()->selectionModel())
            connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
                if (!listIsOpen())
                    selectEntryInList();
            });
        selectEntryInList();
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide)
            selectEntryInList();
        return QObject::eventFilter(watched, event);
    }

private:
    bool listIsOpen() const {
        const QWidget *popup = m_combo.view()->parentWidget();
        return popup && popup->isVisible();
    }

    void selectEntryInList() {
        QItemSelectionModel *selection = m_combo.view()->selectionModel();
        if (!selection)
            return;
        const QModelIndex entry =
            m_combo.model()->index(m_combo.currentIndex(), m_combo.modelColumn(), m_combo.rootModelIndex());
        // Selected only: the list's current row is where the keyboard is in the open list, and moving it
        // would say that the focus went into the closed list.
        if (entry.isValid())
            selection->select(entry, QItemSelectionModel::ClearAndSelect);
        else
            selection->clearSelection();
    }

    void announceEntry() {
        const QString entry = entryOf(m_combo);
        if (entry == m_entry)
            return;
        QAccessibleTextUpdateEvent update(&m_combo, 0, std::exchange(m_entry, entry), entry);
        QAccessible::updateAccessibility(&update);
    }

    QComboBox &m_combo;
    QString m_entry;
};

class ComboBoxAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText {
public:
    explicit ComboBoxAccessible(QComboBox &combo) : QAccessibleWidget(&combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
        // Qt keeps one interface for the box as long as it lives; one follower serves it.
        if (!combo.property(FollowedProperty).toBool()) {
            combo.setProperty(FollowedProperty, true);
            new EntryFollower(combo);
        }
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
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

    // A disabled box opens no list, as a disabled button takes no press, and nor does a list the user only
    // reads.
    QStringList actionNames() const override {
        if (!choosable())
            return QAccessibleWidget::actionNames();
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (!choosable())
            return;
        if (action == showMenuAction() || action == pressAction()) {
            if (combo().view()->isVisible())
                combo().hidePopup();
            else
                combo().showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    using ReadOnlyAccessibleText::text;

protected:
    // The entry, which a screen reader reads as the box's content.
    QString shownText() const override { return entry(); }

private:
    QComboBox &combo() const { return *static_cast<QComboBox *>(widget()); }
    QString entry() const { return entryOf(combo()); }
    bool choosable() const { return runs::reachable(combo()) && !readOnlyBox::isReadOnly(combo()); }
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
