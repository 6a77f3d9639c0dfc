#pragma once

#include <QString>

// The folder "beside the program". Data files (Language.dat, the function tables, help files) are looked
// up in the executable's folder first, then in the installed data folder. What the program writes beside
// itself (Autosave.qlv) goes to the executable's folder when that is writable, else to the per-user data
// folder. The environment variable TOLVEX_PROGRAM_DIR, or setProgramFolder(), replaces the executable's
// folder (tests and the demo use it).
namespace platform {

// The executable's folder (or its replacement): what the program calls its own folder.
[[nodiscard]] QString programFolder();

// The full path of a data file: the first existing of programFolder()/name and <datadir>/name, else
// the path in programFolder(), so that messages name where the file was expected.
[[nodiscard]] QString dataFilePath(const QString &name);

// The folder that receives files the program writes beside itself.
[[nodiscard]] QString writableProgramFolder();

// The installed data folder (<prefix>/share/tolvex), the prefix being the one the executable was
// installed under.
[[nodiscard]] QString installedDataFolder();

void setProgramFolder(const QString &folder);

} // namespace platform
