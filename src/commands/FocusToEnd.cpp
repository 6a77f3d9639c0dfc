#include "commands/FocusToEnd.h"

#include <QLineEdit>

namespace modHelp {

void FocusToEnd(QLineEdit &box) {
    // A focus that is not taken by Tab leaves the text unselected, so the caret can go to the end.
    box.setFocus(Qt::OtherFocusReason);
    box.end(false);
}

} // namespace modHelp
