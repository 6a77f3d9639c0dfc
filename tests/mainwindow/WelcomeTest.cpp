/*
 * Checks the welcome page and its help and contact actions: the colour-keyed copy of pictures, the
 * pictures the page shows through their green, the large map shown while the small one is held,
 * the order of help file names and what the help button opens or reports, what the web and mail
 * labels open and say, the language flag's keyboard and screen-reader access, and that the help
 * pages carry the window's headers. Window tests go through the fixture's start(), and settings
 * the window reads are saved before it. Each case clears harness::boxes() and makes its own
 * RecordedDesktopOpens, so what it checks comes from its own click.
 */
#include "WizardFixture.h"

#include "harness/Harness.h"

#include "mainwindow/HelpAndContact.h"
#include "mainwindow/TransparentCopy.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordedDesktopOpens.h"
#include "platform/Settings.h"
#include "text/LanguageText.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// The key colour, compared exactly: qRgb(0, 254, 0) counts as drawing, as the first
// transparent-copy case expects.
const QRgb green = qRgb(0, 255, 0);

// One pixel high, with the pixels left to right, so row({red, blue}) is 2 by 1; opaque colours are
// stored unchanged in the premultiplied format, so pixel() reads back the values given.
QImage row(std::initializer_list<QRgb> pixels) {
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32_Premultiplied);
    int x = 0;
    for (QRgb pixel : pixels)
        image.setPixel(x++, 0, pixel);
    return image;
}

// Reads row 0 only, which is the whole of an image made by row().
QList<QRgb> pixelsOf(const QImage &image) {
    QList<QRgb> pixels;
    for (int x = 0; x < image.width(); ++x)
        pixels << image.pixel(x, 0);
    return pixels;
}

// The first pixel of the picture that is the key colour, and the first that is not.
struct Probe {
    QPoint keyed;
    QPoint solid;
};
// Scans row by row, left to right, and stops after the row in which both points have been found;
// the first hit of each kind is kept. When a picture lacks either kind, the current test fails
// through EXPECT_TRUE, and the missing point comes back as (0,0), so the caller's pixel checks
// still run.
Probe probeOf(const QImage &picture) {
    std::optional<QPoint> keyed;
    std::optional<QPoint> solid;
    for (int y = 0; y < picture.height() && !(keyed && solid); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool isKey = picture.pixel(x, y) == green;
            if (isKey && !keyed)
                keyed = QPoint(x, y);
            if (!isKey && !solid)
                solid = QPoint(x, y);
        }
    EXPECT_TRUE(keyed && solid) << "a welcome picture has a green ground and a drawing";
    return {keyed.value_or(QPoint()), solid.value_or(QPoint())};
}

// Creates the file under the harness's program folder, making subfolders such as Help first. Being
// a void helper, its ASSERT_TRUE leaves only this function, so the calling test goes on after a
// failed open.
void writeFile(const QString &relativePath) {
    const QString path = QDir(harness::programFolder()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("help");
}

} // namespace

// Each case copies part of a one-row source onto four grey pixels. In the second case srcX 1 and
// width 2 take green and blue to x 2 and 3: green leaves grey at x 2 and blue lands at x 3. In the
// fourth, destX -1 puts red off the left edge, blue at x 0 and green at x 1, which stays grey.
TEST(TransparentCopy, keyColouredPixelsLeaveTheDestinationAndAllOthersReplaceIt) {
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), almostGreen = qRgb(0, 254, 0),
               grey = qRgb(90, 90, 90);
    const struct {
        const char *situation;
        QImage source;
        int destX, srcX, width;
        QList<QRgb> result;
    } cases[] = {
        {"key and non-key pixels",
         row({green, red, almostGreen, blue}),
         0,
         0,
         4,
         {grey, red, almostGreen, blue}},
        {"a part of the source at an offset", row({red, green, blue}), 2, 1, 2, {grey, grey, grey, blue}},
        {"a copy beyond the destination's edge is cut",
         row({red, blue, red}),
         2,
         0,
         3,
         {grey, grey, red, blue}},
        {"a copy from before the destination's start is cut",
         row({red, blue, green}),
         -1,
         0,
         3,
         {blue, grey, grey, grey}},
    };
    // A fresh grey row for each case, so no case sees another's drawing.
    for (const auto &c : cases) {
        QImage destination = row({grey, grey, grey, grey});
        // Only y 0 and height 1 are used; the expected rows treat TransparentKey as the green
        // above.
        modHelp::DrawTransparent(destination, c.destX, 0, c.source, c.srcX, 0, c.width, 1,
                                 modHelp::TransparentKey);
        EXPECT_EQ(pixelsOf(destination), c.result) << c.situation;
    }
}

// Adds short ways to reach the welcome page's controls by object name through the fixture's
// control<T>() and to grab what they paint.
class WelcomeTest : public WizardFixture {
protected:
    QToolButton *flag() { return control<QToolButton>(QStringLiteral("imgFlag")); }
    QMenu *languageMenu() { return control<QMenu>(QStringLiteral("mnuLanguage")); }
    // Presses Tab from the Next button until the focus is on the flag; false when it never comes.
    bool tabToTheFlag() {
        // Makes the window active so that key clicks go to it and QApplication::focusWidget()
        // reports its controls.
        QApplication::setActiveWindow(&window());
        control<QWidget>(QStringLiteral("cmdNavi"), 1)->setFocus(Qt::TabFocusReason);
        // At most 20 presses; the loop ends as soon as the flag has the focus, and when the tab
        // order never reaches it the result is false.
        for (int press = 0; press < 20 && QApplication::focusWidget() != flag(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == flag();
    }
    QWidget *page() { return control<QWidget>(QStringLiteral("MainPic"), 0); }
    // The page as it paints now, children included; tests index it with a control's place plus a
    // point of that control's picture.
    QImage pageShot() { return page()->grab().toImage(); }
    QImage pictureOf(const char *source) {
        return control<QLabel>(QLatin1String(source))->pixmap().toImage();
    }
    // The position in parent coordinates; adding a picture point to it addresses pageShot() only
    // for controls whose parent is the page.
    QPoint placeOf(const char *source) { return control<QWidget>(QLatin1String(source))->pos(); }
    // What a keyed pixel of a picture on the page should show.
    QRgb background() { return page()->palette().color(page()->backgroundRole()).rgb(); }
};

// For each of the three pictures, the first green pixel must show the page's background in the
// page grab and the first drawn pixel the picture's own colour. The small map is grabbed on its
// own, without the page behind it, so its green point is only checked not to stay green.
TEST_F(WelcomeTest, paintedPictures_showThePageThroughTheirGreenAndTheirDrawingElsewhere) {
    ASSERT_TRUE(start());
    const QImage shot = pageShot();
    for (const char *source : {"PicQLV", "PicStemp", "PicIso"}) {
        const QImage picture = pictureOf(source);
        const Probe probe = probeOf(picture);
        EXPECT_EQ(shot.pixel(placeOf(source) + probe.keyed), background()) << source;
        EXPECT_EQ(shot.pixel(placeOf(source) + probe.solid), picture.pixel(probe.solid)) << source;
    }
    const QImage mini = pictureOf("PicGermanyMini");
    const QImage mapShot = control<QWidget>(QStringLiteral("PicGermanyShow"))->grab().toImage();
    const Probe probe = probeOf(mini);
    EXPECT_NE(mapShot.pixel(probe.keyed), green);
    EXPECT_EQ(mapShot.pixel(probe.solid), mini.pixel(probe.solid));
    EXPECT_EQ(control<QWidget>(QStringLiteral("PicGermanyShow"))->toolTip(),
              QStringLiteral("Hier finden Sie uns...klick hier"));
}

// The controller picture and the large map share one place. Each button pressed on the small map
// must draw the map there, even where the controller picture is see-through, without touching
// stamp and badge; its release must bring the controller picture back and leave no pixel of the
// map.
TEST_F(WelcomeTest, smallMapHeldWithAnyButton_showsTheLargeMapUntilReleasedAndLeavesStampAndBadge) {
    ASSERT_TRUE(start());
    const QImage controller = pictureOf("PicQLV");
    const QImage map = pictureOf("PicGermany");
    // Sharing one place lets at plus a picture point address either picture in a page grab.
    ASSERT_EQ(placeOf("PicQLV"), placeOf("PicGermany"));
    const QPoint at = placeOf("PicGermany");
    const Probe mapProbe = probeOf(map);
    const Probe controllerProbe = probeOf(controller);
    // A pixel the map draws where the controller picture shows the page.
    QPoint mapOnly;
    // Looks for a point the map draws where the controller picture is green; seeing the map's
    // colour there while held proves the map, not the controller picture, is on the page. The
    // break leaves the row and the outer condition ends the search; a hit at (0,0) counts as none,
    // since isNull() is true for it.
    for (int y = 0; y < map.height() && mapOnly.isNull(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.pixel(x, y) != green && controller.pixel(x, y) == green) {
                mapOnly = QPoint(x, y);
                break;
            }
    ASSERT_FALSE(mapOnly.isNull());
    // Stamp and badge are compared as one rectangle covering both, before, during and after the
    // hold.
    const QRect stampAndBadge = control<QWidget>(QStringLiteral("PicStemp"))
                                    ->geometry()
                                    .united(control<QWidget>(QStringLiteral("PicIso"))->geometry());
    const QRect mapArea = control<QWidget>(QStringLiteral("PicGermany"))->geometry();
    const QImage before = pageShot();
    auto *smallMap = control<QWidget>(QStringLiteral("PicGermanyShow"));

    // Both buttons in one loop: each pass ends with a release, so the next starts from the page as
    // first shown.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(smallMap, button);
        const QImage held = pageShot();
        EXPECT_EQ(held.pixel(at + mapProbe.solid), map.pixel(mapProbe.solid)) << button;
        EXPECT_EQ(held.pixel(at + mapOnly), map.pixel(mapOnly)) << button;
        EXPECT_EQ(held.copy(stampAndBadge), before.copy(stampAndBadge)) << button;

        QTest::mouseRelease(smallMap, button);
        const QImage released = pageShot();
        EXPECT_EQ(released.pixel(at + controllerProbe.solid), controller.pixel(controllerProbe.solid))
            << button;
        // The whole map area, not one probe point, must match the first grab.
        EXPECT_EQ(released.copy(mapArea), before.copy(mapArea)) << "nothing of the map stays";
        EXPECT_EQ(released.copy(stampAndBadge), before.copy(stampAndBadge)) << button;
    }
}

// Candidates are tried in this order: pdf, chm and htm in the program folder, then one file in
// Help. Languages 0 and 1 both use the de names and 2 the en names; any other language uses its
// number, and its Help file is a pdf where de and en use htm.
TEST(HelpFiles, eachLanguageLooksForItsOwnNamesInOrder) {
    const struct {
        int language;
        QStringList names;
    } cases[] = {
        {0, {"help_de.pdf", "help_de.chm", "help_de.htm", "Help/help_de.htm"}},
        {1, {"help_de.pdf", "help_de.chm", "help_de.htm", "Help/help_de.htm"}},
        {2, {"help_en.pdf", "help_en.chm", "help_en.htm", "Help/help_en.htm"}},
        {3, {"help_3.pdf", "help_3.chm", "help_3.htm", "Help/help_3.pdf"}},
        {5, {"help_5.pdf", "help_5.chm", "help_5.htm", "Help/help_5.pdf"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modHelp::helpFileCandidates(c.language).names, c.names) << c.language;
}

TEST_F(WelcomeTest, helpButton_opensTheFirstHelpFileThereIsOrSaysWhereItLooked) {
    const struct {
        int language;
        QStringList present;
        QString opened; // empty: none found
        QString message;
    } cases[] = {
        {1, {"help_de.chm", "Help/help_de.htm"}, "help_de.chm", {}},
        {0, {"help_de.htm", "help_de.pdf"}, "help_de.pdf", {}},
        {0, {"Help/help_de.htm"}, "Help/help_de.htm", {}},
        {0, {"Help/help_de.pdf", "help_en.pdf"}, {}, "Hilfe nicht gefunden !\r\n%1\r\n%2\r\nhelp_de.pdf"},
        {2, {"help_en.htm", "help_de.pdf"}, "help_en.htm", {}},
        {2, {}, {}, "Help not found !\r\n%1\r\n%2\r\nhelp_en.pdf"},
        {3, {"help_3.htm", "Help/help_3.pdf"}, "help_3.htm", {}},
        {3, {"Help/help_3.pdf", "Help/help_3.htm"}, "Help/help_3.pdf", {}},
        {4, {"help_3.pdf"}, {}, "Hilfe nicht gefunden / Help not found !\r\n%1\r\n%2\r\nhelp_4.pdf"},
    };
    ASSERT_TRUE(start());
    const QString folder = platform::programFolder();
    for (const auto &c : cases) {
        // Empties the folder between cases so that no file from an earlier case is found.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString &file : c.present)
            writeFile(file);
        // Set directly, without a restart, so this click already looks for this case's names.
        modLanguage::LanguageID = qint16(c.language);
        // Only this case's box may be in shown().
        harness::boxes().clear();
        platform::RecordedDesktopOpens desktop;

        QTest::mouseClick(control<QPushButton>(QStringLiteral("CmdHelp")), Qt::LeftButton);
        // A box that does not hold its caller is answered at the next turn of events; the window waits for it.
        QCoreApplication::processEvents();

        const QString situation =
            QString::number(c.language) + QLatin1Char(' ') + c.present.join(QLatin1Char(','));
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(desktop.opened().isEmpty()) << situation.toStdString();
            ASSERT_EQ(harness::boxes().shown().size(), 1) << situation.toStdString();
            const auto &box = harness::boxes().shown().first();
            // %1 and %2 in the expected text are the program folder and the installed data folder,
            // filled in here.
            EXPECT_EQ(box.text, c.message.arg(folder, platform::installedDataFolder()))
                << situation.toStdString();
            EXPECT_EQ(platform::iconOf(box.style), platform::vbInformation);
            EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
        } else {
            // Exactly one open, with the found file's full path in the program folder.
            EXPECT_EQ(desktop.opened(), QStringList{QDir(folder).filePath(c.opened)})
                << situation.toStdString();
            EXPECT_TRUE(harness::boxes().shown().isEmpty()) << situation.toStdString();
        }
    }
}

// Without a browser or a launcher the desktop takes nothing; each click still gets an answer that names
// what the user can open by hand.
TEST_F(WelcomeTest, desktopWithoutAProgram_eachClickSaysSoAndNamesWhatToOpen) {
    // Both are in place before start(), so the help button finds this file and the window starts
    // in language 0.
    writeFile(QStringLiteral("help_de.htm"));
    const QString helpFile = QDir(platform::programFolder()).filePath(QStringLiteral("help_de.htm"));
    platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("0"));
    ASSERT_TRUE(start());
    const struct {
        const char *control;
        QString message;
    } cases[] = {
        {"CmdHelp",
         "Die Hilfe konnte nicht geöffnet werden: Auf diesem Rechner ist kein Programm zum Anzeigen "
         "eingerichtet.\r\nDie Hilfedatei liegt hier:\r\n" +
             helpFile},
        {"lblWeb", "Die Webseite konnte nicht geöffnet werden: Auf diesem Rechner ist kein Webbrowser "
                   "eingerichtet.\r\nDie Adresse lautet:\r\nwww.example.com"},
        {"lblEmail", "Das E-Mail-Programm konnte nicht geöffnet werden: Auf diesem Rechner ist keines "
                     "eingerichtet.\r\nSchreiben Sie bitte an:\r\nsupport@example.com"},
    };
    for (const auto &c : cases) {
        harness::boxes().clear();
        platform::RecordedDesktopOpens desktop;
        // Every open is refused; opened() still records the attempt, so each click gives exactly
        // one attempt followed by one warning box.
        desktop.refuseAll();

        QTest::mouseClick(control<QWidget>(QLatin1String(c.control)), Qt::LeftButton);
        // A box that does not hold its caller is answered at the next turn of events; the window waits for it.
        QCoreApplication::processEvents();

        EXPECT_EQ(desktop.opened().size(), 1) << c.control;
        ASSERT_EQ(harness::boxes().shown().size(), 1) << c.control;
        const auto &box = harness::boxes().shown().first();
        // For help, the text ends with the full path of the file that could not be shown.
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(platform::iconOf(box.style), platform::vbExclamation) << c.control;
        EXPECT_EQ(box.title, QStringLiteral("Tolvex")) << c.control;
    }
}

TEST_F(WelcomeTest, webAndMailTips_nameTheMakerAsItsCompanySettingDoes) {
    // Saved before start(), where the tips are built from it.
    platform::SaveSetting(QStringLiteral("Maker"), QStringLiteral("Company"), QStringLiteral("Beispiel AG"));
    ASSERT_TRUE(start());

    EXPECT_EQ(control<QLabel>(QStringLiteral("lblWeb"))->toolTip(),
              QStringLiteral("Beispiel AG im Internet"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblEmail"))->toolTip(), QStringLiteral("eMail an Beispiel AG"));
}

// The default case comes first: nothing here removes the settings saved by the second case, so a
// later start would read them. Mail opens as a mailto: with an empty subject and body, and the web
// label shows the web setting as given, or the default address.
TEST_F(WelcomeTest, webAndMailLinks_openTheMakersAddressesFromTheSettings) {
    const struct {
        const char *web;
        const char *mail;
        QString openedWeb;
        QString openedMail;
    } cases[] = {
        {nullptr, nullptr, "www.example.com", "mailto: support@example.com?subject=&body="},
        {"https://www.tolvex-partner.test/kontakt", "hilfe@tolvex-partner.test",
         "https://www.tolvex-partner.test/kontakt", "mailto: hilfe@tolvex-partner.test?subject=&body="},
    };
    for (const auto &c : cases) {
        if (c.web) {
            platform::SaveSetting(QStringLiteral("Maker"), QStringLiteral("Web"), QLatin1String(c.web));
            platform::SaveSetting(QStringLiteral("Maker"), QStringLiteral("Mail"), QLatin1String(c.mail));
        }
        ASSERT_TRUE(start());
        harness::boxes().clear(); // a second start in one run warns of the first's missing shutdown
        platform::RecordedDesktopOpens desktop;

        QTest::mouseClick(control<QWidget>(QStringLiteral("lblWeb")), Qt::LeftButton);
        QTest::mouseClick(control<QWidget>(QStringLiteral("lblEmail")), Qt::LeftButton);

        // Both clicks give exactly these two opens, in click order, and no box.
        EXPECT_EQ(desktop.opened(), (QStringList{c.openedWeb, c.openedMail}));
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblWeb"))->text(),
                  c.web ? QLatin1String(c.web) : c.openedWeb);
        EXPECT_TRUE(harness::boxes().shown().isEmpty());
    }
}

// The flag opens the language menu from the keyboard as well: Tab reaches it, and Space or Enter opens the
// menu below it, since the pointer may be anywhere.
TEST_F(WelcomeTest, languageFlag_isReachedByTabAndOpensTheMenuBelowItWithSpaceOrEnter) {
    ASSERT_TRUE(start());
    // Each key starts again from the Next button; closing the menu at the end of a pass keeps the
    // next pass's visibility check from passing on an old menu.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        ASSERT_TRUE(tabToTheFlag()) << key;
        QTest::keyClick(flag(), key);
        EXPECT_TRUE(languageMenu()->isVisible()) << key;
        // The menu's top-left must be the flag's bottom-left in screen coordinates, wherever the
        // pointer is.
        EXPECT_EQ(languageMenu()->pos(), flag()->mapToGlobal(QPoint(0, flag()->height()))) << key;
        languageMenu()->close();
    }
}

// The focus on the flag shows: reached by Tab it looks other than without the focus.
TEST_F(WelcomeTest, languageFlag_showsItsFocus) {
    ASSERT_TRUE(start());
    // Grabbed before any focus, as the reference.
    const QImage unfocused = flag()->grab().toImage();
    ASSERT_TRUE(tabToTheFlag());
    // Any pixel difference passes.
    EXPECT_NE(flag()->grab().toImage(), unfocused);
}

// A screen reader meets the flag as a button named in the program's language, whose press opens the menu.
TEST_F(WelcomeTest, languageFlag_isAButtonNamedInTheProgramsLanguageThatOpensTheMenuWhenPressed) {
    // The language texts are copied into the program folder before each start reads its language
    // setting.
    QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat")));
    const struct {
        int language;
        QString name;
    } cases[] = {{1, QStringLiteral("Sprache wählen")}, {2, QStringLiteral("Choose language")}};
    for (const auto &c : cases) {
        platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QString::number(c.language));
        // Started again for each case, so the accessible name is read in the language just saved.
        ASSERT_TRUE(start());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(flag());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button) << c.language;
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name) << c.language;
        ASSERT_NE(accessible->actionInterface(), nullptr);
        EXPECT_TRUE(
            accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << c.language;

        // The same press a screen reader gives; it must open the menu without a mouse or key
        // event.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(languageMenu()->isVisible()) << c.language;
        languageMenu()->close();
    }
}

// The help numbers its pages as the window's headers do and heads each with the title its header shows, so
// that "Seite 3" "QLV Raum/Zone einstellen" on the screen is "Seite 3: QLV Raum/Zone einstellen" in the help;
// the welcome page, whose header shows no number, is page 1.
TEST_F(WelcomeTest, helpPages_areNumberedAndTitledAsTheWindowsHeadersInBothLanguages) {
    // The copy must succeed here, since the headers compared below depend on it.
    ASSERT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                            QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"))));
    const struct {
        int language;
        const char *file;
    } helps[] = {{1, "help_de.htm"}, {2, "help_en.htm"}};
    for (const auto &help : helps) {
        // Names the help file in every failure of this pass.
        SCOPED_TRACE(help.file);
        platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"),
                              QString::number(help.language));
        ASSERT_TRUE(start());
        QStringList headers;
        // Starting on the welcome page, each Next click moves one page, so PageCount - 1 clicks
        // collect the header of every page after the welcome page, in order.
        for (int page = 1; page < frmWizard::PageCount; ++page) {
            window().cmdNavi_Click(1);
            headers << control<QLabel>(QStringLiteral("lblCaption1"))->text() + QStringLiteral(": ") +
                           control<QLabel>(QStringLiteral("lblCaption2"))->text();
        }
        // The first word of a header, the word before the number, picks out the page headings of
        // the help.
        const QString pageWord = headers.first().section(QLatin1Char(' '), 0, 0);

        QFile file(QDir(harness::binaryFolder()).filePath(QLatin1String(help.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QStringList numbered;
        // Captures the text of each h3 heading; a heading holding inner tags does not match.
        const QRegularExpression heading(QStringLiteral("<h3[^>]*>([^<]*)</h3>"));
        for (auto match = heading.globalMatch(html); match.hasNext();)
            if (const QString text = match.next().captured(1); text.startsWith(pageWord + QLatin1Char(' ')))
                numbered << text;
        ASSERT_FALSE(numbered.isEmpty());
        // The welcome page must be the help's first numbered heading.
        EXPECT_TRUE(numbered.first().startsWith(pageWord + QStringLiteral(" 1: ")))
            << numbered.first().toStdString();
        // The other headings must equal the collected headers exactly and in order, so a page
        // heading missing from the help or added to it fails.
        EXPECT_EQ(numbered.mid(1), headers);
    }
}
