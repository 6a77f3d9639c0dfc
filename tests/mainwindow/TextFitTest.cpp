#include "TextFit.h"
#include "WizardFixture.h"

#include "harness/Harness.h"

#include "commands/frmAscCode.h"
#include "commands/frmIRControl.h"
#include "commands/frmIREIB.h"
#include "commands/frmUserCmd.h"
#include "controls/RegisterTab.h"
#include "lan/frmLAN.h"
#include "lan/frmSearchLAN.h"
#include "mainwindow/frmFileInfo.h"
#include "mainwindow/frmService.h"
#include "mainwindow/frmZEBBus.h"
#include "platform/Settings.h"
#include "text/LanguageText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr int German = 1;
constexpr int English = 2;

struct Setting {
    int language;
    // The desktop font's size as a multiple of the platform's default: users who need larger text set a
    // larger font, and every text must still fit its control.
    double fontScale;
};

std::string nameOf(const Setting &setting) {
    return std::string(setting.language == German ? "German" : "English") + "_font" +
           std::to_string(int(setting.fontScale * 100));
}

std::string settingName(const ::testing::TestParamInfo<Setting> &info) {
    return nameOf(info.param);
}

[[maybe_unused]] void PrintTo(const Setting &setting, std::ostream *out) {
    *out << nameOf(setting);
}

void putShippedLanguageFileBesideTheProgram() {
    ASSERT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                            QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"))));
}

QString report(const QString &where, const QStringList &cut) {
    return where + QStringLiteral(":\n  ") + cut.join(QStringLiteral("\n  "));
}

} // namespace

class TextFitTest : public WizardFixture, public ::testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        putShippedLanguageFileBesideTheProgram();
        platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"),
                              QString::number(GetParam().language));
        m_font = QApplication::font();
        QFont larger = m_font;
        larger.setPointSizeF(m_font.pointSizeF() * GetParam().fontScale);
        QApplication::setFont(larger);
    }

    void TearDown() override {
        WizardFixture::TearDown();
        QApplication::setFont(m_font);
    }

    // Starts the main window so that the language is loaded as at a real start.
    void startInLanguage() {
        ASSERT_TRUE(start());
        ASSERT_EQ(modLanguage::LanguageID, GetParam().language);
    }

    // Shows a window at the size its layout asks for, as a user would first see it.
    void expectTextsFit(QWidget &shown, const QString &where) {
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        QApplication::processEvents();
        const QStringList cut = textfit::cutTexts(shown);
        EXPECT_TRUE(cut.isEmpty()) << report(where, cut).toStdString();
    }

    template <class Window>
    void expectDialogTextsFit(const QString &where, std::function<void(Window &)> step = {}) {
        std::unique_ptr<Window> dialog;
        if constexpr (std::is_constructible_v<Window, QWidget *>)
            dialog = std::make_unique<Window>(&window());
        else
            dialog = std::make_unique<Window>();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        if (step)
            step(*dialog);
        expectTextsFit(*dialog, where);
    }

private:
    QFont m_font;
};

TEST_P(TextFitTest, everyPageOfTheMainWindow) {
    startInLanguage();
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        ASSERT_EQ(window().currentPage(), page);
        expectTextsFit(window(), QStringLiteral("page %1").arg(page));
        // The smallest screen the program accepts holds the whole window with the desktop's own font (at
        // the usual font resolution).
        if (GetParam().fontScale == 1.0 && QGuiApplication::primaryScreen()->logicalDotsPerInch() <= 96) {
            EXPECT_LE(window().minimumSizeHint().width(), 1024) << "page " << page;
        }
        if (page == 1) {
            // What a search and a connection show besides: the Stop button, the progress line and the
            // warning not to pull the cable.
            for (const char *shownDuringRuns : {"cmdSearchStopCOM", "lblRunFind", "lblTransferWarn"})
                control<QWidget>(QLatin1String(shownDuringRuns))->show();
            control<QLabel>(QStringLiteral("lblRunFind"))->setText(modLanguage::LanguageText[630]);
            expectTextsFit(window(), QStringLiteral("page 1 while connecting"));
        }
        if (page == 2) {
            auto *zones = control<RegisterTab>(QStringLiteral("TabRoomZone"));
            zones->setCurrentTabIndex(2);
            expectTextsFit(window(), QStringLiteral("page 2, zone 1"));
        }
        window().cmdNavi_Click(1);
    }
}

TEST_P(TextFitTest, dialogsOfTheMainWindow) {
    startInLanguage();
    expectDialogTextsFit<frmService>(QStringLiteral("frmService"));
    expectDialogTextsFit<frmFileInfo>(QStringLiteral("frmFileInfo"));
    expectDialogTextsFit<frmZEBBus>(QStringLiteral("frmZEBBus"));
}

TEST_P(TextFitTest, userCommandWindows) {
    startInLanguage();
    expectDialogTextsFit<frmUserCmd>(QStringLiteral("frmUserCmd"));
    expectDialogTextsFit<frmAscCode>(QStringLiteral("frmAscCode"));
}

TEST_P(TextFitTest, infraredWindows) {
    startInLanguage();
    expectDialogTextsFit<frmIRControl>(QStringLiteral("frmIRControl"), [this](frmIRControl &manager) {
        // A 1280 x 1024 screen holds the code manager with its frame, title bar and a panel, up to a font
        // of 144 dpi (a font resolution of 144 dpi, or the desktop's font half as large again).
        if (QGuiApplication::primaryScreen()->logicalDotsPerInch() * GetParam().fontScale <= 144) {
            EXPECT_LE(manager.frameGeometry().width(), 1280 - 16);
            EXPECT_LE(manager.frameGeometry().height(), 1024 - 64);
        }
    });
    for (int busType : {0, 1}) {
        auto bus = std::make_unique<frmIREIB>(busType, &window());
        expectTextsFit(*bus, QStringLiteral("frmIREIB %1").arg(busType));
    }
}

TEST_P(TextFitTest, lanWindows) {
    startInLanguage();
    expectDialogTextsFit<frmLAN>(QStringLiteral("frmLAN"), [this](frmLAN &lan) {
        auto *tabs = lan.findChild<RegisterTab *>(QStringLiteral("RegisterTab1"));
        ASSERT_NE(tabs, nullptr);
        for (int tab = tabs->TabCount(); tab >= 1; --tab) {
            tabs->setCurrentTabIndex(tab);
            if (tab > 1)
                expectTextsFit(lan, QStringLiteral("frmLAN tab %1").arg(tab));
        }
    });
    expectDialogTextsFit<frmSearchLAN>(QStringLiteral("frmSearchLAN"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest,
                         ::testing::Values(Setting{German, 1.0}, Setting{English, 1.0}, Setting{German, 1.5},
                                           Setting{English, 1.5}, Setting{German, 2.0},
                                           Setting{English, 2.0}),
                         settingName);
