#pragma once

#include <QTemporaryDir>

class frmWizard;

namespace platform {
class BoxHandler;
}

// What every benchmark of the window sets up, as a first start of a new installation sees it.
namespace bench {

// The settings and data folders in a fresh scratch folder, and the offscreen platform unless the
// environment names one. Made before the application object.
class FirstStart {
public:
    FirstStart();

    [[nodiscard]] QString path() const { return m_scratch.path(); }
    [[nodiscard]] QString filePath(const QString &name) const { return m_scratch.filePath(name); }

private:
    QTemporaryDir m_scratch;
};

// After the application object: the application as the program sets it up, its boxes answered by boxes,
// and its program folder the scratch folder.
void setUpApplication(const FirstStart &start, platform::BoxHandler &boxes);

// Loads and shows the main window as the program does, for a screen of 1280 by 1024; false when the load
// failed.
[[nodiscard]] bool showMainWindow(frmWizard &window);

} // namespace bench
