#include "link/ReplyText.h"

#include <algorithm>
#include <limits>

namespace replytext {

namespace {

QString echoOf(const QString &request) {
    QString echo = request;
    while (echo.endsWith(QLatin1Char('\r')))
        echo.chop(1);
    return echo;
}

// Where the reply's last echo of the request starts: the controller writes it at the start of a line, and
// the rest of an earlier reply ends with its line end. Nothing without such an echo.
std::optional<qsizetype> lastEcho(const QString &reply, const QString &echo) {
    if (echo.isEmpty())
        return std::nullopt;
    for (qsizetype at = reply.lastIndexOf(echo, -1, Qt::CaseInsensitive); at >= 0;
         at = at == 0 ? -1 : reply.lastIndexOf(echo, at - 1, Qt::CaseInsensitive)) {
        if (at == 0 || reply.at(at - 1) == QLatin1Char('\r') || reply.at(at - 1) == QLatin1Char('\n'))
            return at;
    }
    return std::nullopt;
}

bool atLineStart(const QString &reply, qsizetype at) {
    return at == 0 || reply.at(at - 1) == QLatin1Char('\r') || reply.at(at - 1) == QLatin1Char('\n');
}

// Where the line behind an echo alone on its line starts: the echo ends in CR LF or in CR alone. Nothing
// when the echo shares its line with more or is the reply's last line.
std::optional<qsizetype> behindLoneEcho(const QString &reply, qsizetype echoEnd) {
    qsizetype at = echoEnd;
    if (at >= reply.size() || reply.at(at) != QLatin1Char('\r'))
        return std::nullopt;
    ++at;
    if (at < reply.size() && reply.at(at) == QLatin1Char('\n'))
        ++at;
    if (at >= reply.size())
        return std::nullopt;
    return at;
}

} // namespace

// An echo is no answer: both read from the last echo on, as what stands in front of it is the rest of an
// earlier reply; behindEcho drops the echo itself too, as an echoed argument may hold "OK" or "ER".
QString fromEcho(const QString &reply, const QString &request) {
    const auto echo = lastEcho(reply, echoOf(request));
    return echo ? reply.mid(*echo) : reply;
}

QString behindEcho(const QString &reply, const QString &request) {
    const QString echo = echoOf(request);
    if (const auto at = lastEcho(reply, echo))
        return reply.mid(*at + echo.size());
    QString answer = reply;
    if (!echo.isEmpty())
        answer.remove(echo, Qt::CaseInsensitive);
    return answer;
}

QString valueAnswer(const QString &reply, const QString &request) {
    const QString echo = echoOf(request);
    if (echo.isEmpty())
        return reply;
    std::optional<qsizetype> firstLine;
    std::optional<qsizetype> behindLastEcho;
    for (qsizetype at = reply.indexOf(echo, 0, Qt::CaseInsensitive); at >= 0;
         at = reply.indexOf(echo, at + 1, Qt::CaseInsensitive)) {
        if (!atLineStart(reply, at))
            continue;
        if (!firstLine)
            firstLine = at;
        if (const auto behind = behindLoneEcho(reply, at + echo.size()))
            behindLastEcho = behind;
    }
    // An echo alone as the reply's last line is its own value line (an empty user-command half).
    if (behindLastEcho)
        return reply.mid(*behindLastEcho);
    return firstLine ? reply.mid(*firstLine) : reply;
}

std::optional<QString> valueLine(const QString &reply, const QString &request) {
    return singleLine(valueAnswer(reply, request));
}

QStringList lines(const QString &reply) {
    return reply.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString columns(const QString &text, int first, int count) {
    return text.mid(first - 1, count);
}

QString request(const QString &text) {
    return text + QLatin1Char('\r');
}

QString removeBlanks(const QString &text) {
    QString out = text;
    return out.remove(QLatin1Char(' '));
}

QChar column(const QString &text, int n) {
    return n >= 1 && n <= text.size() ? text.at(n - 1) : QChar();
}

std::optional<QStringList> wholeLines(const QString &reply) {
    if (!reply.endsWith(QLatin1String("\r\n")))
        return std::nullopt;
    return lines(reply);
}

std::optional<QString> singleLine(const QString &reply) {
    const qsizetype end = reply.size() - 2;
    if (end < 0 || reply.indexOf(QLatin1Char('\r')) != end || reply.indexOf(QLatin1Char('\n')) != end + 1)
        return std::nullopt;
    return reply.left(end);
}

std::optional<int> decimalUpTo(QStringView text, int max) {
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        const int digit = ch.unicode() - u'0';
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int> decimalDigits(QStringView text, int digits) {
    if (text.size() != digits)
        return std::nullopt;
    return decimalUpTo(text, std::numeric_limits<int>::max());
}

std::optional<quint8> hexPair(QStringView text) {
    if (text.size() != 2)
        return std::nullopt;
    int value = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return quint8(value);
}

bool isBinaryDigits(QStringView text, int count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](QChar ch) { return ch == u'0' || ch == u'1'; });
}

} // namespace replytext
