/*
 * Turns windows and request streams into text a test can compare and print in a failure message.
 * whatItShows collects one sorted line per value the window's own controls hold, and
 * shownDifference reports how two such lists differ; firstDifferences and wireDifference do the
 * same for byte arrays and for lists of requests.
 */
#include "WhatWindowsShow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace outcomes {

QStringList whatItShows(const QWidget &window) {
    QStringList shown;
    const auto named = [&window](const QWidget &control) {
        // Controls whose window() is another window, such as a popup or an owned window, give an
        // empty name and are left out.
        if (control.window() != &window)
            return QString();
        // A dynamic "index" property marks a member of a control array; it is written after the
        // name, as "name(2): value".
        const QVariant index = control.property("index");
        return control.objectName() +
               (index.isValid() ? QLatin1Char('(') + index.toString() + QLatin1Char(')') : QString()) +
               QStringLiteral(": ");
    };
    const auto note = [&shown, &named](const QWidget &control, const QString &value) {
        if (const QString name = named(control); !name.isEmpty())
            shown << name + value;
    };
    for (const QLineEdit *box : window.findChildren<QLineEdit *>())
        note(*box, box->text());
    for (const QPlainTextEdit *box : window.findChildren<QPlainTextEdit *>())
        note(*box, box->toPlainText());
    // The rows a list highlights, which a tool can select apart from the row the program reads.
    const auto highlighted = [](const QAbstractItemView &list) {
        QStringList rows;
        for (const QModelIndex &index : list.selectionModel()->selectedIndexes())
            rows << QString::number(index.row());
        return QStringLiteral(" [") + rows.join(QLatin1Char(' ')) + QLatin1Char(']');
    };
    for (const QListWidget *list : window.findChildren<QListWidget *>()) {
        // A list at row 1 with row 1 selected and three checkable items, the first checked, gives
        // "1 [1] x - -"; items that cannot be checked add nothing.
        QString rows = QString::number(list->currentRow()) + highlighted(*list);
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->flags() & Qt::ItemIsUserCheckable)
                rows += list->item(row)->checkState() == Qt::Checked ? QStringLiteral(" x")
                                                                     : QStringLiteral(" -");
        note(*list, rows);
    }
    // Covers scroll bars and sliders alike.
    for (const QAbstractSlider *bar : window.findChildren<QAbstractSlider *>())
        note(*bar, QString::number(bar->value()));
    for (const QComboBox *list : window.findChildren<QComboBox *>())
        note(*list, QString::number(list->currentIndex()) + highlighted(*list->view()));
    // Only checkable buttons show a state; push buttons give no line.
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->isCheckable())
            note(*button, button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    // In the order of their names: raising a control moves it among its parent's children.
    shown.sort();
    return shown;
}

QString shownDifference(const QStringList &expected, const QStringList &actual) {
    QStringList gone = expected;
    QStringList come;
    for (const QString &line : actual)
        if (!gone.removeOne(line))
            come << line;
    return QStringList{QStringLiteral("was: ") + gone.join(QStringLiteral("; ")),
                       QStringLiteral("now: ") + come.join(QStringLiteral("; "))}
        .join(QLatin1Char('\n'));
}

QString firstDifferences(const QByteArray &expected, const QByteArray &actual) {
    QStringList at;
    // Stops after eight positions; each position past the end of the shorter array counts as
    // differing, so "abc" against "ab" gives sizes 3 and 2, first differing bytes at 2.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()) && at.size() < 8; ++i) {
        if (i >= expected.size() || i >= actual.size() || expected[i] != actual[i])
            at << QString::number(i);
    }
    return QStringLiteral("sizes %1 and %2, first differing bytes at %3")
        .arg(expected.size())
        .arg(actual.size())
        .arg(at.join(QStringLiteral(", ")));
}

QString wireDifference(const QByteArrayList &expected, const QByteArrayList &actual) {
    qsizetype first = 0;
    // first becomes the length of the common prefix; for equal lists it is their size.
    while (first < expected.size() && first < actual.size() && expected[first] == actual[first])
        ++first;
    const auto around = [first](const QByteArrayList &list) {
        // Up to six requests from two before the first difference, clamped at 0; with first at 1
        // it shows requests 0 to 5.
        return QString::fromLatin1(list.mid(std::max<qsizetype>(0, first - 2), 6).join(" | "));
    };
    return QStringLiteral("%1 and %2 requests, first difference at %3: undisturbed ... %4 ..., disturbed ... "
                          "%5 ...")
        .arg(expected.size())
        .arg(actual.size())
        .arg(first)
        .arg(around(expected), around(actual));
}

} // namespace outcomes
