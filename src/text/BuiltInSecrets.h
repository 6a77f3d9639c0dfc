#pragma once

#include <QString>

// Passwords that the program and its devices come with. They are settings of the section "Secrets"
// whose defaults are the built-in words, so an installation can change them without a new build.
// Nothing writes them to a log or prints them.
namespace secrets {

inline constexpr char SettingsSection[] = "Secrets";

// The LAN module's factory login word, user name and password alike (key "LanLoginWord").
[[nodiscard]] QString lanLoginWord();
// The LAN module's default PPPoE password (key "PPPoEPassword").
[[nodiscard]] QString pppoePassword();

} // namespace secrets
