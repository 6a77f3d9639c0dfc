#include "harness/ControlsDuringRun.h"

#include "harness/Harness.h"
#include "harness/UserActions.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QThread>

namespace harness {

namespace {

// Steps that open nothing take no time; a batch of them goes at one event point.
constexpr int StepsPerTurn = 40;
// Leaving what opened may open the next (the answer to an information box may be a question); no more
// than this many in a row.
constexpr int OpenedInARow = 5;

void sendLeftButton(QWidget &control, QEvent::Type type) {
    const QPointF at = QRectF(control.rect()).center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, control.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&control, &event);
}

// The window itself may be a modal dialog; what counts is what opened above it, or beside it: a box that
// only informs is modal for nothing.
QWidget *openAbove(const QWidget *window) {
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return modal;
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (shown != window && qobject_cast<QMessageBox *>(shown) && shown->isVisible())
            return shown;
    return nullptr;
}

} // namespace

ControlsDuringRun::ControlsDuringRun(QWidget &window, QStringList skipped) : m_window(&window) {
    m_desktop.refuseAll();
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // A menu is reached through the control that opens it; a hidden one would take a click anywhere.
        if (control->isWindow() || qobject_cast<QMenu *>(control) || skipped.contains(nameOf(*control)))
            continue;
        const QString name = nameOf(*control);
        m_steps.push_back({control, nullptr, Step::DoubleClick, name});
        m_steps.push_back({control, nullptr, Step::ContextMenu, name});
    }
    // Two timers: a control whose dialog runs an event loop of its own holds up the first inside its step,
    // while the second fires in that loop.
    QObject::connect(&m_user, &QTimer::timeout, [this] { useNext(); });
    QObject::connect(&m_watch, &QTimer::timeout, [this] { watchNestedLoop(); });
}

ControlsDuringRun::~ControlsDuringRun() {
    if (m_started && !m_finished)
        platform::setBoxHandler(&harness::boxes());
}

void ControlsDuringRun::startWhen(std::function<bool()> running, std::function<void()> done) {
    m_running = std::move(running);
    m_done = std::move(done);
    // At every event point of the run, however quickly they follow each other: a fast run offers as many
    // as a slow one.
    m_user.start(0);
    m_watch.start(20);
}

void ControlsDuringRun::useNext() {
    if (m_finished)
        return;
    if (!m_started) {
        if (!m_running())
            return;
        m_started = true;
        m_runLevel = loopLevel();
        platform::setBoxHandler(&m_realBoxes);
    }
    // The run's own event points only, not a loop that one of the run's own boxes runs above them.
    if (loopLevel() != m_runLevel)
        return;
    for (int n = 0; n < StepsPerTurn; ++n) {
        if (m_steps.empty() || !m_running()) {
            finish();
            return;
        }
        const Step step = m_steps.front();
        m_steps.pop_front();
        perform(step);
        leaveWhatOpened();
    }
}

void ControlsDuringRun::perform(const Step &step) {
    m_current = step.name;
    ++m_used;
    switch (step.kind) {
    case Step::DoubleClick:
        // As the window system sends it: a click, then the second press as a double-click.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            if (step.control)
                sendLeftButton(*step.control, type);
        }
        break;
    case Step::ContextMenu:
        if (step.control) {
            const QPoint at = step.control->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, step.control->mapToGlobal(at));
            QApplication::sendEvent(step.control, &request);
        }
        break;
    case Step::Trigger:
        if (step.action)
            step.action->trigger();
        break;
    }
}

// The step is back at the run's event point: what it opened leaves the run going.
void ControlsDuringRun::leaveWhatOpened() {
    for (int n = 0; n < OpenedInARow; ++n) {
        QWidget *opened = openAbove(m_window);
        if (!opened)
            return;
        m_opened << m_current + QStringLiteral(": ") + describe(*opened);
        queueMenuEntries(*opened);
        leaveWithoutChoice(*opened);
    }
}

// A menu that opened and takes a choice: each of its entries is used in turn, as the next steps.
void ControlsDuringRun::queueMenuEntries(QWidget &opened) {
    auto *menu = qobject_cast<QMenu *>(&opened);
    if (!menu || !menu->isEnabled())
        return;
    const QList<QAction *> actions = menu->actions();
    for (auto action = actions.crbegin(); action != actions.crend(); ++action) {
        if ((*action)->isEnabled() && (*action)->isVisible() && !(*action)->isSeparator() &&
            !(*action)->menu())
            m_steps.push_front(
                {nullptr, *action, Step::Trigger, m_current + QStringLiteral(" > ") + (*action)->text()});
    }
}

// A loop above the run's event point, with a dialog or menu open in it: the run stands still until it
// closes.
void ControlsDuringRun::watchNestedLoop() {
    if (!m_started || m_finished || loopLevel() <= m_runLevel)
        return;
    QWidget *opened = openAbove(m_window);
    if (!opened)
        return;
    // What the run itself shows at its end is not the user's doing.
    if (m_running())
        m_stalled << m_current + QStringLiteral(": ") + describe(*opened);
    leaveWithoutChoice(*opened);
}

void ControlsDuringRun::finish() {
    m_finished = true;
    m_unusedAtEnd = qsizetype(m_steps.size());
    m_user.stop();
    m_watch.stop();
    platform::setBoxHandler(&harness::boxes());
    if (m_done)
        m_done();
}

} // namespace harness
