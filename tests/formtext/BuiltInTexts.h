#pragma once

#include <QString>

#include <map>

// Every text number the program shows, with its built-in German text. The form texts that the settings
// give (the maker's data, built-in passwords) are the same in every language and have no number here.
[[nodiscard]] std::map<int, QString> builtInTexts();
