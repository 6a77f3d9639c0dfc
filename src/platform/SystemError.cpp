/*
 * Turns an error number into the system's message, trimmed of surrounding whitespace.
 */
#include "platform/SystemError.h"

#include <cstring>

namespace platform {

QString systemErrorText(int errorNumber) {
    if (errorNumber == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(errorNumber)).trimmed();
}

} // namespace platform
