/*
 * Finds each box of a window by object name and sets its text; a missing box fails the running
 * test.
 */
#include "LanOnLoopback.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace lanonloopback {

namespace {

void type(QWidget &window, const char *name, const QString &text) {
    auto *box = window.findChild<QLineEdit *>(QLatin1String(name));
    // ASSERT_NE returns only from type, so login and search still go on to fill their next box.
    ASSERT_NE(box, nullptr) << name;
    box->setText(text);
}

} // namespace

void login(QWidget &lan, int port) {
    type(lan, "txtVELK10IPAddress", QStringLiteral("127.0.0.1"));
    type(lan, "txtVELK10Port", QString::number(port));
}

void search(QWidget &search, int last) {
    const std::pair<const char *, int> range[] = {
        {"txtDot01", 127}, {"txtDot02", 0}, {"txtDot03", 0}, {"txtDotStart", 1}, {"txtDotEnd", last}};
    for (const auto &[name, value] : range)
        type(search, name, QString::number(value));
}

} // namespace lanonloopback
