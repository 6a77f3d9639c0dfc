#include "WizardFixture.h"

#include "project/ProjectFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

class SecondaryWindowsTest : public WizardFixture {};

// The connection page's buttons open the IR code manager, the LAN module window and the bus placeholder,
// each modal over the main window; the LAN window is opened only after the project was autosaved.
TEST_F(SecondaryWindowsTest, eachButtonOpensItsWindowModallyOverTheMainWindow) {
    const struct {
        const char *button;
        const char *window;
        bool autosavedFirst;
    } cases[] = {
        {"cmdEditExpanded", "frmIRControl", false},
        {"cmdEditLAN", "frmLAN", true},
        {"cmdEditZEBBus", "frmZEBBus", false},
    };
    ASSERT_TRUE(start());
    for (const auto &c : cases) {
        QFile::remove(modFile::AutoSavePath());
        QString opened;
        QWidget *owner = nullptr;
        bool autosaved = false;
        // Opening may serve events before the window is up, while it writes the autosave.
        QTimer untilOpen;
        QObject::connect(&untilOpen, &QTimer::timeout, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            untilOpen.stop();
            opened = dialog->objectName();
            owner = dialog->parentWidget();
            autosaved = QFileInfo::exists(modFile::AutoSavePath());
            dialog->close();
        });
        untilOpen.start(0);
        window().controlAs<QPushButton>(QLatin1String(c.button))->click();
        EXPECT_EQ(opened, QLatin1String(c.window)) << c.button;
        EXPECT_EQ(owner, &window()) << c.button;
        if (c.autosavedFirst) {
            EXPECT_TRUE(autosaved) << c.button;
        }
    }
}
