#pragma once

#include <gtest/gtest.h>

class QComboBox;
class QLineEdit;

namespace harness {

// Whether the box looks and acts read-only: it shows the window's background above its text rather than
// an entry field's, and a click on it leaves the focus, and so the caret, where it was.
[[nodiscard]] ::testing::AssertionResult looksReadOnly(QLineEdit &box);

// The same for a list that code sets: besides, nothing is drawn where a drop-down button would be, and a
// click opens no list of entries.
[[nodiscard]] ::testing::AssertionResult looksReadOnly(QComboBox &list);

} // namespace harness
