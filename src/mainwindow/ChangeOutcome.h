#pragma once

#include "link/SendCheck.h"
#include "link/modRS232.h"

#include <functional>
#include <optional>

namespace wizard {

// What became of a change that the room/zone page sent to the controller.
enum class ChangeEnd {
    Taken,     // confirmed; or the answer was unclear, and asked again the controller reports the value sent
    Refused,   // the controller said no ("ER"): it keeps what it had
    HeldOther, // the answer was unclear, and asked again the controller reports another value than the one
               // sent
    Unknown,   // the answer was unclear, and asking again gave nothing usable either
    NotSent,   // no port was open: nothing went out
};

template <typename Value> struct ChangeOutcome {
    ChangeEnd end;
    // What the controller holds, where that is known: the value sent when taken, the one reported otherwise.
    std::optional<Value> held;
};

// What the record keeps of a change whose end is unknown or that never went out.
enum class Keeping {
    OnlyWhatIsConfirmed, // what the controller is known to hold: the record stays as it was
    SentUnlessRefused,   // the value sent: what the record takes without the controller's "OK" on purpose
};

// The page shows what the controller holds, and unclear is not refused: send changes the controller to the
// value sent, and after an answer that neither confirms nor refuses it (noise, a reply cut short or come too
// late, none at all), the page asks the controller what it holds now, with askHeld. Without an open port
// nothing is sent; a port that vanishes on the way may have carried the change, which is then not known.
template <typename Value>
[[nodiscard]] ChangeOutcome<Value> outcomeOf(const std::function<modDatatable::Answer()> &send,
                                             const Value &sent,
                                             const std::function<std::optional<Value>()> &askHeld) {
    using modDatatable::Answer;
    if (!modRS232::PortIsOpen())
        return {ChangeEnd::NotSent, std::nullopt};
    const Answer answer = send();
    if (answer == Answer::Confirmed)
        return {ChangeEnd::Taken, sent};
    if (answer == Answer::Refused)
        return {ChangeEnd::Refused, std::nullopt};
    const std::optional<Value> held = askHeld();
    if (!held)
        return {ChangeEnd::Unknown, std::nullopt};
    return {*held == sent ? ChangeEnd::Taken : ChangeEnd::HeldOther, held};
}

// The value the record takes after the change: what the controller holds where known, else the value sent
// where the change is kept that way and was not refused; nothing where the record stays as it was.
template <typename Value>
[[nodiscard]] std::optional<Value> recordedValue(const ChangeOutcome<Value> &outcome, const Value &sent,
                                                 Keeping keeping) {
    if (outcome.held)
        return outcome.held;
    if (keeping == Keeping::SentUnlessRefused && outcome.end != ChangeEnd::Refused)
        return sent;
    return std::nullopt;
}

} // namespace wizard
