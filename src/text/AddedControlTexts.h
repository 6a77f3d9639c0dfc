#pragma once

#include "platform/ControlLookup.h"

#include <span>

// Texts of windows that the form tables leave out (tooltips, window titles, a few captions). They have
// added text numbers, so they follow the language like the form texts; their German is built in with the
// added messages.
namespace modLanguage {

struct AddedControlText {
    int id;
    const char *window;
    const char *control; // nullptr for the window itself
    int index;           // the element of a control array, or platform::NoIndex
    platform::ControlProperty property;
    int number = 0; // when above 0, fills the text's %1 ("Ausgang %1" for each output's button)
};

// All entries, in ascending id order.
[[nodiscard]] std::span<const AddedControlText> AddedControlTextTable();

} // namespace modLanguage
