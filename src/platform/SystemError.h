#pragma once

#include <QString>

namespace platform {

// The system's message for an error number, or an empty text for 0.
[[nodiscard]] QString systemErrorText(int errorNumber);

} // namespace platform
