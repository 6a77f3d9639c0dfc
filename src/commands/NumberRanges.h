#pragma once

#include <QString>

#include <vector>

// How the IR runs name the slots or file entries a message is about.
namespace modIRControl {

// Ascending numbers, each at least `width` digits, runs of neighbours joined: "03, 07-09, 95".
[[nodiscard]] QString numberRanges(const std::vector<int> &ascending, int width);

} // namespace modIRControl
