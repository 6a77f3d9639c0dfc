/*
 * Builds the module's "get" listing from its settings and applies its "set" commands to them.
 * applySetCommand picks setAdmin, setIP or setHost by the first word; each checks every argument
 * before writing, and it works on a copy so a refused command leaves the settings as they were.
 * listingText joins fixed "Key: value" lines with CR LF under a header line and splices the lines
 * from paddingLines between the two halves.
 */
#include "ModuleSettings.h"

#include <QByteArrayList>
#include <QRegularExpression>

#include <algorithm>

namespace lansim {

namespace {

bool isDottedQuad(const QByteArray &text) {
    const QByteArrayList parts = text.split('.');
    if (parts.size() != 4)
        return false;
    for (const QByteArray &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        // The size check rejects "0001", which toInt alone would take as 1; fewer or more than
        // four parts fail earlier.
        if (!ok || part.isEmpty() || part.size() > 3 || value < 0 || value > 255)
            return false;
    }
    return true;
}

// Letters, digits and "_", and the characters of the upper half of the code page (its listing shows them
// as they are, so a word set from them comes back whole).
bool isLoginWord(const QByteArray &text) {
    // fromLatin1 maps each byte to the code point of the same value, so upper-half bytes fall into
    // \x{80}-\x{FF}; a word is 1 to 16 characters.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_\\x{80}-\\x{FF}]{1,16}$"));
    return word.match(QString::fromLatin1(text)).hasMatch();
}

std::optional<int> numberIn(const QByteArray &text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Empty or non-numeric text fails because ok stays false.
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

bool setAdmin(const QByteArrayList &args, ModuleSettings &s) {
    if (args.size() != 3 || !isLoginWord(args[0]) || !isLoginWord(args[1]) || !isLoginWord(args[2]))
        return false;
    s.user = QString::fromLatin1(args[0]);
    s.password = QString::fromLatin1(args[1]);
    s.deviceName = QString::fromLatin1(args[2]);
    return true;
}

bool setIP(const QByteArrayList &args, ModuleSettings &s) {
    // "ip dhcp" changes only the mode; address, mask and gateway keep their earlier values.
    if (args.size() == 1 && args[0] == "dhcp") {
        s.ipMode = QStringLiteral("dhcp");
        return true;
    }
    if (args.size() != 4 || args[0] != "static" || !isDottedQuad(args[1]) || !isDottedQuad(args[2]) ||
        !isDottedQuad(args[3]))
        return false;
    s.ipMode = QStringLiteral("static");
    s.ipAddress = QString::fromLatin1(args[1]);
    s.subnetMask = QString::fromLatin1(args[2]);
    s.gateway = QString::fromLatin1(args[3]);
    return true;
}

bool setHost(const QByteArrayList &args, ModuleSettings &s) {
    if (args.size() != 3 || (args[0] != "tcps" && args[0] != "tcpc" && args[0] != "tcpsc"))
        return false;
    const auto port = numberIn(args[1], 1, 65535);
    const auto inactivity = numberIn(args[2], 0, 32767);
    // Both numbers must parse and be in range before anything is written.
    if (!port || !inactivity)
        return false;
    s.hostMode = QString::fromLatin1(args[0]);
    s.localPort = *port;
    s.inactivity = *inactivity;
    return true;
}

// Lines of settings the program does not know, of about 65 bytes each, that take exactly `padding` bytes
// with their line ends (at least one line: 17 bytes), so that a test can make a listing of any size.
QStringList paddingLines(qsizetype padding) {
    QStringList lines;
    if (padding <= 0)
        return lines;
    // Rounds up: 17 bytes give one line, 130 give two, 131 give three.
    const qsizetype count = (padding + 64) / 65;
    // Every line has the same fixed part, its number zero-padded to at least four digits.
    const int numberWidth = std::max(4, int(QString::number(count).size()));
    // "Reserved_", the number, ": " and CR LF.
    const qsizetype fixedBytes = 9 + numberWidth + 2 + 2;
    // Example, 131 bytes: three lines of 17 fixed bytes leave 80 value bytes, split 27, 27, 26, so
    // the lines take 44 + 44 + 43 = 131. Below 17 bytes the value part is clamped to 0 and the one
    // line takes 17.
    const qsizetype valueBytes = std::max(qsizetype(0), padding - count * fixedBytes);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype value = valueBytes / count + (i < valueBytes % count ? 1 : 0);
        lines << QStringLiteral("Reserved_%1: %2")
                     .arg(i + 1, numberWidth, 10, QLatin1Char('0'))
                     .arg(QString(value, u'x'));
    }
    return lines;
}

} // namespace

ModuleSettings factorySettings(const QString &user, const QString &password) {
    ModuleSettings settings;
    settings.user = user;
    settings.password = password;
    return settings;
}

QByteArray listingText(const ModuleSettings &s, int padding) {
    QStringList lines = {
        QStringLiteral("Serial_no.: ") + s.serialNo,
        QStringLiteral("MAC_address: ") + s.macAddress,
        QStringLiteral("F/W_REV.: ") + s.firmware,
        QStringLiteral("Current_IP: ") + s.currentIP,
        QStringLiteral("Username: ") + s.user,
        QStringLiteral("Password: ") + s.password,
        QStringLiteral("Devicename: ") + s.deviceName,
        QStringLiteral("IP_mode: ") + s.ipMode,
        QStringLiteral("IP_address: ") + s.ipAddress,
        QStringLiteral("Subnet_mask: ") + s.subnetMask,
        QStringLiteral("Gateway: ") + s.gateway,
        QStringLiteral("Allowed IP: ") + s.allowedIP,
        QStringLiteral("Allowed Subnet: ") + s.allowedMask,
        QStringLiteral("Host_mode: ") + s.hostMode,
        QStringLiteral("Local_port: %1").arg(s.localPort),
        QStringLiteral("Inactivity_timeout(s): %1").arg(s.inactivity),
        QStringLiteral("Baudrate: ") + s.baudRate,
        QStringLiteral("Data_bits: ") + s.dataBits,
        QStringLiteral("Parity: ") + s.parity,
        QStringLiteral("Stop_bits: ") + s.stopBits,
        QStringLiteral("Flow_control: ") + s.flowControl,
        QStringLiteral("DTR_option: ") + s.dtrOption,
        QStringLiteral("DSR_option: ") + s.dsrOption,
        QStringLiteral("Interchar_timeout(ms): %1").arg(s.interCharTimeout),
    };
    const QStringList extra = paddingLines(padding);
    // With 24 lines the padding lands after "Allowed IP:" and before "Allowed Subnet:", so the
    // interchar line stays last.
    const qsizetype middle = lines.size() / 2;
    lines = lines.mid(0, middle) + extra + lines.mid(middle);
    return (QStringLiteral("---- QLV-LAN configuration ----\r\n") + lines.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n"))
        .toLatin1();
}

bool applySetCommand(const QByteArrayList &words, ModuleSettings &settings) {
    if (words.isEmpty())
        return false;
    const QByteArrayList args = words.mid(1);
    // An unknown first word leaves accepted false, and nothing changes.
    ModuleSettings changed = settings;
    bool accepted = false;
    if (words[0] == "admin")
        accepted = setAdmin(args, changed);
    else if (words[0] == "ip")
        accepted = setIP(args, changed);
    else if (words[0] == "host")
        accepted = setHost(args, changed);
    if (accepted)
        settings = changed;
    return accepted;
}

} // namespace lansim
