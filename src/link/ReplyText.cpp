#include "link/ReplyText.h"

namespace replytext {

QStringList lines(const QString &reply) {
    return reply.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString columns(const QString &text, int first, int count) {
    return text.mid(first - 1, count);
}

QString request(const QString &text) {
    return text + QLatin1Char('\r');
}

QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString removeBlanks(const QString &text) {
    QString out = text;
    return out.remove(QLatin1Char(' '));
}

QChar column(const QString &text, int n) {
    return n >= 1 && n <= text.size() ? text.at(n - 1) : QChar();
}

} // namespace replytext
