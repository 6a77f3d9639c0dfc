#pragma once

#include "controls/HeldControls.h"
#include "controls/ModalStack.h"
#include "platform/RunStop.h"

#include <QEvent>
#include <QList>
#include <QObject>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QApplication;
class QWidget;

// One operation at a time, at one gate, whichever way the input comes. While a run of a window goes (a read,
// a transfer, a reset, a bus page's transfer, a preset recall, a user-command or IR run, a LAN factory read
// or set, login or write-back, a search, a service query, a single exchange), and while a file is written
// aside, no other operation starts and the record changes only through that run; and whatever is modal (a
// message or input box, a file dialog, a window opened with exec()) holds every window beneath it
// (ModalStack.h):
// - a run holds the controls themselves, not a list of their signals: the input controls of every window, its
//   own included, but for those it names at hand (its Stop, its Close or Quit, the views it leaves open), are
//   disabled for its length (HeldControls.h). Beneath a modal window nothing is disabled: Qt's modality keeps
//   the pointer and the keys away, and the gate refuses the rest, unseen and unheard;
// - a single exchange (a switch, a level, a preset stored, the priority poll) is a short run that holds
// nothing: the
//   controls stay as they are and the focus where the user is. The user's input that comes meanwhile waits
//   its turn and acts once the exchange has ended; a control whose value changes several times meanwhile
//   acts once, with the value it shows last;
// - every handler is connected through the gate: runs::connect for what starts an operation or changes the
//   record, which refuses whatever an event served meanwhile brings (a press whose click comes late, a text
//   or value set on a held or covered control, a timer); runs::connectAtHand for what a run leaves at hand
//   and only shows or stops, which acts during a run but never for a held or covered control. A refused
//   press, or input to a control that is not held, says once that another run is going; input that reaches a
//   covered control brings the modal window to the front instead; anything else that reaches a held control
//   was made by no user and needs no word;
// - the controls keep what they show (KeptValues.h): a text, value, choice, list row or check mark that
//   reaches a held or covered control from anything but the run's own code is put back at once, so that a
//   control and the record never disagree and no later handler reads what the program never showed there.
namespace runs {

class Run {
public:
    // How the run goes on. InPlace: holding the thread, serving events only while it waits (its own code runs
    // at the depth where it began). InEvents: on in events after the handler that began it has returned (the
    // LAN login); no code that asks the gate is the run's own then. Exchange: a single exchange, in place,
    // that holds no control and leaves the focus where it is.
    enum class Course { InPlace, InEvents, Exchange };

    // Begins the run of window (its top-level window is taken), with the controls of that window that stay
    // at hand for it; refused, with the message, while another run goes. keepsFocus, one of them, takes the
    // focus for the run when the control that has it is held (the run's Stop, its Close); else the window
    // does. A run that the run's own code begins is a part of the run that goes. Every run clears the stop
    // request as it begins (runs::requestStop, platform/RunStop.h); a run in place and a single exchange hold
    // the link for their whole length.
    explicit Run(QWidget &window, Course course = Course::InPlace, const QList<QWidget *> &atHand = {},
                 QWidget *keepsFocus = nullptr);
    Run(QWidget &window, const QList<QWidget *> &atHand, QWidget *keepsFocus = nullptr)
        : Run(window, Course::InPlace, atHand, keepsFocus) {}
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    [[nodiscard]] bool acquired() const { return m_acquired; }
    // The gate refused input during the run: a control of the running window may show a text or value that
    // came from outside and that its handler never took. A window shows its record again after such a run.
    // A part of another run leaves that to the run it belongs to.
    [[nodiscard]] bool refusedInput() const;

private:
    bool m_acquired = false;
    bool m_part = false;
};

// True while a run of any window goes, an exchange holds the link, or a file is being written aside.
[[nodiscard]] bool going();
// True while a run of this window (of its top-level window) goes.
[[nodiscard]] bool goingIn(const QWidget &window);

// A close of window asked for while a run of it goes is never lost: it is kept, and close is called as the
// run ends. False when no run of the window goes: the caller closes now. Whether the run stops first is the
// caller's to ask (runs::requestStop).
[[nodiscard]] bool closeAfterRun(QWidget &window, std::function<void()> close);

// Calls act once no run goes, no exchange holds the link, no box waits and no file is written aside (at the
// next turn of the event loop when that holds now). What
// tells of an event that a run or a question is in the middle of (a lost port) comes after them. Nothing is
// called once context is gone.
void whenFree(QObject &context, std::function<void()> act);

// From now on, whatever is modal holds every window beneath it, and the controls keep what they show (the
// program and the tests set it up with the program's look).
void holdBeneathModalWindows(QApplication &application);

// The gate: true when a handler connected to source may act now. A control that is held, covered by a modal
// window, or not enabled by its own code is refused at any time, and so is anything while a run goes, but the
// run's own code. Tells the user once when it refuses a press, or input to a control that is not held,
// because another run is going; a covered control brings the modal window to the front instead of a word.
// What is refused here does not wait for a single exchange to end: a handler that can wait is connected with
// runs::connect or runs::onInput.
[[nodiscard]] bool admits(const QObject &source);
// What a handler at hand may do: act unless its control is held or covered, but for the run's own code.
[[nodiscard]] bool admitsAtHand(const QObject &source);

namespace detail {

// What the gate makes of input from a control: act on it now, let it wait for the single exchange that goes
// (it comes again once the exchange has ended), or refuse it.
enum class Verdict { Act, Wait, Refuse };
[[nodiscard]] Verdict judge(const QObject &source, bool atHand);

// Input that waits its turn comes again once the single exchange has ended, in the order it came. Of one
// connection (a number from newConnection, not 0), only the last of a control's values waits: what the
// control shows by then is what counts. Presses each wait their turn.
void waitForTurn(quint64 connection, const QObject &source, const QObject &receiver,
                 std::function<void()> again);
[[nodiscard]] quint64 newConnection();
// A control whose input is a value it shows (a bar, a fader, a list box, a text), not a press.
[[nodiscard]] bool givesValues(const QObject &source);

// A handler takes the signal's arguments, or none.
template <typename Receiver, typename Handler, typename... Args>
concept TakesArguments = (std::is_member_function_pointer_v<Handler>
                              ? std::is_invocable_v<Handler &, Receiver *, Args...>
                              : std::is_invocable_v<Handler &, Args...>);

template <typename Receiver, typename Handler, typename... Args>
concept Callable = TakesArguments<Receiver, Handler, Args...> || TakesArguments<Receiver, Handler>;

template <typename Receiver, typename Handler, typename... Args>
void invoke(Receiver *receiver, Handler &handler, Args &&...args) {
    if constexpr (!TakesArguments<Receiver, Handler, Args...>)
        invoke(receiver, handler);
    else if constexpr (std::is_member_function_pointer_v<Handler>)
        std::invoke(handler, receiver, std::forward<Args>(args)...);
    else
        std::invoke(handler, std::forward<Args>(args)...);
}

// The handler behind the gate, or at hand.
template <typename Source, typename Receiver, typename Handler> class Gated {
public:
    Gated(Source *source, Receiver *receiver, Handler handler, bool atHand)
        : m_source(source), m_receiver(receiver), m_handler(std::move(handler)), m_atHand(atHand),
          m_connection(givesValues(*source) ? newConnection() : 0) {}

    template <typename... Args>
    requires Callable<Receiver, Handler, Args...>
    void operator()(Args &&...args) {
        switch (judge(*m_source, m_atHand)) {
        case Verdict::Act:
            invoke(m_receiver, m_handler, std::forward<Args>(args)...);
            return;
        case Verdict::Wait:
            waitForTurn(m_connection, *m_source, *m_receiver,
                        [gated = *this, arguments = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
                            std::apply(gated, std::move(arguments));
                        });
            return;
        case Verdict::Refuse:
            return;
        }
    }

private:
    Source *m_source;
    Receiver *m_receiver;
    Handler m_handler;
    bool m_atHand;
    quint64 m_connection;
};

} // namespace detail

// Connects a control's signal, whichever it is, to a handler (a member function of receiver, or a function)
// through the gate. The handler may take the signal's arguments or none.
template <typename Source, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connect(Source *source, Signal signal, Receiver *receiver, Handler handler) {
    return QObject::connect(
        source, signal, receiver,
        detail::Gated<Source, Receiver, Handler>(source, receiver, std::move(handler), false));
}

// Connects a control's signal to a handler at hand: for what a run of the control's window leaves at hand
// (its Stop, Close or Quit) and what only changes the view (navigation, help, a page turned, a tab shown).
// Such a handler starts no operation and changes no record: it acts during any run, but not while its
// control is held or covered by a modal window.
template <typename Source, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectAtHand(Source *source, Signal signal, Receiver *receiver, Handler handler) {
    return QObject::connect(
        source, signal, receiver,
        detail::Gated<Source, Receiver, Handler>(source, receiver, std::move(handler), true));
}

// Calls the handler with every event of the type (a mouse button or a key) that a control without a signal
// for it receives (a label, a picture box, a box whose keys are watched), through the gate as
// runs::connect does.
void onInput(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler);
// The same at hand, for what only changes the view: a link, the map, a menu that opens.
void onInputAtHand(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler);

} // namespace runs
