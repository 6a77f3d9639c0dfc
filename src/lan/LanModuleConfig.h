#pragma once

#include "project/FixedText.h"

#include <QString>

// The LAN module's settings from its last "get" listing. It lives for the whole program run and is never
// saved; a listing overwrites only the fields whose keys it holds.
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

struct ListingResult {
    // Exactly the 24 keys were counted.
    bool complete = false;
    int keysCounted = 0;
    // A number that could not be converted ended the parse at this line (1-based; 0: none). The fields
    // stored from the lines before it keep their new values.
    int failedLine = 0;
    QString failedKey;
};

// Reads a "get" listing (lines separated by CR LF; a setting line begins with its nine-character key and
// its value follows the first blank) into the record. Never throws; an empty text changes nothing.
[[nodiscard]] ListingResult ParseLanListing(const QString &listing, LanModuleConfigRecord &config);

} // namespace modVelk10
