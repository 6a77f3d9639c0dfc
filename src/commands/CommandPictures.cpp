#include "commands/CommandPictures.h"

#include "controls/SharedIcons.h"
#include "platform/ControlLookup.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

static void initCommandPictures() {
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
    return QSvgRenderer(resourcePath(file)).defaultSize();
}

QPixmap picture(const QString &file, qreal pixelRatio) {
    QSvgRenderer renderer(resourcePath(file));
    QPixmap pixmap(renderer.defaultSize() * pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QIcon icon(const QString &file, qreal pixelRatio) {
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
