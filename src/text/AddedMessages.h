#pragma once

#include "text/DefaultMessages.h"

#include <span>

namespace modLanguage {

// Messages the program shows beyond the original numbered set. They live at numbers 1000 and up, so a
// language file can translate them like any other text; their German is built in like the defaults.
inline constexpr int AddedTextFirst = 1000;

extern const std::span<const DefaultMessage> AddedMessages;

} // namespace modLanguage
