#pragma once

#include <QString>

namespace wizard {

// The group-address overview of the project as plain text with CR LF line ends: every object of the
// active function groups with its group address, caption, current values and value texts, then the user
// commands with their outputs, then the IR commands of the four IR outputs. The date and time stand in
// the header line as given.
[[nodiscard]] QString busOverviewText(const QString &dateTime);

} // namespace wizard
