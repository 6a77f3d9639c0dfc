#include "WizardFixture.h"

#include "harness/Harness.h"
#include "project/ProjectFile.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QApplication>
#include <QDir>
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

// One opening, one autosave: a safety copy that cannot be written is reported once, not by the button and
// the window each.
TEST_F(SecondaryWindowsTest, openingTheLanWindow_autosavesOnce) {
    ASSERT_TRUE(start());
    // A folder where the autosave goes: every autosave fails and says so.
    ASSERT_TRUE(QDir().mkpath(modFile::AutoSavePath()));
    harness::boxes().clear();
    QTimer untilOpen;
    QObject::connect(&untilOpen, &QTimer::timeout, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            untilOpen.stop();
            dialog->close();
        }
    });
    untilOpen.start(0);
    window().controlAs<QPushButton>(QStringLiteral("cmdEditLAN"))->click();

    const QString failed = modLanguage::LanguageText[msg::AutoSaveFailed].section(QLatin1Char('%'), 0, 0);
    EXPECT_EQ(harness::boxes().texts().filter(failed).size(), 1)
        << harness::boxes().texts().join(" | ").toStdString();
}
