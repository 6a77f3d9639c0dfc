/*
 * Checks how the global function table is filled: from the built-in text for the current language,
 * from a per-language .qld file in the program folder with a fallback to the built-in copy, and
 * through the CSV helpers that split a row into fields and bytes. Each load overwrites the shared
 * FunctionTable record, so every test sets modLanguage::LanguageID first and then calls a loader.
 * A row whose first field is empty opens a group and records the next object row in
 * GroupFirstObject. Any other row fills the per-row arrays in order.
 */
#include "project/FunctionTable.h"

#include "harness/Harness.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace modDatatable;

namespace {

// Mirrors a table file's first line. loadFuncTableText treats the first non-blank line as a header
// to skip, so only its position matters here.
const QString Header =
    QStringLiteral("ID;Caption ;Standardwerte;Type bit std;Switch type;1.Value;2.Value;3.Value;"
                   "4.Value;1.String;2.String;3.String;4.String;Byte0;Byte1;Byte2;Byte3");

// Writes the file where LoadFuncTable looks for it, in the program folder, encoded by
// platform::toAnsi with CRLF line ends. A failing ASSERT_TRUE returns only from this helper, not
// from the calling test.
void writeTableFile(const QString &name, const QStringList &lines) {
    QFile file(QDir(harness::programFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &line : lines)
        file.write(platform::toAnsi(line + "\r\n").value());
}

// Copies the qint16 group starts into a QList<int> so one list literal can be compared in a single
// EXPECT_EQ. GroupFirstObject has 32 slots, and unused ones read 0.
QList<int> groupStarts() {
    QList<int> starts;
    for (qint16 first : FunctionTable.GroupFirstObject)
        starts.append(first);
    return starts;
}

class FunctionTableLoad : public testing::Test {
protected:
    // Each test starts from the default message texts, which the message box checks below compare
    // against.
    void SetUp() override { modLanguage::SetDefaultMessages(true); }
};

} // namespace

TEST_F(FunctionTableLoad, builtInGerman_hasTwentySevenGroupsAndTheirRows) {
    modLanguage::LanguageID = 0;
    LoadFuncTableInternal();
    // 27 groups start at the listed rows and the last five of the 32 slots stay 0. Texts come back
    // padded to fixed widths, 48 for group names and 20 for value texts, so value() includes the
    // blanks and withoutPadding() does not.
    EXPECT_EQ(groupStarts(),
              (QList<int>{1,   12,  23,  34,  45,  56,  67,  78,  89,  100, 111, 122, 132, 142, 152, 163,
                          174, 185, 196, 207, 217, 227, 233, 239, 245, 251, 255, 0,   0,   0,   0,   0}));
    EXPECT_EQ(FunctionTable.GroupName[8].value(),
              QStringLiteral(" --- Audio H\u00F6hen +/- ---").leftJustified(48));
    EXPECT_EQ(FunctionTable.GroupName[14].withoutPadding(), "---  Audio Volume 0-100% ---");
    EXPECT_EQ(FunctionTable.GroupName[27].withoutPadding(), "");
    // In the built-in table each row's ObjectID equals its row number, for every row up to
    // FunctionRowLast.
    for (int row = 1; row <= FunctionRowLast; ++row)
        EXPECT_EQ(FunctionTable.ObjectID[row], row);
    EXPECT_EQ(FunctionTable.ObjectDefaultValue[67], (std::array<quint8, 4>{1, 0, 9, 8}));
    EXPECT_EQ(FunctionTable.ObjectDefaultValue[152], (std::array<quint8, 4>{36, 36, 36, 36}));
    EXPECT_EQ(FunctionTable.ObjectSwitchType[34], 1);
    EXPECT_EQ(FunctionTable.ObjectTypeBits[67], 4);
    EXPECT_EQ(FunctionTable.ObjectCaption[67].withoutPadding(), "Ausgang 1  auf/ab/stop");
    EXPECT_EQ(FunctionTable.ObjectCaption[11].withoutPadding(), "alle Ausgaenge auf Eingang 1,2,3,4");
    EXPECT_EQ(FunctionTable.ObjectCaption[131].withoutPadding(), "Ausgang 10 auf/ab");
    EXPECT_EQ(FunctionTable.ObjectCaption[226].withoutPadding(), "Benutzerbefehl 37-40");
    EXPECT_EQ(FunctionTable.ObjectCaption[250].withoutPadding(), "IR-Befehl 21,22,23,24 senden");
    EXPECT_EQ(FunctionTable.ObjectStdText[217].withoutPadding(),
              "1=UsrCmd01 2=UsrCmd02 3=UsrCmd03 4=UsrCmd04");
    EXPECT_EQ(FunctionTable.ObjectValueText[217][3].withoutPadding(), "Befehl 4");
    EXPECT_EQ(FunctionTable.ObjectValueText[67][1].value(), QStringLiteral("Ab Stopp").leftJustified(20));
    EXPECT_EQ(FunctionTable.ObjectCaption[255].withoutPadding(), "Frei");
    EXPECT_EQ(FunctionTable.ObjectDefaultValue[255], (std::array<quint8, 4>{36, 36, 36, 36}));
}

TEST_F(FunctionTableLoad, builtInEnglish_hasTheSameNumbersWithEnglishTexts) {
    modLanguage::LanguageID = 0;
    LoadFuncTableInternal();
    // Keeps a copy of the German load because the English load overwrites the same global. The
    // numeric columns must then match exactly and only the texts may change.
    const FunctionTableRecord german = FunctionTable;
    modLanguage::LanguageID = 2;
    LoadFuncTableInternal();
    EXPECT_EQ(FunctionTable.GroupFirstObject, german.GroupFirstObject);
    EXPECT_EQ(FunctionTable.ObjectID, german.ObjectID);
    EXPECT_EQ(FunctionTable.ObjectTypeBits, german.ObjectTypeBits);
    EXPECT_EQ(FunctionTable.ObjectSwitchType, german.ObjectSwitchType);
    EXPECT_EQ(FunctionTable.ObjectDefaultValue, german.ObjectDefaultValue);
    EXPECT_EQ(FunctionTable.GroupName[8].withoutPadding(), "--- Audio Treble +/- ---");
    EXPECT_EQ(FunctionTable.ObjectCaption[1].withoutPadding(), "Output 1 to Input 1,2,3,4");
    EXPECT_EQ(FunctionTable.ObjectValueText[217][0].withoutPadding(), "SCmd 1");
}

TEST_F(FunctionTableLoad, missingFile_warnsWithTheFullPathAndLoadsTheBuiltInTableOfTheLanguage) {
    struct Case {
        qint16 language;
        QString file;
        QString caption1;
    };
    // Only language 2 uses EIBFunc02.qld; languages 0, 1 and 3 all look for EIBFunc01.qld and end
    // up with the German built-in captions. No table file exists in the program folder here, so
    // each load shows exactly one warning naming the full path.
    const Case cases[] = {
        {2, "EIBFunc02.qld", "Output 1 to Input 1,2,3,4"},
        {1, "EIBFunc01.qld", "Ausgang 1 auf Eingang 1,2,3,4"},
        {3, "EIBFunc01.qld", "Ausgang 1 auf Eingang 1,2,3,4"},
        {0, "EIBFunc01.qld", "Ausgang 1 auf Eingang 1,2,3,4"},
    };
    for (const Case &c : cases) {
        // Boxes are cleared per case so the size check counts only this case's warning.
        harness::boxes().clear();
        modLanguage::LanguageID = c.language;
        LoadFuncTable();
        const QString path = QDir(harness::programFolder()).filePath(c.file);
        ASSERT_EQ(harness::boxes().shown().size(), 1);
        const auto &box = harness::boxes().shown()[0];
        EXPECT_EQ(box.text, "Datei " + path + " nicht gefunden !\r\nBenutze interne Anwendungsdaten.");
        EXPECT_EQ(box.style, platform::vbExclamation | platform::vbMsgBoxSetForeground);
        EXPECT_EQ(box.title, "Tolvex");
        EXPECT_EQ(FunctionTable.ObjectCaption[1].withoutPadding(), c.caption1);
    }
}

TEST_F(FunctionTableLoad, tableFile_isReadLineByLineWithBlankLinesAsGroups) {
    modLanguage::LanguageID = 2;
    // The first line is skipped as a header. The named group line, the empty line and the line
    // without any ';' each open a group, at rows 1, 2 and 3; the last two have blank names. In the
    // last row, 'x' keeps its character code, "12" gives 1, " 7" gives 7, "$" gives 36 and missing
    // columns give 0.
    writeTableFile("EIBFunc02.qld", {
                                        "1;Header object line is skipped;;;;;;;;;;;;;;;",
                                        "; --- First ---;;;;;;;;;;;;;;;",
                                        "7;Seven;Std;8;4;1;2;3;4;a;b;c;d;P;V;0;1",
                                        "",
                                        "\"8\";\"Eight\";\"Std;Text\";4;2;1;0;9;8",
                                        "no separator at all",
                                        "9;Nine;;x;12; 7;$;;",
                                    });
    LoadFuncTable();
    // No box means the file was found and used instead of the built-in table.
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_EQ(FunctionTable.GroupName[0].withoutPadding(), "--- First ---");
    EXPECT_EQ(groupStarts().mid(0, 4), (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(FunctionTable.GroupName[1].value(), QString(48, ' '));
    EXPECT_EQ(FunctionTable.GroupName[2].value(), QString(48, ' '));
    EXPECT_EQ(FunctionTable.ObjectID[1], 7);
    EXPECT_EQ(FunctionTable.ObjectCaption[1].withoutPadding(), "Seven");
    EXPECT_EQ(FunctionTable.ObjectValueText[1][3].withoutPadding(), "d");
    EXPECT_EQ(FunctionTable.ObjectID[2], 8);
    EXPECT_EQ(FunctionTable.ObjectCaption[2].withoutPadding(), "Eight");
    EXPECT_EQ(FunctionTable.ObjectStdText[2].withoutPadding(), "Std");
    // Quotes do not protect the ';': every later column moves one place on.
    EXPECT_EQ(FunctionTable.ObjectTypeBits[2], 'T');
    EXPECT_EQ(FunctionTable.ObjectSwitchType[2], 4);
    EXPECT_EQ(FunctionTable.ObjectDefaultValue[2], (std::array<quint8, 4>{2, 1, 0, 9}));
    EXPECT_EQ(FunctionTable.ObjectValueText[2][0].withoutPadding(), "8");
    EXPECT_EQ(FunctionTable.ObjectValueText[2][1].value(), QString(20, ' '));
    EXPECT_EQ(FunctionTable.ObjectTypeBits[3], 'x');
    EXPECT_EQ(FunctionTable.ObjectSwitchType[3], 1);
    EXPECT_EQ(FunctionTable.ObjectDefaultValue[3], (std::array<quint8, 4>{7, 36, 0, 0}));
}

TEST_F(FunctionTableLoad, shippedFiles_giveTheSameTableAsTheBuiltInCopies) {
    for (qint16 language : {1, 2}) {
        modLanguage::LanguageID = language;
        const QString name = language == 2 ? "EIBFunc02.qld" : "EIBFunc01.qld";
        // The shipped tables come from the Qt resource folder and are copied next to the program.
        // FunctionTable is cleared before each load so neither result can inherit rows from the
        // other, and equality then shows the file alone reproduces the built-in table.
        ASSERT_TRUE(QFile::copy(":/functiontables/" + name, QDir(harness::programFolder()).filePath(name)));
        FunctionTable = {};
        LoadFuncTableInternal();
        const FunctionTableRecord builtIn = FunctionTable;
        FunctionTable = {};
        LoadFuncTable();
        EXPECT_TRUE(harness::boxes().shown().isEmpty());
        EXPECT_TRUE(FunctionTable == builtIn) << name.toStdString();
    }
}

TEST_F(FunctionTableLoad, builtInText_skipsBlankLinesAndTakesTheFirstOtherLineAsHeader) {
    // In built-in text, blank and whitespace-only lines are skipped both before the header and
    // between rows, whereas the file loader opens a group on a blank line. This gives only two
    // groups, starting at rows 1 and 3.
    loadFuncTableText("\r\n   \r\n" + Header +
                      "\r\n;Group A;\r\n1;One;\r\n\r\n  \r\n2;Two;\r\n;Group B;\r\n3;Three");
    EXPECT_EQ(groupStarts().mid(0, 3), (QList<int>{1, 3, 0}));
    EXPECT_EQ(FunctionTable.GroupName[1].withoutPadding(), "Group B");
    EXPECT_EQ(FunctionTable.ObjectCaption[3].withoutPadding(), "Three");
}

TEST_F(FunctionTableLoad, surplusLines_storeNothingButGroupsStillCountRows) {
    QStringList lines{Header};
    for (int g = 0; g < 34; ++g) {
        lines.append(QStringLiteral(";G%1;").arg(g));
        for (int i = 0; i < 8; ++i)
            lines.append(QStringLiteral("%1;Row %1;;;;%2").arg(lines.size()).arg(g % 10));
    }
    loadFuncTableText(lines.join("\r\n"));
    EXPECT_EQ(FunctionTable.GroupName[31].withoutPadding(), "G31");
    EXPECT_EQ(FunctionTable.GroupFirstObject[31], 1 + 31 * 8);
    EXPECT_EQ(FunctionTable.ObjectCaption[255].withoutPadding(), QStringLiteral("Row %1").arg(255 + 32));
    EXPECT_EQ(FunctionTable.ObjectDefaultValue[255][0], 1);
}

TEST(FunctionTableFields, csvFieldsSplitAtSemicolonsAndLoseTheirQuotes) {
    struct Case {
        QString line;
        int n;
        QString field;
    };
    // Fields count from 0 and split at every ';', even inside quotes, so "A;B" in quotes becomes
    // two fields that each lose one quote. A line without ';' yields nothing even for field 0, as
    // does a field number below 0 or past the end. Blanks around a field are kept.
    const Case cases[] = {
        {"1;Caption;Std", 1, "Caption"},
        {"1;Caption;Std", 3, ""},
        {"1;Caption;Std", -1, ""},
        {"no separator", 0, ""},
        {"", 0, ""},
        {"1;\"Quoted\"", 1, "Quoted"},
        {"1;\"A;B\"", 1, "A"},
        {"1;\"A;B\"", 2, "B"},
        {";x", 0, ""},
        {"1; padded ;", 1, " padded "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCsvField(c.line, c.n), c.field) << c.line.toStdString() << " field " << c.n;
}

TEST(FunctionTableFields, csvBytesTakeOnlyTheFirstCharacter) {
    struct Case {
        QString field;
        quint8 value;
    };
    // Only one character counts. A digit gives its value ("12" gives 1), another Latin-1 character
    // gives its code ('$' 36, 'A' 65, 'ü' 0xFC), and a character outside Latin-1 gives 0. A
    // leading blank is passed over, and an empty or blank field gives 0.
    const Case cases[] = {
        {"7", 7},  {"12", 1}, {" 7", 7},        {"", 0},      {"   ", 0},
        {"$", 36}, {"A", 65}, {"\u00FC", 0xFC}, {"\"9\"", 9}, {"\u03A9", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCsvByte("x;" + c.field + ";y", 1), c.value) << c.field.toStdString();
    // A field number past the end of the line also gives 0.
    EXPECT_EQ(GetCsvByte("1;2", 5), 0);
}

TEST_F(FunctionTableLoad, groupOfRow_followsTheGroupStarts) {
    modLanguage::LanguageID = 0;
    LoadFuncTableInternal();
    struct Case {
        qint16 row;
        qint16 group;
    };
    const Case cases[] = {
        {0, 0}, {1, 0}, {11, 0}, {12, 1}, {131, 11}, {132, 12}, {250, 24}, {254, 25}, {255, 0}, {-5, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modHelp2::GetFuncGroupOfRow(c.row), c.group) << c.row;
}
