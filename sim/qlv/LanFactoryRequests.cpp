#include "LanFactoryRequests.h"

#include "Controller.h"
#include "RequestText.h"

namespace qlvsim {

namespace {

constexpr int addressLength = 15;
constexpr int loginLengthMax = 10;
// Where the user name starts in the factory set's line (column 56); the password follows its blank.
constexpr qsizetype loginStart = 55;
const QByteArray passwordWord = "PAAP";

// Four parts of three digits each, 000 to 255: the only address form the controller takes.
bool isPaddedAddress(const QByteArray &text) {
    if (text.size() != addressLength)
        return false;
    for (int part = 0; part < 4; ++part) {
        const auto value = decimalField(text.mid(part * 4, 3), 3);
        if (!value || *value > 255 || (part < 3 && text[part * 4 + 3] != '.'))
            return false;
    }
    return true;
}

bool isLoginWord(const QByteArray &text, bool blanksAllowed) {
    if (text.isEmpty() || text.size() > loginLengthMax)
        return false;
    for (char c : text)
        if (uchar(c) < 0x20 || (!blanksAllowed && c == ' '))
            return false;
    return true;
}

QByteArray accepted(const QByteArray &arguments) {
    return replyLines({QByteArray("PA") + arguments, "OK"});
}

// One line, fixed columns: address, mask and gateway at 1, 17 and 33, port at 49, mode letter at 54,
// then user, a blank and the password.
QByteArray factorySet(const LanFactorySettings &lan) {
    const QByteArray line = lan.ip.toLatin1() + ' ' + lan.mask.toLatin1() + ' ' + lan.gateway.toLatin1() +
                            ' ' + lan.port.toLatin1() + ' ' + (lan.dhcp ? 'D' : 'S') + ' ' +
                            lan.user.toLatin1() + ' ' + lan.password.toLatin1();
    return replyLines({line});
}

bool setAddress(QString &field, const QByteArray &value) {
    if (!isPaddedAddress(value))
        return false;
    field = QString::fromLatin1(value);
    return true;
}

} // namespace

QByteArray answerLanFactory(LanFactorySettings &lan, const QByteArray &arguments) {
    const QByteArray &word = arguments.left(2);
    const QByteArray &value = arguments.mid(2);
    bool ok = false;
    if (word == "??" && value.isEmpty())
        return factorySet(lan);
    if (word == "FA" && value.isEmpty())
        return replyLines({"PAFA", "LAN module Reboot"});
    if (word == "IP")
        ok = setAddress(lan.ip, value);
    else if (word == "SM")
        ok = setAddress(lan.mask, value);
    else if (word == "DG")
        ok = setAddress(lan.gateway, value);
    else if (word == "LP" && decimalField(value, 4)) {
        lan.port = QString::fromLatin1(value);
        ok = true;
    } else if ((word == "MS" || word == "MD") && value.isEmpty()) {
        lan.dhcp = word == "MD";
        ok = true;
    } else if (word == "AU" && isLoginWord(value, false)) {
        // The read-back separates user and password at the first blank, so a user cannot hold one.
        lan.user = QString::fromLatin1(value);
        ok = true;
    } else if (word == "AP" && isLoginWord(value, true)) {
        lan.password = QString::fromLatin1(value);
        ok = true;
    }
    return ok ? accepted(arguments) : Controller::refusal();
}

std::optional<ByteSpan> lanPasswordInRequest(const QByteArray &request) {
    if (!request.startsWith(passwordWord))
        return std::nullopt;
    return ByteSpan{passwordWord.size(), request.size()};
}

std::optional<ByteSpan> lanPasswordInReply(const QByteArray &request, const QByteArray &reply) {
    if (request.startsWith(passwordWord) && reply.startsWith(request))
        return lanPasswordInRequest(request);
    if (request != "PA??" || reply.size() <= loginStart)
        return std::nullopt;
    const qsizetype blank = reply.indexOf(' ', loginStart);
    if (blank < 0)
        return std::nullopt;
    const qsizetype lineEnd = reply.indexOf("\r\n", blank);
    return ByteSpan{blank + 1, lineEnd < 0 ? reply.size() : lineEnd};
}

} // namespace qlvsim
