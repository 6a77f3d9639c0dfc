#include "link/LanCommands.h"

#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace modChannel {

namespace {

constexpr int addressStepPauseMs = 200;
constexpr int loginStepPauseMs = 500;
constexpr int readWaitMs = 750;
constexpr int applyWaitMs = 14000;
// Where the login tail of the "PA??" reply starts: the user, a blank and the password.
constexpr int loginColumn = 56;
constexpr int paddedAddressLength = 15;
constexpr int loginWordMax = 10;
constexpr QLatin1StringView factoryQuery("PA??");

// One part of a dotted address: decimal digits only (blanks around them allowed), 0 to 255. Other
// number forms (signs, fractions, exponents, hex) are not addresses.
std::optional<int> addressPart(const QString &part) {
    return replytext::decimalUpTo(replytext::trimBlanks(part), 255);
}

// One write step: the value must be valid, the controller must accept it, then the step's pause.
bool sendStep(const QString &request, int pauseMs) {
    if (!modDatatable::SendCheck(replytext::request(request), modDatatable::CheckMode::OkEr))
        return false;
    modRS232::LinkPause(pauseMs);
    return true;
}

// What one "PA??" reply says, kept apart until the whole line has proved sound.
struct LanFactorySet {
    QString ip, mask, gateway, port;
    qint16 mode = 0;
    QString user, password;
};

// An address as the controller keeps it: four parts of three digits, 000 to 255.
bool isPaddedAddress(const QString &text) {
    return text.size() == paddedAddressLength && FormatIPAddress(text) == text;
}

// A login word the controller can hold: 1 to 10 characters, none of them a control character.
bool isLoginWord(const QString &text) {
    return !text.isEmpty() && text.size() <= loginWordMax &&
           std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x20; });
}

QString valueAnswerOf(const QString &reply) {
    return replytext::valueAnswer(reply, factoryQuery);
}

// The reply's one line, behind the request's echo where the controller echoes it: the controller ends the
// line in CR LF or in CR alone. A reply without its line end was cut, and one with a line end inside holds
// more than this line.
std::optional<QString> factoryLine(const QString &reply) {
    const QString answer = valueAnswerOf(reply);
    if (!answer.endsWith(QLatin1Char('\r')))
        return replytext::singleLine(answer);
    const QString line = answer.chopped(1);
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        return std::nullopt;
    return line;
}

// The reply's one line by its columns (the columns between the fields are separators and not read), each
// field as the controller writes it; the password runs to the line end.
std::optional<LanFactorySet> parseLanFactorySet(const QString &reply) {
    const auto line = factoryLine(reply);
    if (!line)
        return std::nullopt;
    LanFactorySet set;
    set.ip = replytext::columns(*line, 1, 15);
    set.mask = replytext::columns(*line, 17, 15);
    set.gateway = replytext::columns(*line, 33, 15);
    set.port = replytext::columns(*line, 49, 4);
    const QChar mode = replytext::column(*line, 54);
    const QString login = line->mid(loginColumn - 1);
    const qsizetype blank = login.indexOf(QLatin1Char(' '));
    if (!isPaddedAddress(set.ip) || !isPaddedAddress(set.mask) || !isPaddedAddress(set.gateway) ||
        !replytext::decimalDigits(set.port, 4) || (mode != u'S' && mode != u'D') || blank < 0)
        return std::nullopt;
    set.mode = mode == u'S' ? 0 : 1;
    set.user = login.left(blank);
    set.password = login.mid(blank + 1);
    if (!isLoginWord(set.user) || !isLoginWord(set.password))
        return std::nullopt;
    return set;
}

bool sendAddressStep(const QString &word, const QString &address) {
    const QString formatted = FormatIPAddress(address);
    return !formatted.isEmpty() && sendStep(word + formatted, addressStepPauseMs);
}

} // namespace

QString FormatIPAddress(const QString &address) {
    if (replytext::trimBlanks(address).isEmpty())
        return {};
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    QStringList formatted;
    for (const QString &part : parts) {
        const auto value = addressPart(part);
        if (!value)
            return {};
        formatted << QStringLiteral("%1").arg(*value, 3, 10, QLatin1Char('0'));
    }
    return formatted.join(QLatin1Char('.'));
}

bool GetLANFactorySettings() {
    const modRS232::LinkBusyGuard busy;
    return takeLanFactoryReply(
        modRS232::SendReceive(replytext::request(factoryQuery), modRS232::UsualTries, readWaitMs));
}

bool takeLanFactoryReply(const QString &reply) {
    const auto set = parseLanFactorySet(reply);
    if (!set)
        return false;
    auto &lan = project::ProjectData.LanProjectSettings;
    lan.FactoryIP = set->ip;
    lan.FactoryMask = set->mask;
    lan.FactoryGateway = set->gateway;
    lan.FactoryPort = set->port;
    lan.FactoryIPMode = set->mode;
    lan.FactoryUser = set->user;
    lan.FactoryPassword = set->password;
    return true;
}

bool SetLANFactorySettings(const QString &ip, const QString &mask, const QString &gateway,
                           const QString &port, qint16 mode, const QString &user, const QString &password) {
    const modRS232::LinkBusyGuard busy;
    if (!sendAddressStep(QStringLiteral("PAIP"), ip) || !sendAddressStep(QStringLiteral("PASM"), mask) ||
        !sendAddressStep(QStringLiteral("PADG"), gateway))
        return false;
    if (port.size() != 4 || !sendStep(QStringLiteral("PALP") + port, addressStepPauseMs))
        return false;
    if (mode != 0 && mode != 1)
        return false;
    if (!sendStep(mode == 0 ? QStringLiteral("PAMS") : QStringLiteral("PAMD"), addressStepPauseMs))
        return false;
    if (user.isEmpty() || !sendStep(QStringLiteral("PAAU") + user, loginStepPauseMs))
        return false;
    return !password.isEmpty() && sendStep(QStringLiteral("PAAP") + password, loginStepPauseMs);
}

bool ResetLANModule() {
    const modRS232::LinkBusyGuard busy;
    const QString request = replytext::request(QStringLiteral("PAFA"));
    const QString reply = modRS232::SendReceive(request, modRS232::UsualTries, applyWaitMs);
    return replytext::behindEcho(reply, request).contains(QStringLiteral("reboot"), Qt::CaseInsensitive);
}

QString withLanPasswordMasked(const QString &reply) {
    // The columns count from the line itself, behind an echo where the controller sent one.
    const qsizetype loginStart = reply.size() - valueAnswerOf(reply).size() + loginColumn - 1;
    if (reply.size() <= loginStart)
        return reply;
    const qsizetype blank = reply.indexOf(QLatin1Char(' '), loginStart);
    const qsizetype passwordStart = blank < 0 ? loginStart : blank + 1;
    qsizetype passwordEnd = reply.size();
    while (passwordEnd > passwordStart &&
           (reply.at(passwordEnd - 1) == QLatin1Char('\r') || reply.at(passwordEnd - 1) == QLatin1Char('\n')))
        --passwordEnd;
    return reply.left(passwordStart) + QStringLiteral("********") + reply.mid(passwordEnd);
}

} // namespace modChannel
