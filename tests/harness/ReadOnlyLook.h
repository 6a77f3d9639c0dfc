#pragma once

#include <gtest/gtest.h>

class QLineEdit;

namespace harness {

// Whether the box looks and acts read-only: it shows the window's background above its text rather than
// an entry field's, and a click on it leaves the focus, and so the caret, where it was.
[[nodiscard]] ::testing::AssertionResult looksReadOnly(QLineEdit &box);

} // namespace harness
