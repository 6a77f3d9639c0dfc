#pragma once

#include <QtGlobal>

#include <array>
#include <string_view>

namespace modLanguage {

struct DefaultMessage {
    qint16 id;
    std::u16string_view text;
};

inline constexpr int DefaultMessageCount = 194;

// The built-in German messages, in ascending number order; numbers not listed have no built-in text.
extern const std::array<DefaultMessage, DefaultMessageCount> DefaultMessages;

} // namespace modLanguage
