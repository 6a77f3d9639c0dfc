#include "controls/Notice.h"

#include "controls/MarkedAccessible.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>

namespace controls {

namespace {

constexpr char NoticeProperty[] = "noticeLine";
constexpr char AnnouncementProperty[] = "announcement";

class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QLabel &line) : QAccessibleWidget(&line, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// Its message is its name.
class AnnouncementAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget &notice)
        : QAccessibleWidget(&notice, QAccessible::Notification) {}
};

// Shown again with its page, a notice would be spoken again, long after what it tells: it goes as the page
// goes out of sight (its own hiding aside, the notice is hidden while it still counts as shown).
class GoesWithItsPage final : public QObject {
public:
    explicit GoesWithItsPage(QWidget &notice) : QObject(&notice), m_notice(notice) {
        notice.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Hide && !m_notice.isHidden())
            m_notice.hide();
        return false;
    }

private:
    QWidget &m_notice;
};

// The window's notice for screen readers alone: without room on the screen, outside every layout.
QWidget &announcementOf(QWidget &window) {
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->property(AnnouncementProperty).isValid())
            return *child;
    auto *notice = new QWidget(&window);
    notice->setProperty(AnnouncementProperty, true);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setGeometry(0, 0, 0, 0);
    notice->hide();
    new GoesWithItsPage(*notice);
    return *notice;
}

} // namespace

void makeNotice(QLabel &line) {
    line.setProperty(NoticeProperty, true);
    QSizePolicy keepsItsRoom = line.sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    line.setSizePolicy(keepsItsRoom);
    line.hide();
    new GoesWithItsPage(line);
}

void showNotice(QLabel &line, const QString &message) {
    // A screen reader speaks a notification as it appears: one that stands already is taken away first.
    line.hide();
    line.setText(message);
    line.setVisible(!message.isEmpty());
}

void announce(QWidget &inWindow, const QString &message) {
    QWidget &notice = announcementOf(*inWindow.window());
    notice.hide();
    notice.setAccessibleName(message);
    notice.setVisible(!message.isEmpty());
}

void installNoticeAccessibility() {
    installAccessibleOfMarked<QLabel, NoticeAccessible, NoticeProperty>();
    installAccessibleOfMarked<QWidget, AnnouncementAccessible, AnnouncementProperty>();
}

} // namespace controls
