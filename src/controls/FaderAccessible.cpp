/*
 * Registers a factory that gives Qt's accessibility layer a slider interface for each Fader,
 * exposing its value, the range 0..Max and a step of 1, and passing values set by assistive tools
 * through setValueByUser. announceFaderValue posts a value-change event only while accessibility
 * is active.
 */
#include "controls/FaderAccessible.h"

#include "controls/Fader.h"

#include <QAccessibleWidget>

namespace controls {

namespace {

class FaderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit FaderAccessible(Fader &fader) : QAccessibleWidget(&fader, QAccessible::Slider) {}

    // Without this cast, value queries would never reach currentValue and the methods after it.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return QString::number(fader().Value());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return fader().Value(); }
    // A value that is not a number is ignored.
    void setCurrentValue(const QVariant &value) override {
        bool number = false;
        const int wanted = value.toInt(&number);
        if (number)
            fader().setValueByUser(wanted);
    }
    QVariant maximumValue() const override { return fader().Max(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Fader &fader() const { return *static_cast<Fader *>(widget()); }
};

// Other objects get nullptr, leaving them to other factories.
QAccessibleInterface *faderFactory(const QString &, QObject *object) {
    if (auto *fader = qobject_cast<Fader *>(object))
        return new FaderAccessible(*fader);
    return nullptr;
}

} // namespace

void installFaderAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(faderFactory);
}

void announceFaderValue(Fader &fader) {
    // Without a screen reader there is no one to tell, and no interface need be made for it.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent change(&fader, fader.Value());
    QAccessible::updateAccessibility(&change);
}

} // namespace controls
