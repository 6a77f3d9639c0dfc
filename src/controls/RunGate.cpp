#include "controls/RunGate.h"

#include "controls/EveryWidget.h"
#include "controls/Fader.h"
#include "controls/KeptValues.h"
#include "controls/RunGateState.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "platform/FreedMemory.h"
#include "platform/RunStop.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace runs {

namespace {

// One operation at a time, at one gate: the state of the run going, and what waits for it.

// A window of the program (a tool window such as the code table among them), not a menu, a tip or a box:
// boxes belong to whoever shows them.
bool isProgramWindow(const QWidget &widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
           !qobject_cast<const QMessageBox *>(&widget);
}

QList<QWidget *> programWindows() {
    QList<QWidget *> windows;
    for (QWidget *each : QApplication::topLevelWidgets())
        if (isProgramWindow(*each))
            windows << each;
    return windows;
}

struct Going {
    QPointer<QWidget> window;
    Run::Course course = Run::Course::InPlace;
    // The depth of event serving where the run began: code that runs there is the run's own.
    int depth = 0;
    std::unique_ptr<modRS232::LinkBusyGuard> link;
    std::unique_ptr<detail::HeldControls> held;
    // A close of the window asked for meanwhile, done once the run has ended.
    std::function<void()> closeAfter;
    // The gate refused input meanwhile.
    bool refused = false;
};

// One run at a time: a second one is refused while it goes.
std::optional<Going> runGoing;
bool refusalShown = false;

bool exchangeGoes() {
    return runGoing && runGoing->course == Run::Course::Exchange;
}

// Held: disabled, by a hold or by its own code; nothing a user does reaches it.
bool held(const QObject &source) {
    if (const auto *control = qobject_cast<const QWidget *>(&source))
        return !control->isEnabled();
    if (const auto *action = qobject_cast<const QAction *>(&source))
        return !action->isEnabled();
    return false;
}

// A press: a button, a menu entry, or a picture whose press or double-click a handler watches. A press
// made while the control was free may click once a hold has disabled it; the user made it and learns why
// it did nothing.
bool isPressable(const QObject &source) {
    if (const auto *watched = qobject_cast<const QWidget *>(&source); watched && watchesPresses(*watched))
        return true;
    return qobject_cast<const QAbstractButton *>(&source) || qobject_cast<const QAction *>(&source);
}

// One message at a time: presses that keep coming while it shows add nothing. It keeps no window from the
// user: the run's Stop and its window's close box stay at hand.
void sayAnotherRunGoes() {
    if (std::exchange(refusalShown, true))
        return;
    platform::MsgBoxAside(modLanguage::LanguageText[msg::AnotherRunGoing],
                          platform::vbOKOnly | platform::vbExclamation | platform::vbMsgBoxSetForeground,
                          platform::programTitle, [](int) { refusalShown = false; });
}

// The user's input that came during a single exchange, in the order it came.
struct WaitingInput {
    quint64 connection;
    QPointer<QObject> source;
    QPointer<QObject> receiver;
    std::function<void()> again;
};
std::vector<WaitingInput> waitingInput;
bool inputTurnAsked = false;

// The input's turn comes at the next turn of the event loop, once the code that ran the exchange has
// returned. Input to an exchange that a lost port or a quit cut short has no turn: the user learns of that
// instead.
void giveWaitingInputItsTurn() {
    if (waitingInput.empty() || std::exchange(inputTurnAsked, true))
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            inputTurnAsked = false;
            const std::vector<WaitingInput> turn = std::exchange(waitingInput, {});
            if (modSendcode::RunCutShort())
                return;
            for (const WaitingInput &input : turn)
                if (input.source && input.receiver)
                    input.again();
        },
        Qt::QueuedConnection);
}

// What waits until no run goes, no box waits and no file is written aside.
struct FreeWaiter {
    QPointer<QObject> context;
    std::function<void()> act;
};
std::vector<FreeWaiter> waitingForFree;
bool freeCheckAsked = false;

bool nothingGoes() {
    return !going() && !platform::boxWaits();
}

// Looked at whenever a run, an exchange, a box or a wait aside ends: no timer asks meanwhile.
void lookWhetherFree() {
    if (waitingForFree.empty() || std::exchange(freeCheckAsked, true))
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            freeCheckAsked = false;
            while (nothingGoes() && !waitingForFree.empty()) {
                const FreeWaiter next = waitingForFree.front();
                waitingForFree.erase(waitingForFree.begin());
                if (next.context)
                    next.act();
            }
        },
        Qt::QueuedConnection);
}

// Watches a control's events of one type for a handler, through the gate or at hand.
class InputWatch final : public QObject {
public:
    InputWatch(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler, bool atHand)
        : QObject(&control), m_control(control), m_type(type), m_handler(std::move(handler)),
          m_atHand(atHand) {
        const bool presses = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                             type == QEvent::MouseButtonDblClick;
        markWatched(control, presses ? WatchedInput::Presses : WatchedInput::Any);
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &m_control && event->type() == m_type)
            take(event);
        return false;
    }

private:
    void take(QEvent *event) {
        switch (detail::judge(m_control, m_atHand)) {
        case detail::Verdict::Act:
            m_handler(event);
            return;
        case detail::Verdict::Wait: {
            const std::shared_ptr<QEvent> kept(event->clone());
            detail::waitForTurn(0, m_control, *this, [watch = QPointer<InputWatch>(this), kept] {
                if (watch)
                    watch->take(kept.get());
            });
            return;
        }
        case detail::Verdict::Refuse:
            return;
        }
    }

    QWidget &m_control;
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_handler;
    bool m_atHand;
};

} // namespace

namespace detail {

bool runsOwnCode() {
    return runGoing && runGoing->course != Run::Course::InEvents &&
           platform::EventNesting() <= runGoing->depth;
}

bool setByRunInEvents(const QWidget &control) {
    return runGoing && runGoing->course == Run::Course::InEvents && control.window() == runGoing->window;
}

bool holdStands() {
    return (runGoing && runGoing->held) || platform::boxWaits();
}

// A run holds its controls and a single exchange none: what reaches a held or covered control is refused, the
// user's input during an exchange waits its turn.
Verdict judge(const QObject &source, bool atHand) {
    if (runsOwnCode())
        return Verdict::Act;
    if (covered(source)) {
        if (runGoing && !atHand)
            runGoing->refused = true;
        bringModalWindowToFront();
        return Verdict::Refuse;
    }
    const bool heldSource = held(source);
    if (atHand)
        return heldSource ? Verdict::Refuse : Verdict::Act;
    const bool runGoes = going();
    if (!runGoes && !heldSource)
        return Verdict::Act;
    // The program's own single exchange: the user's input waits for its end, a press on a control that the
    // exchange disabled meanwhile too (it is judged again then).
    if (exchangeGoes() && (!heldSource || isPressable(source)))
        return Verdict::Wait;
    if (runGoing)
        runGoing->refused = true;
    if (runGoes && (!heldSource || isPressable(source)))
        sayAnotherRunGoes();
    return Verdict::Refuse;
}

void waitForTurn(quint64 connection, const QObject &source, const QObject &receiver,
                 std::function<void()> again) {
    if (connection != 0)
        std::erase_if(waitingInput,
                      [connection](const WaitingInput &input) { return input.connection == connection; });
    waitingInput.push_back(
        {connection, const_cast<QObject *>(&source), const_cast<QObject *>(&receiver), std::move(again)});
}

quint64 newConnection() {
    static quint64 last = 0;
    return ++last;
}

bool givesValues(const QObject &source) {
    return qobject_cast<const QAbstractSlider *>(&source) || qobject_cast<const Fader *>(&source) ||
           qobject_cast<const QAbstractSpinBox *>(&source) || qobject_cast<const QComboBox *>(&source) ||
           qobject_cast<const QLineEdit *>(&source) || qobject_cast<const QPlainTextEdit *>(&source) ||
           qobject_cast<const QAbstractItemView *>(&source);
}

} // namespace detail

Run::Run(QWidget &window, Course course, const QList<QWidget *> &atHand, QWidget *keepsFocus) {
    if (detail::runsOwnCode()) {
        m_acquired = true;
        m_part = true;
        return;
    }
    // Nothing beneath a modal window starts a run (a timer of a page the user left for a dialog).
    if (covered(window))
        return;
    if (going()) {
        sayAnotherRunGoes();
        return;
    }
    QWidget &top = *window.window();
    QList<QWidget *> windows = programWindows();
    if (!windows.contains(&top))
        windows << &top;
    runGoing.emplace();
    runGoing->window = &top;
    runGoing->course = course;
    runGoing->depth = platform::EventNesting();
    // A run holds the link, for its whole length; what goes on in events is not on the link.
    if (course != Course::InEvents)
        runGoing->link = std::make_unique<modRS232::LinkBusyGuard>();
    clearStopRequest();
    // A single exchange holds no control: it is short, and the focus stays where the user is.
    if (course != Course::Exchange)
        runGoing->held = std::make_unique<detail::HeldControls>(windows, &top, atHand, keepsFocus);
    m_acquired = true;
}

bool Run::refusedInput() const {
    return m_acquired && !m_part && runGoing && runGoing->refused;
}

Run::~Run() {
    if (!m_acquired || m_part)
        return;
    Going ended = std::move(*runGoing);
    runGoing.reset();
    ended.held.reset();
    ended.link.reset();
    if (ended.closeAfter && ended.window)
        ended.closeAfter();
    if (ended.course == Course::Exchange)
        giveWaitingInputItsTurn();
    else
        platform::returnFreedMemory();
    lookWhetherFree();
}

bool going() {
    return runGoing || modRS232::LinkBusy() || platform::WaitingAside();
}

bool goingIn(const QWidget &window) {
    return runGoing && runGoing->window == window.window();
}

// Quit waits for a stop point: the close is never lost, and never cuts the run.
bool closeAfterRun(QWidget &window, std::function<void()> close) {
    if (!goingIn(window))
        return false;
    runGoing->closeAfter = std::move(close);
    return true;
}

void whenFree(QObject &context, std::function<void()> act) {
    waitingForFree.push_back({&context, std::move(act)});
    lookWhetherFree();
}

void holdBeneathModalWindows(QApplication &application) {
    controls::prepareEveryWidget(application, keepShownValue);
    platform::setBoxWaitWatcher([](bool waiting) {
        if (!waiting)
            lookWhetherFree();
    });
    platform::setAsideWaitEndWatcher(lookWhetherFree);
    modRS232::setLinkFreeWatcher(lookWhetherFree);
}

bool admits(const QObject &source) {
    switch (detail::judge(source, false)) {
    case detail::Verdict::Act:
        return true;
    case detail::Verdict::Wait:
        // Its caller cannot let it wait.
        sayAnotherRunGoes();
        return false;
    case detail::Verdict::Refuse:
        return false;
    }
    return false;
}

bool admitsAtHand(const QObject &source) {
    return detail::judge(source, true) == detail::Verdict::Act;
}

void onInput(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler) {
    new InputWatch(control, type, std::move(handler), false);
}

void onInputAtHand(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler) {
    new InputWatch(control, type, std::move(handler), true);
}

} // namespace runs
