/*
 * Lets googletest print QString and QByteArray in failure messages, always quoted.
 */
#include "harness/PrintQt.h"

#include "qlv/RequestLog.h"

void PrintTo(const QString &text, std::ostream *out) {
    QString shown;
    for (const QChar c : text) {
        // The backslash is escaped as well, so an escape sequence in the output cannot be confused
        // with a backslash that is in the text itself.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\'))
            shown += qlvsim::escapeBytes(QByteArray(1, char(c.unicode())));
        else
            shown += c;
    }
    *out << '"' << shown.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *out) {
    *out << '"' << qlvsim::escapeBytes(bytes).toStdString() << '"';
}
