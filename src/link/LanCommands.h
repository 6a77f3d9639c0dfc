#pragma once

#include <QString>
#include <QtGlobal>

// The LAN module's factory values as the controller keeps them: read them into the project record,
// write them back value by value, and make the controller put them into the module (which restarts).
namespace modChannel {

// The address with each of its four decimal parts as three digits ("192.168.1.1" gives
// "192.168.001.001"), or an empty text when it is not four parts of 0 to 255.
[[nodiscard]] QString FormatIPAddress(const QString &address);

// Reads the controller's set into the Factory fields of LanProjectSettings, all of them or none: the
// reply must be its one line with three addresses of four three-digit parts (000 to 255), a port of four
// digits, the address mode "S" or "D" and the user and password (1 to 10 characters each) at their columns.
[[nodiscard]] bool GetLANFactorySettings();
// What GetLANFactorySettings does with the controller's reply to "PA??".
[[nodiscard]] bool takeLanFactoryReply(const QString &reply);

// Writes the set, stopping at the first value that is invalid or refused; mode 0 static, 1 DHCP.
[[nodiscard]] bool SetLANFactorySettings(const QString &ip, const QString &mask, const QString &gateway,
                                         const QString &port, qint16 mode, const QString &user,
                                         const QString &password);

// Makes the controller write the set into the module and restart it.
[[nodiscard]] bool ResetLANModule();

// The reply to "PA??" as it may be shown: everything after the user name, up to the final line end, is
// the password (its columns counted behind an echo of the request) and stands as "********" (all of the login
// tail when it holds no blank).
[[nodiscard]] QString withLanPasswordMasked(const QString &reply);

} // namespace modChannel
