#pragma once

#include "platform/ControlLookup.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <iterator>
#include <utility>

class QFrame;
class QGroupBox;
class QLabel;
class QWidget;

// Small helpers that place the main window's controls: each control gets its name (and, for an element of
// a control array, its index) the moment it is made, so the form texts and the window's own code find it.
namespace wizard {

template <class Control, class... Args>
Control *make(QWidget *parent, const QString &name, int index = platform::NoIndex, Args &&...args) {
    return platform::named(new Control(std::forward<Args>(args)..., parent), name, index);
}

// A picture control showing one of the program's SVG pictures (":/pictures/<file>") at its natural size,
// rendered for the screen's pixel density so that it stays sharp at 200 %.
QLabel *picture(QWidget *parent, const QString &name, int index, const QString &file);
void setPicture(QLabel &control, const QString &file, QSize size = {});
[[nodiscard]] QSize naturalSize(const QString &file);

// A frame with a caption (the form texts set it); an empty caption draws a plain border.
QGroupBox *frame(QWidget *parent, const QString &name, int index = platform::NoIndex);

// A horizontal separator line drawn as a two-pixel etched frame.
QGroupBox *separator(QWidget *parent, const QString &name);

// The grey-text colour of the system, and the plain red of the program's hint labels.
[[nodiscard]] QColor greyTextColour();
inline const QColor hintRed{255, 0, 0};
void setTextColour(QWidget &control, const QColor &colour);

// Appends the elements of a control array, from the first one given on.
template <class Control, std::size_t Size>
void appendAll(QList<QWidget *> &list, const std::array<Control *, Size> &elements, std::size_t first = 0) {
    list.append(QList<QWidget *>(std::next(elements.begin(), first), elements.end()));
}

// The look of a transfer that can start or not: its picture and a red hint, or the greyed picture and a
// grey hint. The button itself is not touched.
void showTransferLook(QLabel &hint, QLabel &available, QLabel &unavailable, bool canStart);

// The control's own font, bold.
[[nodiscard]] QFont boldFont(const QWidget &control);

} // namespace wizard
