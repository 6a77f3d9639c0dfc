#pragma once

#include <QString>
#include <QStringList>

// The help file of the current language, the maker's web page and the support mail link, each opened
// with the desktop's default application.
namespace modHelp {

struct HelpFileCandidates {
    QStringList names; // relative to the program's folder, in the order they are tried
    QString notFoundText;
};

// The help files a language looks for: "help_de" for 0 and 1, "help_en" for 2, "help_<n>" otherwise,
// each as .pdf, .chm and .htm, then one file in the folder "Help".
[[nodiscard]] HelpFileCandidates helpFileCandidates(int languageId);

// Opens the first help file of LanguageID that exists beside the program (or in the installed data
// folder) in the desktop's viewer; when there is none, names both folders and the first file name.
// When the desktop cannot open it, says so and names the file's full path.
void ShowHelpFile();

// "mailto: <support address>?subject=&body=".
[[nodiscard]] QString mailToLink();

// Each tells the user when the desktop has no program to open it with, naming the address.
void OpenHomepage();
void OpenMailTo();

} // namespace modHelp
