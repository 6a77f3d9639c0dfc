/*
 * Builds the 14-digit stamp for a given or the current local moment, and a display text that keeps
 * the locale's short form only when platform::isAnsi accepts it.
 */
#include "project/TimeStamp.h"

#include "platform/Encoding.h"

namespace modHelp {

QString formatTimeStamp(const QDateTime &moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    const auto digits = [](int value, int width) {
        // Padding makes month 3 into "03", and right(width) keeps only the last digits, so year
        // 12345 gives "2345".
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')).right(width);
    };
    return digits(date.year(), 4) + digits(date.month(), 2) + digits(date.day(), 2) + digits(time.hour(), 2) +
           digits(time.minute(), 2) + digits(time.second(), 2);
}

QString GetTimeStamp() {
    return formatTimeStamp(QDateTime::currentDateTime());
}

QString ShownDateTime(const QDateTime &moment, const QLocale &locale) {
    const QString shown = locale.toString(moment, QLocale::ShortFormat);
    return platform::isAnsi(shown) ? shown : moment.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

} // namespace modHelp
