#pragma once

#include <QByteArray>
#include <QString>

// What the simulated LAN module keeps: its identity and the settings that its "get" listing shows and
// its "set" commands change.
namespace lansim {

struct ModuleSettings {
    QString serialNo = QStringLiteral("0912345678");
    QString macAddress = QStringLiteral("02-51-4C-12-34-56");
    QString firmware = QStringLiteral("v1.9.2");
    QString currentIP = QStringLiteral("192.168.112.185");
    QString user;
    QString password;
    QString deviceName = QStringLiteral("QLV_LAN");
    QString ipMode = QStringLiteral("static"); // static, dhcp
    QString ipAddress = QStringLiteral("192.168.112.185");
    QString subnetMask = QStringLiteral("255.255.255.0");
    QString gateway = QStringLiteral("192.168.1.1");
    QString allowedIP = QStringLiteral("0.0.0.0");
    QString allowedMask = QStringLiteral("255.255.255.0");
    QString hostMode = QStringLiteral("tcps");
    int localPort = 6001;
    int inactivity = 300;
    QString baudRate = QStringLiteral("9600");
    QString dataBits = QStringLiteral("8");
    QString parity = QStringLiteral("none");
    QString stopBits = QStringLiteral("1");
    QString flowControl = QStringLiteral("none");
    QString dtrOption = QStringLiteral("always high");
    QString dsrOption = QStringLiteral("none");
    int interCharTimeout = 50;

    friend bool operator==(const ModuleSettings &, const ModuleSettings &) = default;
};

// The factory settings with this login.
[[nodiscard]] ModuleSettings factorySettings(const QString &user, const QString &password);

// The lines of the "get" listing, each ended by CR LF; the last one ends in "(ms):" and its value. A
// module with more to show: padding adds lines of settings the program does not know, exactly that many
// bytes of them (at least 17, one line), in the middle of the listing.
[[nodiscard]] QByteArray listingText(const ModuleSettings &settings, int padding = 0);

// A "set" command without the word "set"; false when the module refuses it (the settings stay).
[[nodiscard]] bool applySetCommand(const QByteArrayList &words, ModuleSettings &settings);

} // namespace lansim
