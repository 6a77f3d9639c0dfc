#include "controls/Notice.h"

#include "controls/MarkedAccessible.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace controls {

namespace {

constexpr char NoticeProperty[] = "noticeLine";

class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QLabel &line) : QAccessibleWidget(&line, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

void makeNotice(QLabel &line) {
    line.setProperty(NoticeProperty, true);
    QSizePolicy keepsItsRoom = line.sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    line.setSizePolicy(keepsItsRoom);
    line.hide();
}

void showNotice(QLabel &line, const QString &message) {
    // A screen reader speaks a notification as it appears: one that stands already is taken away first.
    line.hide();
    line.setText(message);
    line.setVisible(!message.isEmpty());
}

void installNoticeAccessibility() {
    installAccessibleOfMarked<QLabel, NoticeAccessible, NoticeProperty>();
}

} // namespace controls
