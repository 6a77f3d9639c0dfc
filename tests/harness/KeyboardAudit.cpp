#include "harness/KeyboardAudit.h"

#include "harness/UserActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QTest>

namespace harness {

namespace {

// Far more than any window has stops or rows in view; more presses would mean that the keys go round
// without end.
constexpr int MostPresses = 200;

bool isInputRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::Link:
    case QAccessible::HotkeyField:
        return true;
    default:
        return false;
    }
}

bool isButtonRole(QAccessible::Role role) {
    return role == QAccessible::PushButton || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton || role == QAccessible::ButtonMenu ||
           role == QAccessible::ButtonDropDown || role == QAccessible::ButtonDropGrid ||
           role == QAccessible::Link;
}

bool isValueRole(QAccessible::Role role) {
    return role == QAccessible::Slider || role == QAccessible::ScrollBar || role == QAccessible::SpinBox ||
           role == QAccessible::Dial;
}

bool isListRole(QAccessible::Role role) {
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// The control that holds a widget as one of its parts (the edit field of a list or spin box, the viewport
// and scroll bars of a view or text box), or the widget itself: the user reaches and works the part through
// that control.
QWidget *controlOf(QWidget &widget) {
    QWidget *control = &widget;
    for (QWidget *outer = widget.parentWidget(); outer && !outer->isWindow(); outer = outer->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(outer);
        if (qobject_cast<QComboBox *>(outer) || qobject_cast<QAbstractSpinBox *>(outer) ||
            qobject_cast<QAbstractItemView *>(outer) || (area && !area->viewport()->isAncestorOf(&widget)))
            control = outer;
    }
    return control;
}

// Where the keys of a control go: the control itself, or the one it hands its focus to.
QWidget *keyboardOf(QWidget &control) {
    QWidget *keyboard = &control;
    while (keyboard->focusProxy())
        keyboard = keyboard->focusProxy();
    return keyboard;
}

bool takesTab(const QWidget &widget) {
    return widget.focusPolicy() & Qt::TabFocus;
}

bool isTabStop(const QWidget &widget) {
    return widget.isVisible() && widget.isEnabled() && takesTab(widget);
}

// A box or list that only shows what the program put in it: it takes neither the focus nor, for a list,
// a click.
bool onlyShows(const QWidget &widget, const QAccessibleInterface &accessible) {
    if (widget.focusPolicy() != Qt::NoFocus)
        return false;
    return widget.testAttribute(Qt::WA_TransparentForMouseEvents) ||
           (accessible.role() == QAccessible::EditableText && accessible.state().readOnly);
}

bool isInputControl(QWidget &widget, const QWidget &window) {
    if (&widget == &window || widget.window() != &window || !widget.isVisible() || !widget.isEnabled() ||
        controlOf(widget) != &widget)
        return false;
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible && (takesTab(widget) || isInputRole(accessible->role())) &&
           !onlyShows(widget, *accessible);
}

QWidget *focusedControl() {
    QWidget *focused = QApplication::focusWidget();
    return focused ? controlOf(*focused) : nullptr;
}

// A key as the desktop delivers it: the press to the control with the focus, the release to the one that has
// it then (a key that moves the focus moves it in between).
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget *focused = QApplication::focusWidget())
        QTest::keyPress(focused, key, modifiers);
    if (QWidget *focused = QApplication::focusWidget())
        QTest::keyRelease(focused, key, modifiers);
}

// The controls that one arrow key brings the focus to, pressed again and again from the stop.
QList<QWidget *> arrowWalk(QWidget &stop, Qt::Key key) {
    QList<QWidget *> walked;
    keyboardOf(stop)->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < MostPresses && QApplication::focusWidget(); ++press) {
        pressKey(key);
        QWidget *now = focusedControl();
        if (!now || now == &stop || walked.contains(now))
            break;
        walked << now;
    }
    return walked;
}

// Reached when its keyboard is: by Tab, or by the arrow keys from a Tab stop of the same parent.
QSet<QWidget *> reachedOf(const QList<QWidget *> &controls, const QList<QWidget *> &cycle,
                          const QStringList &leftAlone) {
    QSet<QWidget *> reached(cycle.cbegin(), cycle.cend());
    for (QWidget *control : controls) {
        if (reached.contains(keyboardOf(*control)))
            continue;
        for (QWidget *stop : cycle) {
            if (stop->parentWidget() != keyboardOf(*control)->parentWidget() || !stop->isVisible() ||
                leftAlone.contains(nameOf(*stop)))
                continue;
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
                for (QWidget *walked : arrowWalk(*stop, key))
                    reached.insert(walked);
            if (reached.contains(keyboardOf(*control)))
                break;
        }
    }
    return reached;
}

// What a screen reader learns of the control: its value, text, checked and pressed state, the tab
// selected; and the row a list has as its current one.
QString asRead(QWidget &control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&control);
    QStringList read{accessible->text(QAccessible::Value)};
    if (QAccessibleValueInterface *value = accessible->valueInterface())
        read << value->currentValue().toString();
    if (QAccessibleTextInterface *text = accessible->textInterface())
        read << text->text(0, text->characterCount());
    const QAccessible::State state = accessible->state();
    read << QString::number(state.checked) + QString::number(state.pressed);
    if (accessible->role() == QAccessible::PageTabList)
        for (int child = 0; child < accessible->childCount(); ++child)
            if (accessible->child(child)->state().selected)
                read << QString::number(child);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(&control))
        read << QString::number(view->currentIndex().row());
    return read.join(QLatin1Char('|'));
}

// Presses the key and tells whether what the screen reader learns changed; a press that changed something
// is taken back with the other key.
bool keyChanges(QWidget &control, Qt::Key key, Qt::Key back) {
    const QString before = asRead(control);
    pressKey(key);
    if (asRead(control) == before)
        return false;
    pressKey(back);
    return true;
}

// A button goes down under Space, as a click would begin; it is let up again without the click.
bool spacePressesIt(QWidget &control) {
    auto *button = qobject_cast<QAbstractButton *>(&control);
    if (!button)
        return false; // one of its own kind shows nothing of a press
    QTest::keyPress(button, Qt::Key_Space);
    const bool down = button->isDown();
    button->setDown(false);
    return down;
}

// An editing key changes the text; the text is put back as it was. The first character goes and comes back,
// with the caret put in front of it rather than moved there by a key: a full box may go on to the next one
// at any key.
bool editingChangesIt(QWidget &control) {
    const QString before = asRead(control);
    auto *line = qobject_cast<QLineEdit *>(&control);
    const QString text = line ? line->text() : QString();
    if (line && !text.isEmpty()) {
        line->setCursorPosition(0);
        pressKey(Qt::Key_Delete);
        const bool changed = asRead(control) != before;
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        if (line->text() != text)
            line->setText(text);
        return changed;
    }
    pressKey(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    const bool changed = asRead(control) != before;
    pressKey(Qt::Key_Backspace);
    return changed;
}

bool keysOperate(QWidget &control, const QAccessibleInterface &accessible) {
    const QAccessible::Role role = accessible.role();
    keyboardOf(control)->setFocus(Qt::TabFocusReason);
    if (isButtonRole(role))
        return spacePressesIt(control);
    if (isValueRole(role))
        return keyChanges(control, Qt::Key_Up, Qt::Key_Down) || keyChanges(control, Qt::Key_Down, Qt::Key_Up);
    if (role == QAccessible::ComboBox) {
        const auto *list = qobject_cast<const QComboBox *>(&control);
        return (list && list->count() < 2) || keyChanges(control, Qt::Key_Down, Qt::Key_Up) ||
               keyChanges(control, Qt::Key_Up, Qt::Key_Down);
    }
    if (isListRole(role)) {
        const auto *view = qobject_cast<const QAbstractItemView *>(&control);
        return (view && view->model() && view->model()->rowCount(view->rootIndex()) < 2) ||
               keyChanges(control, Qt::Key_Down, Qt::Key_Up) || keyChanges(control, Qt::Key_Up, Qt::Key_Down);
    }
    if (role == QAccessible::PageTabList)
        return keyChanges(control, Qt::Key_Right, Qt::Key_Left) ||
               keyChanges(control, Qt::Key_Left, Qt::Key_Right);
    if (role == QAccessible::EditableText)
        return accessible.state().readOnly || editingChangesIt(control);
    return true;
}

// What the control says besides its name: its value, its text, that it can be checked, the tab selected.
QString whatIsMissing(QAccessibleInterface &accessible) {
    const QAccessible::Role role = accessible.role();
    if (isValueRole(role) &&
        (!accessible.valueInterface() || !accessible.valueInterface()->currentValue().isValid()))
        return QStringLiteral("no value");
    if (role == QAccessible::ButtonMenu && accessible.text(QAccessible::Value).trimmed().isEmpty())
        return QStringLiteral("no value");
    if (const auto *list = qobject_cast<const QComboBox *>(accessible.object());
        list && accessible.text(QAccessible::Value) != list->currentText())
        return QStringLiteral("no value");
    if (role == QAccessible::EditableText && !accessible.textInterface())
        return QStringLiteral("no value");
    if ((role == QAccessible::CheckBox || role == QAccessible::RadioButton) && !accessible.state().checkable)
        return QStringLiteral("no state");
    return {};
}

QString roleName(QAccessible::Role role) {
    return QLatin1String(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

} // namespace

QList<QWidget *> tabCycle(QWidget &window) {
    QWidget *first = nullptr;
    for (QWidget *next = window.nextInFocusChain(); next != &window && !first;
         next = next->nextInFocusChain())
        if (isTabStop(*next))
            first = next;
    if (!first)
        return {};
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> cycle;
    for (int press = 0; press < MostPresses && QApplication::focusWidget(); ++press) {
        QWidget *now = focusedControl();
        if (cycle.contains(now))
            break;
        cycle << now;
        pressKey(Qt::Key_Tab);
    }
    return cycle;
}

QStringList keyboardFaults(QWidget &window, const QStringList &leftAlone) {
    QApplication::setActiveWindow(&window);
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (isInputControl(*widget, window))
            controls << widget;
    const QList<QWidget *> cycle = tabCycle(window);
    for (QWidget *stop : cycle)
        if (stop->window() == &window && !controls.contains(stop))
            controls << stop;
    const QList<QPointer<QWidget>> watched(controls.cbegin(), controls.cend());
    const QSet<QWidget *> reached = reachedOf(controls, cycle, leftAlone);

    QStringList faults;
    QMap<QString, QStringList> controlsByName;
    for (const QPointer<QWidget> &control : watched) {
        if (!control || !control->isVisible() || !control->isEnabled())
            continue; // what another key changed meanwhile
        const QString named = nameOf(*control);
        if (!reached.contains(keyboardOf(*control))) {
            faults << named + QStringLiteral(": not reached");
            continue;
        }
        // A control that hands its focus to another is worked and named through that one.
        if (keyboardOf(*control) != control)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        if (!leftAlone.contains(named) && !keysOperate(*control, *accessible))
            faults << named + QStringLiteral(": keys do nothing");
        if (!isInputRole(accessible->role()))
            faults << named + QStringLiteral(": role %1").arg(roleName(accessible->role()));
        const QString name = accessible->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            faults << named + QStringLiteral(": no name");
        else
            controlsByName[name] << named;
        if (const QString missing = whatIsMissing(*accessible); !missing.isEmpty())
            faults << named + QStringLiteral(": ") + missing;
    }
    for (auto shared = controlsByName.cbegin(); shared != controlsByName.cend(); ++shared)
        if (shared.value().size() > 1)
            faults << QStringLiteral("%1: name \"%2\" shared with %3")
                          .arg(shared.value().first(), shared.key(),
                               shared.value().mid(1).join(QStringLiteral(", ")));
    return faults;
}

} // namespace harness
