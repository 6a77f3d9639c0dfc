#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Lets failing expectations show texts and bytes as text.
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out) {
    *out << '"' << bytes.toStdString() << '"';
}
