#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// The user-command windows' own pictures (":/commands/<file>"), rendered for the screen's pixel density
// so they stay sharp at 200 %.
namespace usercmd {

[[nodiscard]] QSize pictureSize(const QString &file);
[[nodiscard]] QPixmap picture(const QString &file, qreal pixelRatio);
// The picture as a button's icon, made once for the program.
[[nodiscard]] QIcon icon(const QString &file, qreal pixelRatio);
// A picture control of its picture's size, named as element index of name (or plainly for NoIndex).
QLabel *pictureLabel(QWidget *parent, const QString &name, int index, const QString &file);

} // namespace usercmd
