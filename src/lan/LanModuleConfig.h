#pragma once

#include "project/FixedText.h"

#include <QString>

// The LAN module's settings from its last whole "get" listing. It lives for the whole program run and is
// never saved; the fields that no listing key fills keep their values.
struct LanModuleConfigRecord {
    project::FixedText<5> IPMode; // "stati", "dhcp" or "pppoe"
    project::FixedText<15> IPAddress;
    project::FixedText<15> SubnetMask;
    project::FixedText<15> Gateway;
    project::FixedText<15> AllowedIP;
    project::FixedText<15> AllowedMask;
    project::FixedText<32> PPPoEUser;
    project::FixedText<32> PPPoEPassword;
    project::FixedText<20> SerialNo;
    project::FixedText<18> MACAddress;
    project::FixedText<20> FirmwareRev;
    project::FixedText<15> CurrentIP;
    project::FixedText<32> UserName;
    project::FixedText<32> Password;
    project::FixedText<32> DeviceName;
    project::FixedText<5> HostMode; // "tcps", "tcpc" or "tcpsc"
    project::FixedText<18> DestIP;
    qint16 LocalPort = 0;
    qint16 DestPort = 0;
    qint16 InactivityTimeout = 0;
    qint16 CyclicConnect = 0;
    project::FixedText<6> BaudRate;
    project::FixedText<1> DataBits;
    project::FixedText<1> Parity;
    project::FixedText<1> StopBits;
    project::FixedText<1> FlowControl;
    project::FixedText<1> DTROption;
    project::FixedText<1> DSROption;
    qint32 InterCharTimeout = 0;

    friend bool operator==(const LanModuleConfigRecord &, const LanModuleConfigRecord &) = default;
};

namespace modVelk10 {

// The program-wide record that the login session fills and the LAN dialog reads.
[[nodiscard]] LanModuleConfigRecord &LanModuleConfig();

// The login boxes and the project record hold a login word of at most this many characters.
inline constexpr int LoginWordMaxLength = 10;

struct ListingResult {
    enum class Fault {
        None,
        Empty,      // no text at all
        MissingKey, // a key the listing must hold is not there
        DoubledKey, // a key comes more than once
        BadValue,   // a value that does not convert, is out of range, would be cut or holds a control
                    // character
    };

    // Every key once and every value usable: only then did the record take the listing.
    bool complete = false;
    int keysCounted = 0;
    // The first key at fault, in the listing's key order, and its line (empty for a missing key and for
    // the password's line, which is never shown).
    Fault fault = Fault::None;
    QString key;
    QString line;
};

// Reads a "get" listing (lines separated by CR LF; a setting line begins with its nine-character key and
// its value follows the first blank) and stores it into the record only when it is whole: each of the 24
// keys exactly once, no value holding a control character (below 0x20, or 0x7F), and every value that the
// LAN window shows or writes back converts and lies in its range without being cut. Otherwise the record
// stays as it was. Never throws.
[[nodiscard]] ListingResult ParseLanListing(const QString &listing, LanModuleConfigRecord &config);

} // namespace modVelk10
