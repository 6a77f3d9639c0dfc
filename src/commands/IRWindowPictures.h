#pragma once

#include <QPixmap>

// The IR code manager's pictures, drawn for the screen's pixel density so they stay sharp at 200 %.
namespace irwindow {

inline constexpr int RowPictureSize = 15;
inline constexpr int StatusPictureSize = 32;

// Row picture 0 to 6: check mark, cross, learn arrow, file question mark, blank, pencil, read arrow.
[[nodiscard]] QPixmap rowPicture(int number, qreal pixelRatio);
// The warning sign shown while the controller's slots are read or written.
[[nodiscard]] QPixmap warnPicture(qreal pixelRatio);
// The two phases of the learn animation: a remote control, its beam off (1) or on (2).
[[nodiscard]] QPixmap clickPicture(int phase, qreal pixelRatio);

} // namespace irwindow
