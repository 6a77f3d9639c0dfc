#include "controls/HeldControls.h"

#include "controls/ProgressBar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QChildEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

namespace runs {

namespace {

// What a handler watches of a control through the gate, as the gate marks it.
constexpr char watchedInputProperty[] = "tolvexWatchedInput";

// The parts of a window that lie in it, not in a window of their own.
QList<QWidget *> partsOf(const QWidget &container) {
    QList<QWidget *> parts;
    for (QObject *child : container.children())
        if (auto *part = qobject_cast<QWidget *>(child); part && !part->isWindow())
            parts << part;
    return parts;
}

} // namespace

void markWatched(QWidget &control, WatchedInput input) {
    // A control whose presses are watched keeps that mark whatever else is watched of it.
    if (!watchesPresses(control))
        control.setProperty(watchedInputProperty, int(input));
}

bool watchesPresses(const QWidget &control) {
    const QVariant watched = control.property(watchedInputProperty);
    return watched.isValid() && watched.toInt() == int(WatchedInput::Presses);
}

bool takesInput(const QWidget &widget) {
    if (widget.property(watchedInputProperty).isValid())
        return true;
    if (qobject_cast<const QLabel *>(&widget) || qobject_cast<const QProgressBar *>(&widget) ||
        qobject_cast<const ProgressBar *>(&widget))
        return false;
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget) ||
           qobject_cast<const QAbstractSlider *>(&widget);
}

namespace detail {

// A run holds its controls, every window's. One operation at a time, at one gate: what a held control is
// handed from outside is refused there, and the controls' own states come back as the hold ends.
HeldControls::HeldControls(const QList<QWidget *> &windows, const QWidget *running,
                           const QList<QWidget *> &atHand, QWidget *keepsFocus)
    : m_running(running) {
    // The application's events, not the controls' own: a control's own watch may be what began the run (a
    // picture's double-click), and a filter put on it meanwhile would have Qt hand it the same event once
    // more.
    QCoreApplication::instance()->installEventFilter(this);
    for (const QWidget *control : atHand) {
        m_atHand.insert(control);
        for (const QWidget *around = control->parentWidget(); around && around != running;
             around = around->parentWidget())
            m_around.insert(around);
    }
    for (QWidget *window : windows) {
        QList<QWidget *> controls;
        collect(*window, controls);
        parkFocus(*window, controls, window == running ? keepsFocus : nullptr);
        for (QWidget *control : controls)
            hold(*control);
    }
}

void HeldControls::collect(QWidget &container, QList<QWidget *> &controls) {
    if (std::find(m_containers.begin(), m_containers.end(), &container) == m_containers.end())
        m_containers.emplace_back(&container);
    for (QWidget *part : partsOf(container))
        take(*part, controls);
}

// What stays at hand keeps its own working (a list's scroll bars); a tab strip's pages are held all the same.
void HeldControls::take(QWidget &part, QList<QWidget *> &controls) {
    const bool running = part.window() == m_running;
    if (running && m_around.contains(&part))
        collect(part, controls);
    else if (running && m_atHand.contains(&part)) {
        if (!qobject_cast<QAbstractScrollArea *>(&part))
            collect(part, controls);
    } else if (takesInput(part)) {
        controls << &part;
    } else {
        collect(part, controls);
    }
}

void HeldControls::takeNew(const QObject &container, QChildEvent &event) {
    // A widget is whole once it is polished; one that comes already polished is whole as it comes.
    auto *part = qobject_cast<QWidget *>(event.child());
    if (!part || part->isWindow() ||
        (event.type() == QEvent::ChildAdded && !part->testAttribute(Qt::WA_WState_Polished)) ||
        std::find(m_containers.begin(), m_containers.end(), &container) == m_containers.end())
        return;
    QList<QWidget *> controls;
    take(*part, controls);
    for (QWidget *control : controls)
        hold(*control);
}

void HeldControls::hold(QWidget &control) {
    if (holds(control))
        return;
    m_parts.emplace_back(&control);
    disable(control);
}

void HeldControls::disable(QWidget &control) {
    const bool ownDisabled = control.testAttribute(Qt::WA_ForceDisabled);
    m_holding = true;
    control.setEnabled(false);
    control.setAttribute(Qt::WA_ForceDisabled, ownDisabled);
    m_holding = false;
}

bool HeldControls::holds(const QWidget &control) const {
    return std::find(m_parts.begin(), m_parts.end(), &control) != m_parts.end();
}

bool HeldControls::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
        return watched->isWidgetType() && holdAgain(*static_cast<QWidget *>(watched));
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
        takeNew(*watched, *static_cast<QChildEvent *>(event));
        return false;
    default:
        return false;
    }
}

// What the control's code (or a parent's) enables meanwhile stays held: the change waits for the hold's end.
bool HeldControls::holdAgain(QWidget &control) {
    if (m_holding || !control.isEnabled() || !holds(control))
        return false;
    disable(control);
    return true;
}

// Holding never walks the focus through a window: a window whose focused control is about to be held hands
// the focus to a control that stays (the run's Stop) or to the window itself first, and gets it back on the
// control that had it when the hold ends. A window that is not active takes this without a word to a screen
// reader.
void HeldControls::parkFocus(QWidget &window, const QList<QWidget *> &controls, QWidget *keepsFocus) {
    QWidget *focus = window.focusWidget();
    m_windows.push_back({&window, focus});
    const bool focusHeld =
        focus && std::any_of(controls.begin(), controls.end(), [focus](const QWidget *control) {
            return control == focus || control->isAncestorOf(focus);
        });
    if (!focusHeld)
        return;
    if (keepsFocus && keepsFocus->isEnabled() && keepsFocus->isVisible() &&
        (keepsFocus->focusPolicy() & Qt::TabFocus))
        keepsFocus->setFocus(Qt::OtherFocusReason);
    else
        window.setFocus(Qt::OtherFocusReason);
}

// To the control that had it, or, when that one is disabled or out of sight now, to the next control of the
// window that takes it: a key typed after the run lands in the window, not nowhere.
void HeldControls::giveFocusBack(QWidget &window, QWidget &focus) {
    const auto takesFocus = [&window](const QWidget &control) {
        return control.window() == &window && control.isEnabled() && control.isVisible() &&
               (control.focusPolicy() & Qt::TabFocus);
    };
    QWidget *next = &focus;
    while (!takesFocus(*next)) {
        next = next->nextInFocusChain();
        if (next == &focus)
            return;
    }
    if (window.focusWidget() != next)
        next->setFocus(Qt::OtherFocusReason);
}

HeldControls::~HeldControls() {
    // A hold can end as the application goes.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    for (const QPointer<QWidget> &part : m_parts)
        if (part && !part->testAttribute(Qt::WA_ForceDisabled))
            part->setEnabled(true);
    for (const Held &held : m_windows)
        if (held.window && held.focus)
            giveFocusBack(*held.window, *held.focus);
}

} // namespace detail

} // namespace runs
