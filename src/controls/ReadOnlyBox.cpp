#include "controls/ReadOnlyBox.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace readOnlyBox {

namespace {

void showWindowBackground(QWidget &control) {
    QPalette palette = control.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    control.setPalette(palette);
}

// Draws a combo box as a box with a sunken frame, the way a line edit is drawn: no drop-down button, and
// the whole width inside the frame for the entry shown (or for the edit field).
class ListAsBoxStyle final : public QProxyStyle {
public:
    // Its own instance of the application's style: a proxy takes its base style over.
    ListAsBoxStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override {
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*option);
        frame.lineWidth = frameWidth(option, widget);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        drawPrimitive(PE_PanelLineEdit, &frame, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        if (part == SC_ComboBoxArrow)
            return {};
        if (part == SC_ComboBoxEditField) {
            const int frame = frameWidth(option, widget);
            return option->rect.adjusted(frame, frame, -frame, -frame);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

private:
    int frameWidth(const QStyleOption *option, const QWidget *widget) const {
        return pixelMetric(PM_DefaultFrameWidth, option, widget);
    }
};

// Swallows what would open a list or step through its entries: a press, a turn of the wheel, a key.
class NoChoosing final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            return true;
        default:
            return false;
        }
    }
};

// One of each for every such list, kept as long as the application.
template <class Shared> Shared *sharedByTheApplication() {
    static QPointer<Shared> shared;
    if (!shared) {
        shared = new Shared;
        shared->setParent(qApp);
    }
    return shared;
}

} // namespace

void apply(QLineEdit &box) {
    box.setReadOnly(true);
    box.setFocusPolicy(Qt::NoFocus);
    showWindowBackground(box);
}

// Marks a list made read-only here, which a combo box has no state of its own for.
const char *const ReadOnlyList = "readOnlyList";

void apply(QComboBox &list) {
    list.setProperty(ReadOnlyList, true);
    list.setStyle(sharedByTheApplication<ListAsBoxStyle>());
    list.setFocusPolicy(Qt::NoFocus);
    // A click goes through to what lies beneath; one sent to the list itself does nothing.
    list.setAttribute(Qt::WA_TransparentForMouseEvents);
    list.installEventFilter(sharedByTheApplication<NoChoosing>());
    showWindowBackground(list);
    if (QLineEdit *field = list.lineEdit())
        apply(*field);
}

bool isReadOnly(const QWidget &control) {
    if (const auto *box = qobject_cast<const QLineEdit *>(&control))
        return box->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(&control))
        return text->isReadOnly();
    return control.property(ReadOnlyList).toBool();
}

} // namespace readOnlyBox
