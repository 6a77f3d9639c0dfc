/*
 * Collects a window's line, plain-text and rich-text edit boxes from its widget tree, and names
 * each box by the chain of object or class names from its outermost ancestor down to it, each name
 * followed by its "index" property where that is set.
 */
#include "TextBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace textboxes {

namespace {

bool isTextBox(const QWidget &widget) {
    return qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QPlainTextEdit *>(&widget) ||
           qobject_cast<const QTextEdit *>(&widget);
}

} // namespace

QList<QWidget *> textBoxesOf(QWidget &window) {
    QList<QWidget *> boxes;
    // findChildren also returns the widgets of windows parented to this one, so the window() check
    // keeps only the boxes drawn in this window.
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (isTextBox(*widget) && widget->window() == &window)
            boxes << widget;
    return boxes;
}

QString describe(const QWidget &box) {
    QString path;
    // The path grows outwards from the box, so each ancestor is put in front and the result reads
    // from the top down, as in "Window/Frame(2)/Box".
    for (const QWidget *w = &box; w; w = w->parentWidget())
        path = (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName()) +
               (w->property("index").isValid() ? QStringLiteral("(%1)").arg(w->property("index").toInt())
                                               : QString()) +
               (path.isEmpty() ? QString() : QStringLiteral("/") + path);
    return path;
}

} // namespace textboxes
