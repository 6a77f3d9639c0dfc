#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Failure messages show texts and bytes quoted, with line ends and other control characters escaped
// ("OK\r\n", "\x1B"); lists of them follow from these.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QByteArray &bytes, std::ostream *out);
