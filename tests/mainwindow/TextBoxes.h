#pragma once

#include <QList>
#include <QString>

class QWidget;

// The text boxes of a window as they are, found in its widget tree, for the tests that walk every one.
namespace textboxes {

// The window's own line and multi-line boxes, in the order they were made; the windows it opened are apart.
[[nodiscard]] QList<QWidget *> textBoxesOf(QWidget &window);

// A box by its path of names in its window, each with its index where it has one.
[[nodiscard]] QString describe(const QWidget &box);

} // namespace textboxes
