/*
 * Drives the program's windows through their accessibility interfaces. It walks each window's
 * accessible tree into named Elements, presses every action, replaces every editable text and
 * moves every ranged value to the other end of its range. After each deed, leaveWhatOpened looks
 * for a popup, a new window or a deeper event loop. It records new windows and nested loops as
 * findings and leaves each with leaveWithoutChoice. A 20 ms timer keeps checking while a deed is
 * held inside a nested loop. m_windowsBefore holds the windows that do not count as opened; each
 * pass first adds those open now.
 */
#include "harness/AccessibleUser.h"

#include "harness/UserActions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace harness {

namespace {

// Far deeper than any window of the program nests its controls; a tree that goes on is not walked further.
constexpr int MostLevels = 40;
// Leaving what opened may open the next (a question after a message); no more than this many in a row.
constexpr int OpenedInARow = 5;
// A text that every box of the program takes, numbers and names alike; the other when a box holds it.
const QString TextToSet = QStringLiteral("7");
// Used when a box already holds TextToSet, so every replacement changes the text.
const QString OtherTextToSet = QStringLiteral("8");
// A press clicks 100 ms after it; on a busy machine the timer may come much later.
constexpr int ClicksWithinMs = 10000;

} // namespace

// The loop level at construction is the baseline: a deeper level later means a deed opened a loop
// of its own.
AccessibleUser::AccessibleUser(QStringList skipped) : m_skipped(std::move(skipped)) {
    m_loopLevel = loopLevel();
    for (QWidget *window : programWindows())
        m_windowsBefore.insert(window);
    // What opens in an event loop of its own holds the code that opened it: it is left from inside that loop.
    QObject::connect(&m_watch, &QTimer::timeout, [this] { watchNestedLoop(); });
    m_watch.start(20);
}

AccessibleUser::~AccessibleUser() = default;

// Listing the window in m_windowsBefore keeps it from being taken for an opened one. Listing it in
// m_leftAlone keeps it out of windows(), so its controls are never walked.
void AccessibleUser::leaveAlone(QWidget &window) {
    m_leftAlone << &window;
    m_windowsBefore.insert(&window);
}

QList<QWidget *> AccessibleUser::windows() const {
    QList<QWidget *> walked = programWindows();
    for (const QPointer<QWidget> &alone : m_leftAlone)
        walked.removeAll(alone.data());
    return walked;
}

// Checks the control and its parents by name, but stops at the first window after checking that
// window's own name. A skipped name above a window does not reach into it.
bool AccessibleUser::skips(const QObject &control) const {
    for (const QObject *at = &control; at; at = at->parent()) {
        if (m_skipped.contains(nameOf(*at)))
            return true;
        if (const auto *widget = qobject_cast<const QWidget *>(at); widget && widget->isWindow())
            return false;
    }
    return false;
}

// Every element is found again just before use. One whose anchor is gone, or whose path no longer
// leads anywhere, is passed over.
void AccessibleUser::forEachElement(
    const std::function<void(const QString &name, QAccessibleInterface &element)> &use) const {
    for (const Element &element : elements())
        if (QAccessibleInterface *found = find(element))
            use(element.name, *found);
}

// m_acting is saved and restored, so a nested actAs keeps the outer state. m_current blames on
// this deed any loop it opens.
void AccessibleUser::actAs(const QString &what, const std::function<void()> &deed) {
    const bool acting = std::exchange(m_acting, true);
    m_current = what;
    m_done << what;
    deed();
    leaveWhatOpened(what);
    m_acting = acting;
}

// A window with no accessible interface is left out. Each other window gives a top element with an
// empty path, followed by its tree depth first.
QList<AccessibleUser::Element> AccessibleUser::elements() const {
    QList<Element> found;
    for (QWidget *window : windows()) {
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        if (!root)
            continue;
        const Element top{window, {}, nameOf(*window)};
        found << top;
        collect(*root, top, found, 0);
    }
    return found;
}

// A child with an object of its own becomes a new anchor with an empty path. A child without an
// object, or sharing its parent's object, keeps the parent's anchor and extends the path. For
// example, the third item of a list named "lst" gets path [2] and the name "lst[2]" plus its
// label.
void AccessibleUser::collect(QAccessibleInterface &node, const Element &at, QList<Element> &found,
                             int depth) const {
    if (depth >= MostLevels)
        return;
    for (int index = 0; index < node.childCount(); ++index) {
        QAccessibleInterface *child = node.child(index);
        if (!child)
            continue;
        QObject *object = child->object();
        Element element;
        if (object && object != at.anchor) {
            // Another window's parts are walked with that window.
            if (const auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow())
                continue;
            if (m_skipped.contains(nameOf(*object)))
                continue;
            // A part without a name of its own is named by where it sits.
            const QString name =
                object->objectName().isEmpty()
                    ? at.name + QStringLiteral(" > ") + nameOf(*object)
                    : at.name.section(QLatin1Char(':'), 0, 0) + QStringLiteral(": ") + nameOf(*object);
            element = {object, {}, name};
        } else {
            element = {at.anchor, at.path + QList<int>{index},
                       at.name + QLatin1Char('[') + QString::number(index) + QLatin1Char(']')};
            const QString label = child->text(QAccessible::Name);
            if (!label.isEmpty())
                element.name += QStringLiteral(" \"") + label + QLatin1Char('"');
        }
        found << element;
        collect(*child, element, found, depth + 1);
    }
}

// The chain is followed anew each time. A missing step gives nullptr rather than a stale
// interface.
QAccessibleInterface *AccessibleUser::find(const Element &element) {
    if (!element.anchor)
        return nullptr;
    QAccessibleInterface *found = QAccessible::queryAccessibleInterface(element.anchor.data());
    for (const int index : element.path) {
        if (!found)
            return nullptr;
        found = found->child(index);
    }
    return found;
}

// The element list is taken once before acting, so controls that appear during the pass are not
// reached. The focus action is the only one skipped.
void AccessibleUser::pressEverything() {
    for (QWidget *window : programWindows())
        m_windowsBefore.insert(window);
    m_acting = true;
    for (const Element &element : elements()) {
        QAccessibleInterface *target = find(element);
        if (!target || !target->actionInterface())
            continue;
        const QStringList actions = target->actionInterface()->actionNames();
        for (const QString &action : actions) {
            if (action != QAccessibleActionInterface::setFocusAction())
                act(element, action);
        }
    }
    waitForTheClicks();
    m_acting = false;
}

// A pressed button shows itself down until its click.
void AccessibleUser::waitForTheClicks() {
    const auto clicking = [] {
        for (QWidget *window : programWindows()) {
            const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
            if (std::any_of(buttons.begin(), buttons.end(),
                            [](const QAbstractButton *b) { return b->isDown(); }))
                return true;
        }
        return false;
    };
    (void)QTest::qWaitFor([&] { return !clicking(); }, ClicksWithinMs);
}

void AccessibleUser::act(const Element &element, const QString &action) {
    QAccessibleInterface *target = find(element);
    if (!target || !target->actionInterface())
        return;
    m_current = element.name + QStringLiteral(": ") + action;
    m_done << m_current;
    target->actionInterface()->doAction(action);
    leaveWhatOpened(m_current);
}

void AccessibleUser::setEveryTextAndValue() {
    for (QWidget *window : programWindows())
        m_windowsBefore.insert(window);
    m_acting = true;
    for (const Element &element : elements()) {
        setText(element);
        setValue(element);
    }
    m_acting = false;
}

void AccessibleUser::setText(const Element &element) {
    QAccessibleInterface *target = find(element);
    if (!target)
        return;
    if (QAccessibleEditableTextInterface *editable = target->editableTextInterface()) {
        // Uses the count from the text interface when there is one, otherwise the length of the
        // Value text. Either way replaceText covers the whole present text.
        const int length = target->textInterface() ? target->textInterface()->characterCount()
                                                   : int(target->text(QAccessible::Value).size());
        const QString held = target->text(QAccessible::Value);
        const QString text = held == TextToSet ? OtherTextToSet : TextToSet;
        m_current = element.name + QStringLiteral(": text \"") + text + QLatin1Char('"');
        m_done << m_current;
        editable->replaceText(0, length, text);
    } else if (target->state().editable) {
        const QString text = target->text(QAccessible::Value) == TextToSet ? OtherTextToSet : TextToSet;
        m_current = element.name + QStringLiteral(": value text \"") + text + QLatin1Char('"');
        m_done << m_current;
        target->setText(QAccessible::Value, text);
    } else {
        return;
    }
    leaveWhatOpened(m_current);
}

void AccessibleUser::setValue(const Element &element) {
    QAccessibleInterface *target = find(element);
    QAccessibleValueInterface *value = target ? target->valueInterface() : nullptr;
    if (!value)
        return;
    const QVariant least = value->minimumValue();
    const QVariant most = value->maximumValue();
    // Needs a valid, distinct minimum and maximum. The value moves to the maximum unless it is
    // already there. For example, a range 0..99 at 5 goes to 99, and at 99 goes to 0.
    if (!least.isValid() || !most.isValid() || least == most)
        return;
    const QVariant other = value->currentValue() == most ? least : most;
    m_current = element.name + QStringLiteral(": value ") + other.toString();
    m_done << m_current;
    value->setCurrentValue(other);
    leaveWhatOpened(m_current);
}

// Does nothing and returns false when the control offers no press action. It does not call
// leaveWhatOpened, so what the press opens is left to the timer or the caller.
bool AccessibleUser::press(QWidget &control) {
    QAccessibleInterface *target = QAccessible::queryAccessibleInterface(&control);
    QAccessibleActionInterface *actions = target ? target->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// A window that opened, or anything that holds an event loop of its own, is a finding; a menu or list that
// pops up and leaves whatever runs going is only left.
void AccessibleUser::leaveWhatOpened(const QString &cause) {
    // Up to five rounds, each leaving one opened thing, and stopping as soon as nothing is open.
    for (int n = 0; n < OpenedInARow; ++n) {
        QWidget *opened = QApplication::activePopupWidget();
        // A deeper loop is a finding even when what opened is only a popup.
        bool finding = loopLevel() > m_loopLevel;
        if (!opened) {
            for (QWidget *window : programWindows()) {
                if (!m_windowsBefore.contains(window)) {
                    opened = window;
                    finding = true;
                    break;
                }
            }
        }
        if (!opened)
            return;
        if (finding)
            m_opened << cause + QStringLiteral(": ") + describe(*opened);
        // Popups are left but not counted among the opened windows.
        if (opened->windowType() != Qt::Popup)
            m_windowsOpened << nameOf(*opened);
        leaveWithoutChoice(*opened);
    }
}

// While a deed runs at the baseline level this does nothing. Outside any deed, whatever opens is
// blamed on a later click.
void AccessibleUser::watchNestedLoop() {
    if (m_acting && loopLevel() <= m_loopLevel)
        return;
    leaveWhatOpened(m_acting ? m_current : QStringLiteral("a click that came later"));
}

} // namespace harness
