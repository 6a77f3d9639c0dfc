#include "harness/MouseAndKeys.h"

#include "harness/AccessibleUser.h"
#include "harness/UserActions.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace harness {

namespace {

// What a user types into a control that has the focus: what presses, toggles, opens or takes a choice, what
// moves a choice or a value, and text.
const Qt::Key TypedKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down,
                             Qt::Key_Left,  Qt::Key_Right,  Qt::Key_A,  Qt::Key_7};

QString keyName(Qt::Key key) {
    return QKeySequence(key).toString();
}

// QTest says so of every key a control lets pass (an arrow on a button): that is what such keys do.
QtMessageHandler unquiet = nullptr;
void quietAboutKeysLetPass(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (text == QLatin1String("Keyboard event not accepted by receiving widget"))
        return;
    if (unquiet)
        unquiet(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Where a row of a list shows its check mark: at its start, behind the margin of the focus frame.
QPoint checkMarkOf(const QWidget &view, const QRect &row) {
    const QStyle *style = view.style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return {row.left() + margin + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) / 2,
            row.center().y()};
}

// The controls of that type of every window the tool walks, its own (not those of the windows it owns), but
// what the tool leaves alone; held, since using one may remove another.
template <class Control> QList<QPointer<Control>> ownControls(const AccessibleUser &tool) {
    QList<QPointer<Control>> controls;
    for (QWidget *window : tool.windows())
        for (Control *control : window->findChildren<Control *>())
            if (control->window() == window && !tool.skips(*control))
                controls << control;
    return controls;
}

} // namespace

void MouseAndKeys::typeKey(QWindow &window, Qt::Key key) {
    unquiet = qInstallMessageHandler(quietAboutKeysLetPass);
    QTest::keyClick(&window, key);
    qInstallMessageHandler(unquiet);
}

void MouseAndKeys::clickEverything() {
    m_tool.forEachElement(
        [this](const QString &name, QAccessibleInterface &element) { click(name, element); });
}

void MouseAndKeys::click(const QString &name, QAccessibleInterface &element) {
    QWidget *widget = widgetOf(element);
    if (!widget || element.state().invisible || !widget->isVisible())
        return;
    // What the widget shows of it: a row scrolled out of its list is not there to click.
    const QRect shown = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) & element.rect();
    if (shown.isEmpty() || !shown.contains(element.rect().center()))
        return;
    const QPointer<QWidget> window = widget->window();
    const QPoint middle = element.rect().center();
    m_tool.actAs(name + QStringLiteral(": click"), [&] { clickOnScreen(*window, middle, false); });
    if (!isRow(element) || !window)
        return;
    m_tool.actAs(name + QStringLiteral(": double-click"), [&] {
        if (window)
            clickOnScreen(*window, middle, true);
    });
    if (!element.state().checkable)
        return;
    m_tool.actAs(name + QStringLiteral(": click in the check mark"), [&] {
        if (window && widget)
            clickOnScreen(*window, checkMarkOf(*widget, shown), false);
    });
}

void MouseAndKeys::pickEveryEntry() {
    for (const QPointer<QComboBox> &list : ownControls<QComboBox>(m_tool))
        if (list)
            pickAnotherEntry(*list);
}

void MouseAndKeys::pickAnotherEntry(QComboBox &list) {
    if (list.count() < 2)
        return;
    const QPointer<QComboBox> held(&list);
    m_tool.actAs(nameOf(list) + QStringLiteral(": another entry"), [&held] {
        QAccessibleInterface *tool = QAccessible::queryAccessibleInterface(held.data());
        if (!tool || !tool->actionInterface())
            return;
        tool->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QWidget *popup = held ? held->view()->window() : nullptr;
        if (!popup || !popup->isVisible() || !popup->windowHandle())
            return;
        const Qt::Key step = held->currentIndex() + 1 < held->count() ? Qt::Key_Down : Qt::Key_Up;
        typeKey(*popup->windowHandle(), step);
        typeKey(*popup->windowHandle(), Qt::Key_Return);
    });
}

void MouseAndKeys::typeIntoEverything() {
    for (const QPointer<QWidget> &control : ownControls<QWidget>(m_tool))
        if (control)
            typeInto(*control);
}

void MouseAndKeys::typeInto(QWidget &control) {
    const QPointer<QWidget> held(&control);
    for (const Qt::Key key : TypedKeys) {
        if (!held || !held->isVisible() || !held->isEnabled() || !(held->focusPolicy() & Qt::TabFocus) ||
            QApplication::activeWindow() != held->window())
            return;
        held->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != held)
            return;
        QWindow *handle = held->window()->windowHandle();
        m_tool.actAs(nameOf(control) + QStringLiteral(": key ") + keyName(key), [handle, key] {
            if (handle)
                typeKey(*handle, key);
        });
    }
}

} // namespace harness
