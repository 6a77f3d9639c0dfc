/*
 * Drives the main window's project-file handling—save, new, load and the recent-file list—through
 * scripted file dialogs and scripted message boxes. Each test then checks the project record, the
 * window caption, the recent list and the exact boxes shown. The helpers write real project files
 * to scratch paths and derive damaged copies of them. The fixture starts every test on the
 * connection page with the box log cleared, so each test sees only its own boxes. An answer for
 * the file dialog must be queued before the click that opens it.
 */
#include "WizardFixture.h"

#include "harness/Harness.h"

#include "commands/IRModelNames.h"
#include "commands/IRNamesRead.h"
#include "controls/ScriptedFileDialogs.h"
#include "mainwindow/RecentFileList.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

#include <memory>

namespace {

using project::ProjectData;

// Title expected on every box here, the information box after saving included.
const QString ErrorTitle = QStringLiteral("Tolvex");

// A project file on disk with a recognisable zone volume.
QString projectFileWithVolume(const QString &name, quint8 volume) {
    // Room 0's volume is set only for the write and restored afterwards, so the live project is
    // unchanged. Loading the file later shows by that volume whether it took.
    const QString path = harness::scratchPath(name);
    const quint8 before = ProjectData.Rooms[0].Volume;
    ProjectData.Rooms[0].Volume = volume;
    EXPECT_TRUE(modFile::SaveProject(path));
    ProjectData.Rooms[0].Volume = before;
    return path;
}

// The same file with one body byte changed: its CRC no longer matches.
QString corruptedCopyOf(const QString &path, const QString &name) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Any nonzero XOR changes the byte, e.g. 0x00 becomes 0x5A, while the size stays the same.
    bytes[100] = char(bytes[100] ^ 0x5A);
    const QString corrupted = harness::scratchPath(name);
    QFile out(corrupted);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return corrupted;
}

// A file of the right size whose first bytes name no project.
QString foreignFileLike(const QString &path, const QString &name) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Four bytes replace four, so only the leading bytes differ and the size still matches a
    // project file.
    bytes.replace(0, 4, "JUNK");
    const QString foreign = harness::scratchPath(name);
    QFile out(foreign);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return foreign;
}

} // namespace

class ProjectFilesTest : public WizardFixture {
protected:
    // Starts the window on the connection page, where every file control is offered.
    void startOnConnectionPage() {
        ASSERT_TRUE(start());
        // Index 1 of the navigation buttons shows the connection page; the boxes of starting up
        // are then cleared.
        window().cmdNavi_Click(1);
        harness::boxes().clear();
    }

    // Asserting visibility makes a test fail when the button is not offered on the current page,
    // instead of clicking a hidden widget.
    void click(const QString &name, int index = platform::NoIndex) {
        auto *button = control<QPushButton>(name, index);
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // `cmdLoadSave` is a pair: element 0 loads and element 1 saves.
    void load() { click(QStringLiteral("cmdLoadSave"), 0); }
    void save() { click(QStringLiteral("cmdLoadSave"), 1); }

    QAction *recentItem(int item) { return control<QAction>(QStringLiteral("mnuRecentFileList"), item); }

    // Every slot is written, the unused ones with empty strings, and the menu rebuilt, so no entry
    // from startup or an earlier step remains.
    void setRecentFiles(const QStringList &paths) {
        for (int entry = 0; entry < frmWizard::RecentFileCount; ++entry)
            window().RecentFiles[entry] = entry < paths.size() ? paths[entry] : QString();
        window().RefreshRecentFileMenu();
    }

    // Only trailing empty slots are dropped, e.g. three paths and seven empty slots give a list of
    // three; an empty slot between paths would remain.
    QStringList recentFiles() {
        QStringList list(window().RecentFiles.begin(), window().RecentFiles.end());
        while (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
        return list;
    }

    const platform::ScriptedBoxes::Shown &lastBox() { return harness::boxes().shown().last(); }

    // Answers queued here are returned by the next file dialogs in order, and every request is
    // recorded for checking.
    ScriptedFileDialogs dialogs;
};

TEST_F(ProjectFilesTest, saveNewAndLoad_bringTheProjectBackThroughTheFileDialog) {
    startOnConnectionPage();
    const QString path = harness::scratchPath(QStringLiteral("anlage.qlv"));
    ProjectData.Rooms[2].Volume = 77;
    ProjectData.FileDescription = QStringLiteral("Kino im Keller");

    dialogs.answer(path);
    save();

    ASSERT_EQ(dialogs.requests().size(), 1);
    const CtlDlgSndModul::FileDialogRequest &saveRequest = dialogs.requests().first();
    EXPECT_TRUE(saveRequest.save);
    EXPECT_EQ(saveRequest.title, QStringLiteral("QLV Einstellungen - Speichern unter"));
    EXPECT_EQ(saveRequest.nameFilters, QStringList{QStringLiteral("QLV Einstellungen (*.qlv)")});
    EXPECT_EQ(saveRequest.defaultSuffix, QStringLiteral("qlv"));
    // No file has been saved or loaded yet, so the save dialog offers no name.
    EXPECT_TRUE(saveRequest.initialFile.isEmpty());
    EXPECT_EQ(saveRequest.owner, &window());
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(lastBox().text, QStringLiteral("Datei gespeichert\r\n") + path);
    EXPECT_EQ(platform::iconOf(lastBox().style), platform::vbInformation);
    EXPECT_EQ(lastBox().title, ErrorTitle);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex - anlage.qlv"));
    EXPECT_EQ(recentFiles(), QStringList{path});

    harness::boxes().answer(platform::vbYes);
    click(QStringLiteral("cmdNew"));

    EXPECT_EQ(lastBox().text, QStringLiteral("Neu erstellen ?"));
    EXPECT_EQ(platform::buttonsOf(lastBox().style), platform::vbYesNo);
    // Answering Yes to the new-project question resets the record to its defaults, where a room's
    // volume is 40.
    EXPECT_EQ(ProjectData.Rooms[2].Volume, 40);
    EXPECT_TRUE(ProjectData.FileDescription.withoutPadding().isEmpty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex - anlage.qlv")) << "New keeps the caption";
    EXPECT_EQ(recentFiles(), QStringList{path});

    // The caption is reset by hand so that the load below must set it again for the check to pass.
    window().setWindowTitle(QStringLiteral("Tolvex"));
    harness::boxes().clear();
    dialogs.answer(path);
    load();

    EXPECT_EQ(dialogs.requests().last().title, QStringLiteral("QLV Einstellungen - Öffnen"));
    EXPECT_FALSE(dialogs.requests().last().save);
    EXPECT_EQ(ProjectData.Rooms[2].Volume, 77);
    EXPECT_EQ(ProjectData.FileDescription.withoutPadding(), QStringLiteral("Kino im Keller"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex - anlage.qlv"));
    ASSERT_EQ(harness::boxes().shown().size(), 1) << "only the load routine's own report";
    EXPECT_TRUE(lastBox().text.contains(QStringLiteral("Kino im Keller")));
}

TEST_F(ProjectFilesTest, newAnsweredNo_keepsTheProject) {
    startOnConnectionPage();
    ProjectData.Rooms[0].Volume = 12;
    harness::boxes().answer(platform::vbNo);

    click(QStringLiteral("cmdNew"));

    EXPECT_EQ(ProjectData.Rooms[0].Volume, 12);
}

TEST_F(ProjectFilesTest, cancelledDialog_changesNothing) {
    startOnConnectionPage();
    setRecentFiles({QStringLiteral("/p/a.qlv")});
    ProjectData.Rooms[0].Volume = 12;
    // An empty answer and one of blanks are both taken as a cancel, in each direction. That gives
    // 2 × 2 = 4 dialog requests and no box.
    for (const QString &answer : {QString(), QStringLiteral("   ")}) {
        for (const bool saving : {false, true}) {
            dialogs.answer(answer);
            saving ? save() : load();

            EXPECT_EQ(ProjectData.Rooms[0].Volume, 12);
            EXPECT_EQ(recentFiles(), QStringList{QStringLiteral("/p/a.qlv")});
            EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex"));
            EXPECT_TRUE(harness::boxes().shown().isEmpty());
        }
    }
    EXPECT_EQ(dialogs.requests().size(), 4);
}

TEST_F(ProjectFilesTest, rejectedLoad_leavesRecordPagesAndCaptionButPutsThePathOnTheList) {
    startOnConnectionPage();
    const QString good = projectFileWithVolume(QStringLiteral("good.qlv"), 61);
    const QString corrupted = corruptedCopyOf(good, QStringLiteral("corrupted.qlv"));
    ProjectData.Rooms[0].Volume = 12;
    ProjectData.FileDescription = QStringLiteral("current project");
    // Full snapshots of the record and the object value table, compared after the refused load.
    const auto recordBefore = std::make_unique<project::ProjectDataRecord>(ProjectData);
    const auto valuesBefore = std::make_unique<project::ObjectValueTable>(project::ObjectValue);
    auto *frontLight = control<QCheckBox>(QStringLiteral("chkFrontlight"));
    {
        // The box differs from the record, so that a refill of the page would show.
        const QSignalBlocker quiet(frontLight);
        frontLight->setChecked(!ProjectData.ControllerState.FrontLight);
    }
    const bool pageBefore = frontLight->isChecked();
    setRecentFiles({good});

    dialogs.answer(corrupted);
    load();

    EXPECT_TRUE(ProjectData == *recordBefore) << "the record is not reset to defaults";
    EXPECT_TRUE(project::ObjectValue == *valuesBefore);
    EXPECT_EQ(frontLight->isChecked(), pageBefore);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex"));
    // The refused file is still placed first on the list, ahead of the one that was there.
    EXPECT_EQ((QStringList{corrupted, good}), recentFiles());
    ASSERT_EQ(harness::boxes().shown().size(), 1)
        << "one box tells what was wrong and that the file was refused";
    EXPECT_EQ(lastBox().text, QStringLiteral("Datei konnte nicht geladen werden.\r\n") + corrupted +
                                  QStringLiteral("\r\n\r\nDaten stimmen nicht !"));
    EXPECT_EQ(platform::iconOf(lastBox().style), platform::vbCritical);
    EXPECT_EQ(lastBox().title, ErrorTitle);
}

// A model name the last read could not take stays unwritten until a project is loaded, whose names are the
// user's to write; a refused file changes nothing of that either.
TEST_F(ProjectFilesTest, loadedProject_endsWhatTheLastReadLeftOfUnreadModelNames) {
    startOnConnectionPage();
    const QString good = projectFileWithVolume(QStringLiteral("good.qlv"), 61);
    const QString corrupted = corruptedCopyOf(good, QStringLiteral("corrupted.qlv"));
    // The first model-name page refused: no name could be read.
    (void)modIRControl::takeModelNameDumps(QStringLiteral("PXA06\r\nER\r\n"), QString());
    ASSERT_TRUE(modIRControl::ModelNameUnread(5, QString()));

    dialogs.answer(corrupted);
    load();
    EXPECT_TRUE(modIRControl::ModelNameUnread(5, QString()));

    harness::boxes().clear();
    dialogs.answer(good);
    load();
    EXPECT_EQ(ProjectData.Rooms[0].Volume, 61);
    EXPECT_FALSE(modIRControl::ModelNameUnread(5, QString()));
}

TEST_F(ProjectFilesTest, failedSave_isReportedAndLeavesListCaptionAndTheOldFile) {
    startOnConnectionPage();
    // The folder does not exist, so writing there fails.
    const QString missingFolder = harness::scratchPath(QStringLiteral("gone/anlage.qlv"));
    setRecentFiles({QStringLiteral("/p/a.qlv")});

    dialogs.answer(missingFolder);
    save();

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("Datei konnte nicht gespeichert werden.\r\n") +
                                          missingFolder +
                                          QStringLiteral("\r\n(QLV Preset werden nicht gespeichert.)")))
        << lastBox().text.toStdString();
    // The two fixed lines leave two line breaks; a third shows the reason on a line of its own.
    EXPECT_GT(lastBox().text.count(QStringLiteral("\r\n")), 2) << "the reason follows on a line of its own";
    EXPECT_EQ(platform::iconOf(lastBox().style), platform::vbCritical);
    EXPECT_EQ(recentFiles(), QStringList{QStringLiteral("/p/a.qlv")});
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex"));
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST_F(ProjectFilesTest, recentFiles_loadingByDialogMovesUpChoosingFromTheMenuKeepsTheOrder) {
    startOnConnectionPage();
    const QString a = projectFileWithVolume(QStringLiteral("a.qlv"), 11);
    const QString b = projectFileWithVolume(QStringLiteral("b.qlv"), 22);
    const QString c = projectFileWithVolume(QStringLiteral("c.qlv"), 33);
    setRecentFiles({a, b, c});

    // Choosing a file from the menu loads it but leaves the list order untouched, unlike the
    // dialog load below, which moves `c` to the top.
    recentItem(2)->trigger();

    EXPECT_EQ(ProjectData.Rooms[0].Volume, 33);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex - c.qlv"));
    EXPECT_EQ((QStringList{a, b, c}), recentFiles());

    dialogs.answer(c);
    load();

    EXPECT_EQ((QStringList{c, a, b}), recentFiles());
    EXPECT_TRUE(recentItem(0)->text().endsWith(QStringLiteral("c.qlv")));
}

TEST_F(ProjectFilesTest, savingUnderANewNameWithTenEntries_dropsTheOldest) {
    startOnConnectionPage();
    QStringList ten;
    for (int entry = 0; entry < 10; ++entry)
        ten << QStringLiteral("/p/%1.qlv").arg(entry);
    setRecentFiles(ten);
    const QString path = harness::scratchPath(QStringLiteral("neu.qlv"));

    dialogs.answer(path);
    save();

    // With ten entries the new path goes first and the tenth entry, "/p/9.qlv", is dropped.
    EXPECT_EQ(recentFiles(), QStringList{path} + ten.mid(0, 9));
}

TEST_F(ProjectFilesTest, recentMenu_offersTheFirstFiveExistingFilesAndLeavesGapsForMissingOnes) {
    startOnConnectionPage();
    QStringList paths;
    // Seven files; then the third is removed and the fifth is moved into a long folder with an '&'
    // in its name.
    for (int entry = 0; entry < 7; ++entry)
        paths << projectFileWithVolume(QStringLiteral("p%1.qlv").arg(entry), 10);
    ASSERT_TRUE(QFile::remove(paths[2]));
    const QString deep = harness::scratchPath(QStringLiteral("Kunden/Neubau Mehrfamilienhaus/Erdgeschoss"));
    ASSERT_TRUE(QDir().mkpath(deep));
    paths[4] = deep + QStringLiteral("/anlage & technik.qlv");
    ASSERT_TRUE(QFile::copy(paths[0], paths[4]));

    setRecentFiles(paths);

    // An information item, a separator and the five recent items: seven actions.
    const QList<QAction *> items = control<QMenu>(QStringLiteral("mnuRFileList"))->actions();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Datei-Informationen"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[1]->text().isEmpty()) << "a plain separator, without a caption beside it";
    for (int item = 0; item < 5; ++item) {
        EXPECT_EQ(items[2 + item], recentItem(item));
        // Only five of the seven paths get items, and the removed third one is hidden rather than
        // closing up the gap.
        EXPECT_EQ(recentItem(item)->isVisible(), item != 2) << item;
    }
    EXPECT_TRUE(recentItem(2)->text().isEmpty());
    EXPECT_EQ(recentItem(1)->text(), modHelp::ShortenPath(paths[1], 50));
    EXPECT_TRUE(recentItem(4)->text().endsWith(QStringLiteral("/anlage && technik.qlv")))
        << "an & shows as itself, not as a mnemonic";
    // The shortened text may run a little past the 50 of `ShortenPath`, since the doubled '&' adds
    // to it; 52 bounds it.
    EXPECT_LE(recentItem(4)->text().size(), 52);
    EXPECT_EQ(window().RecentFiles[2], paths[2]) << "the missing file stays on the list";
}

TEST_F(ProjectFilesTest, recentMenu_atStartShowsTheStoredListAndPopsUpFromItsButton) {
    const QString stored = projectFileWithVolume(QStringLiteral("gespeichert.qlv"), 10);
    // Stored before the window starts, so the window must read the list from the settings as it
    // opens.
    platform::SaveSetting(QStringLiteral("RecentFileList"), QStringLiteral("0"), stored);
    startOnConnectionPage();

    EXPECT_EQ(window().RecentFiles[0], stored);
    EXPECT_EQ(recentItem(0)->text(), modHelp::ShortenPath(stored, 50));

    click(QStringLiteral("cmdRecentFileList"));
    auto *menu = control<QMenu>(QStringLiteral("mnuRFileList"));
    EXPECT_TRUE(menu->isVisible());
    // Closed so the pop-up does not stay open into teardown.
    menu->close();
}

TEST_F(ProjectFilesTest, recentMenu_withAnEmptyListShowsOneItemWithoutCaption) {
    startOnConnectionPage();

    // An empty list still shows its first item, without caption; the other four are hidden.
    EXPECT_TRUE(recentItem(0)->isVisible());
    EXPECT_TRUE(recentItem(0)->text().isEmpty());
    for (int item = 1; item < 5; ++item)
        EXPECT_FALSE(recentItem(item)->isVisible()) << item;
}

TEST_F(ProjectFilesTest, recentFileGoneOrUnreadable_isReportedAndTheProjectStays) {
    startOnConnectionPage();
    const QString good = projectFileWithVolume(QStringLiteral("good.qlv"), 61);
    const QString foreign = foreignFileLike(good, QStringLiteral("foreign.qlv"));
    const QString corrupted = corruptedCopyOf(good, QStringLiteral("corrupted.qlv"));
    const QString gone = harness::scratchPath(QStringLiteral("gone.qlv"));
    ProjectData.Rooms[0].Volume = 12;
    // A missing file, a file with a foreign header and one with a bad CRC, each with the box its
    // kind must produce.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {gone, QStringLiteral("Datei nicht gefunden !\r\n") + gone},
        {foreign, QStringLiteral("Datei konnte nicht geladen werden.\r\n") + foreign +
                      QStringLiteral("\r\n\r\nDie Datei ist in einer alten oder unbekannten Version !")},
        {corrupted, QStringLiteral("Datei konnte nicht geladen werden.\r\n") + corrupted +
                        QStringLiteral("\r\n\r\nDaten stimmen nicht !")},
    };
    for (const auto &c : cases) {
        window().RecentFiles[0] = c.path;
        harness::boxes().clear();

        // Loading through the menu item, as a user's choice would, but called directly.
        window().mnuRecentFileList_Click(0);

        ASSERT_EQ(harness::boxes().shown().size(), 1) << c.path.toStdString();
        EXPECT_EQ(lastBox().text, c.message);
        EXPECT_EQ(platform::iconOf(lastBox().style), platform::vbCritical);
        EXPECT_EQ(ProjectData.Rooms[0].Volume, 12);
        EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex"));
        // The failing path stays in its place on the list.
        EXPECT_EQ(window().RecentFiles[0], c.path);
    }
}
