#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// One operation at a time, at one gate, whichever way the input comes. While a run of a window goes (a read,
// a transfer, a reset, a bus page's transfer, a preset recall, a user-command or IR run, a LAN factory set,
// login or write-back, a search, a service query), no other operation starts and the record changes only
// through that run:
// - every other window is disabled for the run, the main window behind a dialog included, so that neither
//   the mouse, the keyboard nor an accessibility tool reaches its controls, and they say so;
// - every handler that starts an operation or changes the record is connected through the gate
//   (runs::connect), which lets through the run's own code and refuses what an event served meanwhile
//   brings: a press whose click comes late, a text set on a disabled box, a list entry picked in the
//   window behind, a timer. A press refused during a run says once that another run is going; input to a
//   control that is not enabled is refused without a word at any time, since the user cannot have made it;
// - the windows set aside keep what they show: a text, value or choice that reaches one of their controls
//   meanwhile from anything but the run's own code (an accessibility tool can set the text of a disabled
//   box) is put back at once, so that no later handler reads what the program never showed there.
namespace runs {

class Run {
public:
    // How the run goes on: holding the thread, serving events only while it waits (its own code runs at
    // the depth where it began), or on in events after the handler that began it has returned (the LAN
    // login): then no code that asks the gate is the run's own.
    enum class Course { InPlace, InEvents };

    // Begins the run of window (its top-level window is taken); refused, with the message, while another
    // run goes.
    explicit Run(QWidget &window, Course course = Course::InPlace);
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    [[nodiscard]] bool acquired() const { return m_acquired; }
    // The gate refused input during the run: a control of the running window may show a text or value that
    // came from outside and that its handler never took. A window shows its record again after such a run.
    [[nodiscard]] bool refusedInput() const;

private:
    bool m_acquired = false;
};

// True while a run of any window goes, or a file is being written aside.
[[nodiscard]] bool going();

// The gate: true when a handler connected to source may act now. Tells the user once when it refuses a
// press, or an enabled control's input, because another run is going; a control that is not enabled got
// anything else from a tool or from code that refills it, and that needs no word. A press while a message or
// input box waits for its answer is refused too, and the box comes to the front.
[[nodiscard]] bool admits(const QObject &source, bool press = false);

namespace detail {

// A button's click or an action's trigger: only a press makes it, and a press that was made while the
// control was enabled may click once the run has disabled it.
template <typename Signal> bool isPress(Signal signal) {
    if constexpr (std::is_same_v<Signal, decltype(&QAbstractButton::clicked)>)
        return signal == &QAbstractButton::clicked;
    else if constexpr (std::is_same_v<Signal, decltype(&QAction::triggered)>)
        return signal == &QAction::triggered;
    else
        return false;
}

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

// The handler behind the gate.
template <typename Source, typename Receiver, typename Handler> class Gated {
public:
    Gated(Source *source, Receiver *receiver, Handler handler, bool press)
        : m_source(source), m_receiver(receiver), m_handler(std::move(handler)), m_press(press) {}

    template <typename... Args>
    requires Callable<Receiver, Handler, Args...>
    void operator()(Args &&...args) {
        if (admits(*m_source, m_press))
            invoke(m_receiver, m_handler, std::forward<Args>(args)...);
    }

private:
    Source *m_source;
    Receiver *m_receiver;
    Handler m_handler;
    bool m_press;
};

} // namespace detail

// Connects a control's signal to a handler (a member function of receiver, or a function) through the
// gate. The handler may take the signal's arguments or none.
template <typename Source, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connect(Source *source, Signal signal, Receiver *receiver, Handler handler) {
    return QObject::connect(source, signal, receiver,
                            detail::Gated<Source, Receiver, Handler>(source, receiver, std::move(handler),
                                                                     detail::isPress(signal)));
}

} // namespace runs
