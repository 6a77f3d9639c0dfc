#pragma once

#include "platform/ControlLookup.h"

#include <QString>

#include <span>

// The table of control texts: every window's controls with the text number and the built-in German text
// of each. Ids 1 to 482 number the entries over all windows; a window's entries have consecutive ids.
namespace modLanguage {

// Built-in texts that hold the maker's data or a built-in password come from the settings instead of the
// table.
enum class SettingText {
    None,
    AddressBlock,
    MailAddress,
    WebAddress,
    CompanyName,
    LanLoginWord,
    PppoePassword
};

struct FormTextEntry {
    int id;
    const char *window;
    const char *control;
    int index; // the element of a control array, or platform::NoIndex
    platform::ControlProperty property;
    const char *german; // UTF-8, every blank kept; unused when fromSettings names the text
    SettingText fromSettings = SettingText::None;
};

inline constexpr int FormTextCount = 482;

// All entries in ascending id order.
[[nodiscard]] std::span<const FormTextEntry> FormTextTable();

[[nodiscard]] QString builtInGermanText(const FormTextEntry &entry);

} // namespace modLanguage
