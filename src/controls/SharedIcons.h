#pragma once

#include <QIcon>
#include <QString>

#include <functional>

// Qt's picture cache keeps what an icon drew under the icon's own identity. An icon that each window made
// anew would leave a new share there at every opening, and Qt keeps the names of such entries to the end;
// so an icon is made once for the program and handed out again, as long as the application lives.
namespace controls {

// The icon kept under key, made by make the first time.
[[nodiscard]] QIcon sharedIcon(const QString &key, const std::function<QIcon()> &make);

// The icon of a picture file (a resource path).
[[nodiscard]] QIcon sharedIcon(const QString &file);

} // namespace controls
