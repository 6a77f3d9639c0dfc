#pragma once

#include "platform/ScriptedBoxes.h"

#include <QString>

// What every test gets, fresh for each test case: the program's global records as at its start, no port
// open, an empty settings folder (XDG_CONFIG_HOME), an empty per-user data folder (XDG_DATA_HOME), an empty
// program folder, and the scripted box responder.
namespace harness {

platform::ScriptedBoxes &boxes();

// The test's own program folder (what the program sees as the folder beside itself).
QString programFolder();

// A scratch folder of the test case, removed when it ends.
QString scratchFolder();
QString scratchPath(const QString &name);

// The folder the build put the executables in (tolvex, qlv-sim, lan-sim).
QString binaryFolder();

// The shipped language file beside the program, and the language of that number (1 German, 2 English) chosen
// for the next start; false when the file could not be put there.
[[nodiscard]] bool chooseShippedLanguage(int language);

// Installs the environment listener; called by the test mains before RUN_ALL_TESTS. resetMore resets the
// global state of libraries that the core harness does not link, after the core's own.
void install(void (*resetMore)() = nullptr);

} // namespace harness
