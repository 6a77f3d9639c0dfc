#pragma once

#include "platform/Encoding.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace textListbox {

// The text without the blanks (space characters only) at both ends.
using platform::trimBlanks;

// The widths in pixels that a text can take in a caption or a text box before it is cut off.
int captionTextRoom(const QLabel &caption);
int lineEditTextRoom(const QLineEdit &box);

} // namespace textListbox
