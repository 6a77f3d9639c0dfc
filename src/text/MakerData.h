#pragma once

#include <QString>

// The maker's own data that some built-in texts show: settings of the section "Maker" with neutral
// placeholder defaults, so that an installation puts its own company in without a new build.
namespace maker {

inline constexpr char SettingsSection[] = "Maker";

[[nodiscard]] QString shortName();   // key "ShortName"
[[nodiscard]] QString companyName(); // key "Company"
[[nodiscard]] QString mailAddress(); // key "Mail", the support address
[[nodiscard]] QString webAddress();  // key "Web", without scheme

// Nine lines, each ended by the marker "[CRLF]": short name, company name, an empty line, street
// (key "Street"), postcode with town and region ("Town"), country ("Country"), an empty line, telephone
// ("Phone") and fax ("Fax").
[[nodiscard]] QString addressBlock();

} // namespace maker
