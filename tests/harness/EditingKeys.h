#pragma once

#include <gtest/gtest.h>

class QLineEdit;

namespace harness {

// Whether the desktop's standard editing keys work in the box as in any text box, whatever its key filter
// lets through: on the text it holds (which must not be empty), select all selects it, copy puts it on the
// clipboard, cut takes it out and onto the clipboard, undo brings it back, redo takes it out again and a
// second undo brings it back once more.
[[nodiscard]] ::testing::AssertionResult editingKeysWork(QLineEdit &box);

} // namespace harness
