/*
 * Tests the overview page, page 5, which writes the project record as a text listing of active
 * groups with their addresses and values, the user commands and the IR commands, and its save and
 * print buttons. A fixture record is written into the global project data and function table, then
 * the page's text box is compared line by line with expected text. Save tests queue file dialog
 * answers and check the bytes on disk, the message boxes, and that a failed write leaves the old
 * file untouched. Print tests give the page a PDF printer and answer its Yes/No question through
 * the harness.
 */
#include "../project/FileSizeLimit.h"
#include "BusPagesFixture.h"

#include "harness/Harness.h"

#include "controls/ScriptedFileDialogs.h"
#include "mainwindow/OverviewPage.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// The saved file ends its lines with CRLF while the text box holds plain line feeds, so
// comparisons convert between the two.
const QString CRLF = QStringLiteral("\r\n");
// A rule of 102 dashes separates the sections of the overview.
const QString Rule = QString(102, QLatin1Char('-'));

project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

// Group address 3/2; groups 12 (video channel up/down) and 25 (direct IR) active; three user commands;
// IR commands on outputs 2 and 4.
void putFixtureRecord() {
    // 3 * 8 + 2 = 26 encodes main group 3 and middle group 2, which the expected lines show as the
    // prefix "03/2/".
    knx().GroupAddrMainMiddle = 3 * 8 + 2;
    // Clears every group first, so only the two sections set below appear in the expected text.
    knx().FuncGroupActive.fill(project::FlagFalse);
    knx().FuncGroupActive[13] = project::FlagTrue;
    knx().FuncGroupActive[26] = project::FlagTrue;
    auto &table = modDatatable::FunctionTable;
    // The long caption and value text show up cut to their column widths: "Ein sehr langer
    // Objektname, der nic" and "Aufwaerts".
    table.ObjectCaption[133] = QStringLiteral("Ein sehr langer Objektname, der nicht passt");
    table.ObjectValueText[133][1] = QStringLiteral("Aufwaerts [+]");
    // Index 1 is the first value, W1, because index 0 holds the object number. 36 shows as "--" in
    // object 134's W1 column, while 123 shows as the number itself for object 251.
    project::ObjectValue[134][1] = 36;
    project::ObjectValue[251][1] = 123;

    // Empties every user command, so only the three set below are listed. They are numbered from
    // one, so index 0 prints as 01 and index 39 as 40.
    for (int n = 0; n < project::UserCmdCount; ++n)
        knx().UserCmdHex[n] = QString();
    knx().UserCmdHex[0] = QStringLiteral("48 61 6C 6C 6F");
    // Each flag turns on its RS232, LAN or Ext column in that command's line; a column whose flag
    // is not set shows dashes instead.
    knx().UserCmdOutRS232[0] = project::FlagTrue;
    knx().UserCmdOutLAN[0] = project::FlagTrue;
    knx().UserCmdHex[2] = QStringLiteral("41 00 42 0D 0A");
    knx().UserCmdOutExt[2] = project::FlagTrue;
    knx().UserCmdHex[39] = QStringLiteral("7A C4");

    for (project::IRRec &code : project::ProjectData.IRCode)
        code.KnxCmd = 0;
    auto &ir = project::ProjectData.IRCode;
    ir[24].KnxCmd = 97; // names no slot
    ir[28].KnxCmd = 3;
    ir[35].KnxCmd = 96;
    ir[95].KnxCmd = 1;
    ir[2].Model = QStringLiteral("Beamer");
    ir[2].Function = QStringLiteral("Ein");
    ir[95].Model = QStringLiteral("TV");
    ir[95].Function = QStringLiteral("Aus");
    ir[0].Model = QStringLiteral("Leinwand");
    ir[0].Function = QStringLiteral("Runter");
}

// These are the expected lines after the heading, whose date changes from run to run. The three
// final empty strings come from the text ending in three line breaks after "Runter".
const QStringList fixtureLinesAfterTheDate = {
    Rule,
    QStringLiteral("Adresse  Name                                 W1  W2  W3  W4  Wertbeschr. W1-4"),
    QStringLiteral("--- Video Kanalweiterschaltung ---"),
    QStringLiteral("03/2/132 Ausgang 1 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/133 Ein sehr langer Objektname, der nic   1   9 --  --   Ab [-]     Aufwaerts  "),
    QStringLiteral("03/2/134 Ausgang 3 auf/ab                    --    9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/135 Ausgang 4 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/136 Ausgang 5 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/137 Ausgang 6 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/138 Ausgang 7 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/139 Ausgang 8 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/140 Ausgang 9 auf/ab                      1   9 --  --   Ab [-]     Auf [+]    "),
    QStringLiteral("03/2/141 Ausgang 10 auf/ab                     1   9 --  --   Ab [-]     Auf [+]    "),
    QString(),
    QStringLiteral("--- IR-Steuerung Direkt ---"),
    QStringLiteral("03/2/251 Ausgang 1 IR-Code 0-95 senden       123 --  --  --   0 - 255"),
    QStringLiteral("03/2/252 Ausgang 2 IR-Code 0-95 senden       --  --  --  --   0 - 255"),
    QStringLiteral("03/2/253 Ausgang 3 IR-Code 0-95 senden       --  --  --  --   0 - 255"),
    QStringLiteral("03/2/254 Ausgang 4 IR-Code 0-95 senden       --  --  --  --   0 - 255"),
    Rule,
    QStringLiteral("Usercommandlist"),
    QStringLiteral("Usercmd 01 =  RS232  LAN  ---  Hallo"),
    QStringLiteral("Usercmd 03 =  -----  ---  Ext  A|B||"),
    QStringLiteral("Usercmd 40 =  -----  ---  ---  zÄ"),
    Rule,
    QStringLiteral("IROutput 2"),
    QStringLiteral("IRCmd 05 = Beamer - Ein"),
    QStringLiteral("IRCmd 12 = TV - Aus"),
    QString(),
    QStringLiteral("IROutput 4"),
    QStringLiteral("IRCmd 24 = Leinwand - Runter"),
    QString(),
    QString(),
    QString(),
};

} // namespace

class BusOverviewTest : public BusPagesFixture {
protected:
    void SetUp() override { ASSERT_TRUE(start()); }

    QString overview() { return control<QPlainTextEdit>(QStringLiteral("txtEIBList"))->toPlainText(); }
    // Converts the box text to the file's CRLF form, so one expected text serves both the box and
    // the saved file.
    QString overviewAsFile() { return overview().replace(QLatin1Char('\n'), CRLF); }

    ScriptedFileDialogs dialogs;
};

TEST_F(BusOverviewTest, showingThePageBuildsTheOverviewOfTheRecordLineByLine) {
    putFixtureRecord();

    showPage(5);

    const QStringList lines = overviewAsFile().split(CRLF);
    ASSERT_FALSE(lines.isEmpty());
    const QString heading = QStringLiteral("Gruppenadressen Übersicht QLV  Datum ");
    EXPECT_TRUE(lines.first().startsWith(heading)) << lines.first().toStdString();
    // The date and time follow in the German form, whatever the system's language.
    const QString dateTime = lines.first().mid(heading.size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"))
                    .match(dateTime)
                    .hasMatch())
        << dateTime.toStdString();
    const QStringList rest = lines.mid(1);
    // Runs to the longer list, so both missing and extra lines fail. value() yields an empty
    // string past the end, and i + 2 gives the one-based line number after the heading.
    for (qsizetype i = 0; i < qMax(rest.size(), fixtureLinesAfterTheDate.size()); ++i)
        EXPECT_EQ(rest.value(i).toStdString(), fixtureLinesAfterTheDate.value(i).toStdString())
            << "line " << i + 2;
}

TEST_F(BusOverviewTest, noActiveGroup_putsTheUserCommandRuleRightAfterTheColumnHeader) {
    putFixtureRecord();
    knx().FuncGroupActive.fill(project::FlagFalse);

    // Builds the text directly without showing the page.
    window().overviewPage().FillEIBKNXList();

    const QStringList lines = overviewAsFile().split(CRLF);
    ASSERT_GT(lines.size(), 3);
    // Without any group section, the rule follows the column header on the same line, with no line
    // break between them.
    EXPECT_EQ(
        lines.at(2),
        QStringLiteral("Adresse  Name                                 W1  W2  W3  W4  Wertbeschr. W1-4") +
            Rule);
    EXPECT_EQ(lines.at(3), QStringLiteral("Usercommandlist"));
}

TEST_F(BusOverviewTest, everyShowingOfThePageBuildsTheTextAnew) {
    putFixtureRecord();
    showPage(5);
    // Changed after the first showing; leaving and showing the page again must pick up the new
    // command, numbered 02.
    knx().UserCmdHex[1] = QStringLiteral("4E 65 75");

    showPage(4);
    showPage(5);

    EXPECT_TRUE(overview().contains(QStringLiteral("Usercmd 02 =  -----  ---  ---  Neu\n")));
}

TEST_F(BusOverviewTest, savingWritesTheOverviewAsAnsiTextWithCrLfAndReportsThePath) {
    putFixtureRecord();
    showPage(5);
    const QString path = harness::scratchPath(QStringLiteral("overview.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x')); // longer than the overview: nothing of it may remain
    }
    // Queues the path the next save dialog will return.
    dialogs.answer(path);

    click(QStringLiteral("cmdEIBListSave"));

    ASSERT_EQ(dialogs.requests().size(), 1);
    const auto &request = dialogs.requests().first();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, QStringLiteral("Textfile - Speichern unter"));
    EXPECT_EQ(request.nameFilters, QStringList{QStringLiteral("Textfile (*.txt)")});
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("txt"));
    // The dialog suggests no file name.
    EXPECT_TRUE(request.initialFile.isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file is the box text with CRLF line ends, written as Latin-1 bytes.
    EXPECT_EQ(bytes, overviewAsFile().toLatin1());
    // Ä is written as the single Latin-1 byte 0xC4, not as several bytes.
    EXPECT_TRUE(bytes.contains("Usercmd 40 =  -----  ---  ---  z\xC4\r\n"));
    EXPECT_TRUE(bytes.endsWith("Runter\r\n\r\n\r\n"));
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown().first().text, QStringLiteral("Datei gespeichert\r\n") + path);
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().first().style), platform::vbInformation);
}

// The file holds the record's bytes where the box shows them alike: a no-break space as a blank, a CR in a
// name as a line end.
TEST_F(BusOverviewTest, savedFile_holdsTheRecordsBytesWhereTheBoxShowsThemAlike) {
    putFixtureRecord();
    knx().UserCmdHex[0] = QStringLiteral("48 A0 6F");
    project::ProjectData.IRCode[2].Model = QStringLiteral("Bea\rmer");
    project::ProjectData.IRCode[2].Function = QStringLiteral("E\u00A0in");
    showPage(5);
    const QString path = harness::scratchPath(QStringLiteral("overview.txt"));
    dialogs.answer(path);

    click(QStringLiteral("cmdEIBListSave"));

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("Usercmd 01 =  RS232  LAN  ---  H\xA0o\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("IRCmd 05 = Bea\rmer - E\xA0in\r\n")) << bytes.toStdString();
}

TEST_F(BusOverviewTest, aFileThatCannotBeWrittenIsReportedWithItsPathAndACancelDoesNothing) {
    showPage(5);
    // A plain file stands where the folder would be, so the path beneath it cannot be created.
    QFile blocker(harness::scratchPath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = harness::scratchPath(QStringLiteral("not-a-folder/overview.txt"));
    dialogs.answer(path);
    // The second dialog returns an empty path, which acts as a cancel: it asks but shows no box,
    // so only one box appears.
    dialogs.answer(QString());

    click(QStringLiteral("cmdEIBListSave"));
    click(QStringLiteral("cmdEIBListSave"));

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &box = harness::boxes().shown().first();
    const QString head = QStringLiteral("Datei konnte nicht gespeichert werden.\r\n") + path + "\r\n";
    EXPECT_TRUE(box.text.startsWith(head)) << box.text.toStdString();
    EXPECT_GT(box.text.size(), head.size()) << "the reason is missing";
    EXPECT_EQ(platform::iconOf(box.style), platform::vbCritical);
    EXPECT_EQ(dialogs.requests().size(), 2);
}

TEST_F(BusOverviewTest, aSaveThatFailsHalfWayKeepsTheOldFileWhole) {
    showPage(5); // the default record: an overview far longer than the limit below
    const QString path = harness::scratchPath(QStringLiteral("overview.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the overview of last week\r\n");
    }
    dialogs.answer(path);
    {
        // Caps written file size at 2000 bytes inside this block only, so the save of the far
        // longer overview fails part way through.
        const FileSizeLimit diskAlmostFull(2000);
        click(QStringLiteral("cmdEIBListSave"));
    }

    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the overview of last week\r\n"));
    // No stray file of the failed save remains beside the old one, hidden files included.
    EXPECT_EQ(QDir(harness::scratchFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("overview.txt")});
    ASSERT_EQ(harness::boxes().texts().size(), 1);
    const QString head = QStringLiteral("Datei konnte nicht gespeichert werden.\r\n") + path + "\r\n";
    EXPECT_TRUE(harness::boxes().texts().first().startsWith(head));
    EXPECT_GT(harness::boxes().texts().first().size(), head.size()) << "the reason is missing";
}

class BusOverviewPrintTest : public BusOverviewTest {
protected:
    void printTo(const QString &pdf) {
        // Each print asks this source for a new high-resolution printer that writes a PDF to the
        // given path instead of a real printer.
        window().overviewPage().setPrinterSource([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    }

    // Counts page objects by the characters that may follow "/Type /Page", so that "/Type /Pages"
    // entries are not counted.
    static int pagesIn(const QByteArray &pdf) {
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>>") +
                   pdf.count("/Type /Page "));
    }
};

TEST_F(BusOverviewPrintTest, yesPrintsTheWholeOverviewOverAsManyPagesAsItNeeds) {
    showPage(5); // the default record: every group active, about 270 lines
    const QString pdf = harness::scratchPath(QStringLiteral("overview.pdf"));
    printTo(pdf);
    // Queues the answer to the print question before the button is clicked.
    harness::boxes().answer(platform::vbYes);

    click(QStringLiteral("cmdPrintEIBList"));

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &question = harness::boxes().shown().first();
    EXPECT_EQ(question.text,
              QStringLiteral("Soll die Übersicht auf dem Standarddrucker ausgedruckt werden ?"));
    EXPECT_EQ(question.title, QStringLiteral("Drucken"));
    EXPECT_EQ(platform::buttonsOf(question.style), platform::vbYesNo);
    EXPECT_EQ(platform::iconOf(question.style), platform::vbQuestion);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // About 270 lines need at least three pages.
    EXPECT_GE(pagesIn(bytes), 3);
}

TEST_F(BusOverviewPrintTest, noPrintsNothing) {
    showPage(5);
    const QString pdf = harness::scratchPath(QStringLiteral("overview.pdf"));
    printTo(pdf);
    harness::boxes().answer(platform::vbNo);

    click(QStringLiteral("cmdPrintEIBList"));

    // Answering No creates no file, and the question is the only box shown.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(harness::boxes().shown().size(), 1);
}

TEST_F(BusOverviewPrintTest, aPrinterThatCannotStartIsReportedByThePrinterSystem) {
    showPage(5);
    // The missing folder keeps the PDF printer from beginning, so a second box reports the error
    // after the question.
    printTo(harness::scratchPath(QStringLiteral("no-such-folder/overview.pdf")));
    harness::boxes().answer(platform::vbYes);

    click(QStringLiteral("cmdPrintEIBList"));

    ASSERT_EQ(harness::boxes().shown().size(), 2);
    const auto &error = harness::boxes().shown().at(1);
    EXPECT_EQ(error.title, QStringLiteral("Drucksystem"));
    EXPECT_EQ(platform::iconOf(error.style), platform::vbExclamation);
    EXPECT_EQ(error.text, QStringLiteral("Der Drucker konnte das Dokument nicht beginnen."));
}
