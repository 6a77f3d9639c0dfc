/*
 * Finds a window's controls by object name plus the dynamic index property, and writes one of four
 * text properties onto whichever Qt class the control turns out to be. findControl walks the whole
 * object tree and matches the index exactly, with NoIndex standing for a plain control.
 * setControlProperty dispatches on ControlProperty and then, through qobject_cast, on the class,
 * returning false rather than touching a control of another kind. controlHasProperty accepts the
 * same classes, so a caller can ask before it sets.
 */
#include "platform/ControlLookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace platform {

namespace {

int arrayIndexOf(const QObject &control) {
    const QVariant index = control.property(ControlIndexProperty);
    bool ok = false;
    const int value = index.toInt(&ok);
    // A missing index, or one that does not convert to an int (say the string "a"), counts as
    // NoIndex, so such an object is found only by a plain-name lookup.
    return index.isValid() && ok ? value : NoIndex;
}

bool setCaption(QObject &control, const QString &value) {
    if (auto *action = qobject_cast<QAction *>(&control)) {
        // A separator is a plain line; a menu style would draw its caption beside the line.
        const bool separator = value == QLatin1String("-");
        // Setting the flag on every caption also turns a former separator back into a plain item
        // when any other caption comes.
        action->setSeparator(separator);
        action->setText(separator ? QString() : value);
    } else if (auto *menu = qobject_cast<QMenu *>(&control)) {
        menu->setTitle(value);
    } else if (auto *button = qobject_cast<QAbstractButton *>(&control)) {
        button->setText(value);
    } else if (auto *frame = qobject_cast<QGroupBox *>(&control)) {
        frame->setTitle(value);
    } else if (auto *label = qobject_cast<QLabel *>(&control)) {
        label->setText(value);
    } else {
        return false;
    }
    return true;
}

bool selectEntry(QComboBox &list, const QString &value) {
    // Only an entry equal in full and in case counts: "Com1" does not select "COM1". When entries
    // repeat, the first one wins.
    const int entry = list.findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0)
        return false;
    list.setCurrentIndex(entry);
    return true;
}

bool selectEntry(QListWidget &list, const QString &value) {
    const QList<QListWidgetItem *> entries = list.findItems(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entries.isEmpty())
        return false;
    list.setCurrentItem(entries.first());
    return true;
}

bool setText(QObject &control, const QString &value) {
    if (auto *line = qobject_cast<QLineEdit *>(&control)) {
        line->setText(value);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(&control)) {
        plain->setPlainText(value);
    } else if (auto *rich = qobject_cast<QTextEdit *>(&control)) {
        rich->setPlainText(value); // never as rich text
    } else if (auto *combo = qobject_cast<QComboBox *>(&control)) {
        // A combo box without an edit field can show only one of its entries, so the text is
        // looked up rather than written.
        if (!combo->isEditable())
            return selectEntry(*combo, value);
        combo->setEditText(value);
    } else if (auto *list = qobject_cast<QListWidget *>(&control)) {
        return selectEntry(*list, value);
    } else {
        return false;
    }
    return true;
}

} // namespace

void markArrayElement(QObject &control, const QString &name, int index) {
    control.setObjectName(name);
    control.setProperty(ControlIndexProperty, index);
}

QObject *findControl(const QObject &window, const QString &name, int index) {
    if (name.isEmpty())
        return nullptr;
    // Every object of that name at any depth is a candidate; the index check then separates a
    // plain control from array elements sharing the name.
    const QList<QObject *> named = window.findChildren<QObject *>(name, Qt::FindChildrenRecursively);
    for (QObject *control : named) {
        if (arrayIndexOf(*control) == index)
            return control;
    }
    return nullptr;
}

bool controlHasProperty(const QObject &control, ControlProperty property) {
    switch (property) {
    case ControlProperty::Caption:
        return qobject_cast<const QAction *>(&control) || qobject_cast<const QMenu *>(&control) ||
               qobject_cast<const QAbstractButton *>(&control) || qobject_cast<const QGroupBox *>(&control) ||
               qobject_cast<const QLabel *>(&control);
    case ControlProperty::Text:
        return qobject_cast<const QLineEdit *>(&control) || qobject_cast<const QPlainTextEdit *>(&control) ||
               qobject_cast<const QTextEdit *>(&control) || qobject_cast<const QComboBox *>(&control) ||
               qobject_cast<const QListWidget *>(&control);
    case ControlProperty::ToolTip:
        return control.isWidgetType();
    case ControlProperty::WindowTitle:
        return control.isWidgetType() && static_cast<const QWidget &>(control).isWindow();
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return false;
}

bool setControlProperty(QObject &control, ControlProperty property, const QString &value) {
    switch (property) {
    case ControlProperty::Caption:
        return setCaption(control, value);
    case ControlProperty::Text:
        return setText(control, value);
    case ControlProperty::ToolTip:
        // The cast below holds only because this check has just confirmed a widget.
        if (!controlHasProperty(control, property))
            return false;
        static_cast<QWidget &>(control).setToolTip(value);
        return true;
    case ControlProperty::WindowTitle:
        if (!controlHasProperty(control, property))
            return false;
        static_cast<QWidget &>(control).setWindowTitle(value);
        return true;
    }
    return false;
}

} // namespace platform
