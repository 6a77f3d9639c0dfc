#include "controls/ProgressBarAccessible.h"

#include "controls/ProgressBar.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace controls {

namespace {

class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(ProgressBar &bar) : QAccessibleWidget(&bar, QAccessible::ProgressBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return bar().accessibleName().isEmpty() ? bar().toolTip() : bar().accessibleName();
        case QAccessible::Value:
            return QString::number(percentDone()) + QLatin1Char('%');
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    // A reader follows the bar; the user does not set it.
    QVariant currentValue() const override { return bar().Position(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return bar().Max(); }
    QVariant minimumValue() const override { return bar().Min(); }
    QVariant minimumStepSize() const override { return bar().Step(); }

private:
    ProgressBar &bar() const { return *static_cast<ProgressBar *>(widget()); }

    // As the bar draws it: nothing below Min, all of it from Max on.
    int percentDone() const {
        const qint64 range = qint64(bar().Max()) - bar().Min();
        if (range <= 0)
            return 0;
        const qint64 done = std::clamp<qint64>(qint64(bar().Position()) - bar().Min(), 0, range);
        return int(done * 100 / range);
    }
};

QAccessibleInterface *progressBarFactory(const QString &, QObject *object) {
    if (auto *bar = qobject_cast<ProgressBar *>(object))
        return new ProgressBarAccessible(*bar);
    return nullptr;
}

} // namespace

void installProgressBarAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(progressBarFactory);
}

void announceProgressBarValue(ProgressBar &bar) {
    // Without a screen reader there is no one to tell, and no interface need be made for it.
    if (!QAccessible::isActive() || !bar.isVisible())
        return;
    QAccessibleValueChangeEvent change(&bar, bar.Position());
    QAccessible::updateAccessibility(&change);
}

} // namespace controls
