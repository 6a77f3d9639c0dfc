/*
 * Loads the user-command pictures from the usercmd resource, registering that resource on first
 * use. Renders them for a given pixel ratio as pixmaps, fixed-size labels or shared icons.
 */
#include "commands/CommandPictures.h"

#include "controls/SharedIcons.h"
#include "controls/SvgPicture.h"
#include "platform/ControlLookup.h"

#include <QLabel>

static void initCommandPictures() {
    // The function-local static runs Q_INIT_RESOURCE only once, however often a path is asked for.
    static const bool registered = [] {
        Q_INIT_RESOURCE(usercmd);
        return true;
    }();
    (void)registered;
}

namespace usercmd {

namespace {

QString resourcePath(const QString &file) {
    initCommandPictures();
    return QStringLiteral(":/commands/") + file;
}

} // namespace

QSize pictureSize(const QString &file) {
    return controls::svgSize(resourcePath(file));
}

QPixmap picture(const QString &file, qreal pixelRatio) {
    return controls::svgPicture(resourcePath(file), pixelRatio);
}

QIcon icon(const QString &file, qreal pixelRatio) {
    // The cache key joins path and ratio, e.g. ":/commands/x.svg@2", so each ratio gets its own
    // icon.
    return controls::sharedIcon(resourcePath(file) + QLatin1Char('@') + QString::number(pixelRatio),
                                [&] { return QIcon(picture(file, pixelRatio)); });
}

QLabel *pictureLabel(QWidget *parent, const QString &name, int index, const QString &file) {
    auto *label = platform::named(new QLabel(parent), name, index);
    label->setPixmap(picture(file, label->devicePixelRatioF()));
    label->setFixedSize(pictureSize(file));
    return label;
}

} // namespace usercmd
