/*
 * Checks that the wizard window that start() builds holds the controls the rest of the program
 * looks up by name, and how some of them look when the window starts in German. Every test first
 * asserts that start() succeeded, then reads controls through window().control or the fixture's
 * control<T>. The behaviourControls table drives the by-name test: an array entry is looked up at
 * each index from first to last, and a plain control is looked up once with NoIndex. The last test
 * steps through the pages with the forward button and measures the window's minimum size on each
 * one.
 */
#include "WizardFixture.h"

#include "text/FormLanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "controls/Fader.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"

namespace {

using platform::NoIndex;

// One control that must exist: its name, its index range, and the meta-object its found object
// must inherit from.
struct Expected {
    const char *name;
    int first;
    int last; // elements first..last of an array; NoIndex for a plain control
    // The found object may be of this class or any subclass of it, because the check uses
    // QMetaObject::inherits.
    const QMetaObject *kind;
};

// The controls other parts of the program reach by name besides those the form texts name.
const Expected behaviourControls[] = {
    {"MainPic", 0, 5, &QWidget::staticMetaObject},
    {"picOptions", NoIndex, NoIndex, &QWidget::staticMetaObject},
    {"FrameTop", NoIndex, NoIndex, &QGroupBox::staticMetaObject},
    {"ImgLogo", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgLogoHold", 0, 1, &QLabel::staticMetaObject},
    {"imgBanner", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgFlag", NoIndex, NoIndex, &QToolButton::staticMetaObject},
    {"mnuLanguage", NoIndex, NoIndex, &QMenu::staticMetaObject},
    {"mnuLanguageList", 0, 4, &QAction::staticMetaObject},
    {"shpRS232ConnectionLED", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"listQLVComponents", NoIndex, NoIndex, &QListWidget::staticMetaObject},
    {"imgQLVComponents", 0, 16, &QLabel::staticMetaObject},
    {"imgExist", 0, 1, &QLabel::staticMetaObject},
    {"PBReadQLV", NoIndex, NoIndex, &ProgressBar::staticMetaObject},
    {"PBTransfer", NoIndex, NoIndex, &ProgressBar::staticMetaObject},
    {"PBDUS", NoIndex, NoIndex, &ProgressBar::staticMetaObject},
    {"PBarFuv", NoIndex, NoIndex, &ProgressBar::staticMetaObject},
    {"imgQLVRefreshAll", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgQLVRefreshAllDisabled", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgQLVRefreshFuncGrp", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgQLVRefreshFuncGrp2", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgRefreshFuncValue", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgRefreshFuncValue2", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"tmrPriVideo", NoIndex, NoIndex, &QTimer::staticMetaObject},
    {"TabRoomZone", NoIndex, NoIndex, &RegisterTab::staticMetaObject},
    {"picInput", NoIndex, NoIndex, &QWidget::staticMetaObject},
    {"picRoomZone", NoIndex, NoIndex, &QWidget::staticMetaObject},
    {"picAudio", NoIndex, NoIndex, &QWidget::staticMetaObject},
    {"faderInputGain", 0, 3, &Fader::staticMetaObject},
    {"faderVolume", NoIndex, NoIndex, &Fader::staticMetaObject},
    {"faderBalance", NoIndex, NoIndex, &Fader::staticMetaObject},
    {"faderBass", NoIndex, NoIndex, &Fader::staticMetaObject},
    {"faderMiddle", NoIndex, NoIndex, &Fader::staticMetaObject},
    {"faderTreble", NoIndex, NoIndex, &Fader::staticMetaObject},
    {"faderLoudness", NoIndex, NoIndex, &Fader::staticMetaObject},
    {"shpInputSelect", 0, 4, &QFrame::staticMetaObject},
    {"shpMonitorInput", 0, 14, &QFrame::staticMetaObject},
    {"VSAdrArea", NoIndex, NoIndex, &QScrollBar::staticMetaObject},
    {"VSAdrLine", NoIndex, NoIndex, &QScrollBar::staticMetaObject},
    {"VSAdrAreaPhy", NoIndex, NoIndex, &QScrollBar::staticMetaObject},
    {"VSAdrLinePhy", NoIndex, NoIndex, &QScrollBar::staticMetaObject},
    {"VSAdrMemberPhy", NoIndex, NoIndex, &QScrollBar::staticMetaObject},
    {"picHoldValue2", 0, 0, &QWidget::staticMetaObject},
    {"shpNewValue", 0, 3, &QFrame::staticMetaObject},
    {"imgArrow", 0, 1, &QLabel::staticMetaObject},
    {"picHoldQLVFuncList", NoIndex, NoIndex, &QWidget::staticMetaObject},
    {"imgQLVFuncEdit", 0, 11, &QLabel::staticMetaObject},
    {"listQLVModified", NoIndex, NoIndex, &QListWidget::staticMetaObject},
    {"picHoldValue", NoIndex, NoIndex, &QWidget::staticMetaObject},
    {"cmbOptionValue", 0, 3, &QComboBox::staticMetaObject},
    {"shpNewFuncValue", 0, 3, &QFrame::staticMetaObject},
    {"imSwitchShow", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"imgSwitch", 0, 4, &QLabel::staticMetaObject},
    {"txtEIBList", NoIndex, NoIndex, &QPlainTextEdit::staticMetaObject},
    {"PicGermanyShow", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"PicQLV", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"PicGermany", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"PicGermanyMini", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"PicStemp", NoIndex, NoIndex, &QLabel::staticMetaObject},
    {"PicIso", NoIndex, NoIndex, &QLabel::staticMetaObject},
};

} // namespace

// Adds nothing to WizardFixture; it only gives the tests of this file their own suite name.
class ControlsTest : public WizardFixture {};

TEST_F(ControlsTest, everyControlOfTheFormTextTableIsThereWithItsKind) {
    ASSERT_TRUE(start());

    // FormTextControlsMissing returns the form-text controls it cannot find with their kind, so an
    // empty list means all of them are there.
    EXPECT_EQ(modLanguage::FormTextControlsMissing(window()), QStringList());
}

TEST_F(ControlsTest, controlsOfTheOtherPartsAreThereByNameIndexAndKind) {
    ASSERT_TRUE(start());

    for (const Expected &expected : behaviourControls) {
        // A plain control makes first and last both NoIndex, so the loop runs once, with index
        // NoIndex. An array such as imgQLVComponents runs from 0 to 16, which is 17 lookups.
        const int first = expected.first == NoIndex ? NoIndex : expected.first;
        const int last = expected.first == NoIndex ? NoIndex : expected.last;
        for (int index = first; index <= last; ++index) {
            QObject *found = window().control(QLatin1String(expected.name), index);
            // ASSERT_NE ends the test at the first missing control, so the controls after it in
            // the table are not checked in that run.
            ASSERT_NE(found, nullptr) << expected.name << "(" << index << ")";
            // Failing the kind check only records the failure, so the loop goes on to the
            // remaining entries.
            EXPECT_TRUE(found->metaObject()->inherits(expected.kind))
                << expected.name << " is a " << found->metaObject()->className();
        }
    }
}

TEST_F(ControlsTest, germanStartShowsTheBuiltInCaptionsWithAccessKeys) {
    ASSERT_TRUE(start());

    // The expected captions keep the '&' that marks each access key, because QPushButton::text()
    // returns the caption with that character in it.
    const struct {
        const char *name;
        int index;
        const char *caption;
    } captions[] = {
        {"cmdNavi", 0, "< &Zurück"},
        {"cmdNavi", 1, "&Weiter >"},
        {"cmdNavi", 2, "Beenden"},
        {"cmdSearchCom", NoIndex, "QLV suchen und Verbindung herstellen"},
        {"cmdEditLAN", NoIndex, "LAN Einstellungen"},
    };
    // A caption such as "Zurück" contains a non-ASCII character, so it is turned into a QString
    // with fromUtf8.
    for (const auto &expected : captions)
        EXPECT_EQ(control<QPushButton>(QLatin1String(expected.name), expected.index)->text(),
                  QString::fromUtf8(expected.caption))
            << expected.name;
}

TEST_F(ControlsTest, germanAddressBlockShowsNineLinesWithTheThirdAndSeventhEmpty) {
    ASSERT_TRUE(start());

    const QString text = control<QPlainTextEdit>(QStringLiteral("txtInfoAdress"))->toPlainText();
    // Nine lines that each end in a line break split into ten parts, and the last part is empty.
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 10) << text.toStdString(); // a line break after the ninth line as well
    // Index 2 is the third line and index 6 is the seventh, and each may hold only whitespace.
    EXPECT_TRUE(lines[2].trimmed().isEmpty());
    EXPECT_TRUE(lines[6].trimmed().isEmpty());
    // Checking the first line keeps an address block made only of blank lines from passing.
    EXPECT_FALSE(lines[0].trimmed().isEmpty());
}

TEST_F(ControlsTest, everyPageFitsA1024By768ScreenWithItsFileControlsShown) {
    ASSERT_TRUE(start());

    // The minimum size is read before the click, so each page is measured while it is shown,
    // starting from the page that start() leaves open.
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        const QSize minimum = window().minimumSizeHint();
        EXPECT_LE(minimum.width(), 1024) << "page " << page;
        // The height limit of 720 leaves 48 of the 768 pixels for the title bar and a panel.
        EXPECT_LE(minimum.height(), 720) << "page " << page; // room for the title bar and a panel
        // cmdNavi(1) is the forward button ("&Weiter >"), so each click moves the window on to the
        // next page.
        QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 1), Qt::LeftButton);
    }
}
