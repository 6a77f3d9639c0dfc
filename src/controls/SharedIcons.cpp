#include "controls/SharedIcons.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace controls {

namespace {

// Held by the application, so that the icons go before the application does.
class IconStore final : public QObject {
public:
    QHash<QString, QIcon> icons;
};

IconStore &store() {
    static QPointer<IconStore> kept;
    if (!kept) {
        kept = new IconStore;
        kept->setParent(QCoreApplication::instance());
    }
    return *kept;
}

} // namespace

QIcon sharedIcon(const QString &key, const std::function<QIcon()> &make) {
    QHash<QString, QIcon> &icons = store().icons;
    auto found = icons.constFind(key);
    if (found == icons.constEnd())
        found = icons.insert(key, make());
    return *found;
}

QIcon sharedIcon(const QString &file) {
    return sharedIcon(file, [&file] { return QIcon(file); });
}

} // namespace controls
