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

} // namespace replytext
