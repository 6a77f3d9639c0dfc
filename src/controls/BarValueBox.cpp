#include "controls/BarValueBox.h"

#include "controls/ModalStack.h"
#include "controls/ReadOnlyAccessibleText.h"
#include "controls/ReadOnlyBox.h"

#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace controls {

namespace {

bool movesABar(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Lives on the box: hands its keys to the bar, and the bar's new values to screen readers.
class BarKeys final : public QObject {
public:
    BarKeys(QLineEdit &box, QAbstractSlider &bar) : QObject(&box), m_bar(&bar) {
        box.installEventFilter(this);
        connect(&bar, &QAbstractSlider::valueChanged, this, [&box](int value) {
            QAccessibleValueChangeEvent event(&box, value);
            QAccessible::updateAccessibility(&event);
        });
    }

    QAbstractSlider *bar() const { return m_bar; }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !m_bar || !movesABar(static_cast<QKeyEvent *>(event)->key()))
            return false;
        QCoreApplication::sendEvent(m_bar, event);
        return true;
    }

private:
    QPointer<QAbstractSlider> m_bar;
};

// The box as the edit field of a spin box: its text is the value, read-only as the box itself is.
class BarValueBoxAccessible final : public QAccessibleWidget,
                                    public QAccessibleValueInterface,
                                    public ReadOnlyAccessibleText {
public:
    BarValueBoxAccessible(QLineEdit &box, const BarKeys &keys)
        : QAccessibleWidget(&box, QAccessible::SpinBox), m_keys(&keys) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? shownText() : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return bar() ? QVariant(bar()->value()) : QVariant(); }
    // A tool sets the value as the keys would; a box that is disabled takes nothing.
    void setCurrentValue(const QVariant &value) override {
        if (bar() && runs::reachable(*widget()))
            bar()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return bar() ? QVariant(bar()->maximum()) : QVariant(); }
    QVariant minimumValue() const override { return bar() ? QVariant(bar()->minimum()) : QVariant(); }
    QVariant minimumStepSize() const override { return bar() ? QVariant(bar()->singleStep()) : QVariant(); }

    using ReadOnlyAccessibleText::text;

protected:
    QString shownText() const override { return static_cast<const QLineEdit *>(widget())->text(); }

private:
    QAbstractSlider *bar() const { return m_keys ? m_keys->bar() : nullptr; }

    QPointer<const BarKeys> m_keys;
};

QAccessibleInterface *barValueBoxFactory(const QString &, QObject *object) {
    auto *box = qobject_cast<QLineEdit *>(object);
    if (!box)
        return nullptr;
    for (const QObject *child : box->children())
        if (const auto *keys = dynamic_cast<const BarKeys *>(child))
            return new BarValueBoxAccessible(*box, *keys);
    return nullptr;
}

} // namespace

void makeBarValueBox(QLineEdit &box, QAbstractSlider &bar) {
    // First of all: the box's first change already makes its interface for screen readers.
    new BarKeys(box, bar);
    readOnlyBox::apply(box);
    box.setFocusPolicy(Qt::TabFocus);
    bar.setFocusProxy(&box);
}

void installBarValueBoxAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(barValueBoxFactory);
}

} // namespace controls
