/*
 * Tests the global message table LanguageText. SetDefaultMessages fills the built-in German texts,
 * and GetLanguageField and ReplaceCRLFMark split and clean a line. LoadLanguage reads Language.dat
 * from the program folder: Windows-1252, a header line, then tab-separated number, note and
 * language columns. LanguageLoadProblem and LanguageTextMissing tell how far the file was read.
 * Texts the file never reached keep their built-in German, so no message comes out blank. The load
 * tests write the file first and clear the table before loading, so each value checked comes from
 * that load or from the fallback.
 */
#include "text/LanguageText.h"

#include "text/AddedMessages.h"

#include "harness/Harness.h"
#include "harness/PrintQt.h"
#include "platform/Encoding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace modLanguage;

namespace {

// A marker no built-in text uses, so a slot still holding it after SetDefaultMessages was not
// assigned.
const QString Unset = QStringLiteral("<unset>");

// Writes Language.dat beside the program: one header line, then the given lines, Windows-1252, CR LF.
void writeLanguageFile(const QStringList &lines) {
    QFile file(QDir(harness::programFolder()).filePath("Language.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        platform::toAnsi("Nr\tDeutsch\tDeutsch\tEnglish\tFran\u00E7ais\tItaliano\tEspa\u00F1ol\r\n").value());
    for (const QString &line : lines)
        file.write(platform::toAnsi(line + "\r\n").value());
}

// Fields are joined with tabs only. A row with fewer fields than languages simply ends early,
// which the fallback cases rely on.
QString row(const QStringList &fields) {
    return fields.join('\t');
}

} // namespace

// The comparison is order-sensitive: assigned is collected by ascending id, so it matches only if
// the added ids follow 859 in ascending order.
TEST(DefaultMessages, german_fillsExactlyTheBuiltInNumbersAndTheErrorCause) {
    LanguageText.fill(Unset);
    SetDefaultMessages(true);
    QList<int> assigned;
    for (int id = 0; id <= LanguageTextLast; ++id)
        if (LanguageText[id] != Unset)
            assigned.append(id);
    QList<int> expected;
    for (auto [first, last] :
         {std::pair{500, 524}, {550, 555}, {600, 663}, {750, 767}, {770, 770}, {780, 859}})
        for (int id = first; id <= last; ++id)
            expected.append(id);
    for (const DefaultMessage &added : AddedMessages)
        expected.append(added.id);
    EXPECT_EQ(assigned, expected);
    // The error-cause text is the same string as slot 770.
    EXPECT_EQ(ErrorCauseText, LanguageText[770]);
}

// Texts are compared character for character, so trailing blanks (816), doubled blanks (659) and
// CR LF breaks must match. 833 lies inside a built-in range but is empty, and 100 lies outside
// every range.
TEST(DefaultMessages, german_textsAreExactToTheLastBlank) {
    SetDefaultMessages(true);
    struct Case {
        int id;
        QString text;
    };
    const Case cases[] = {
        {500, "Eingegebene Factory IP-Adresse stimmen nicht !"},
        {550, "Sie haben einen in HEX eingebenen Befehl im ASCII Format ge\u00E4ndert.\r\n"
              "Alle HEX 00 Werte wurden in HEX 7C umgewandelt, diese k\u00F6nnen nicht in ASCII angezeigt "
              "werden.\r\nBitte \u00E4nderen Sie diese entsprechend.\r\nTIP: Geben Sie Hexwerte immer nach "
              "Asciiwerte ein"},
        {609, "QLV nicht gefunden !"},
        {633, "Die Bildschirmaufl\u00F6sung ist zu klein !\r\nMin. 1024 x 768\r\nAnwendung beenden ?"},
        {659, "Gruppenadressen \u00DCbersicht QLV  Datum"},
        {662, "&Weiter >"},
        {751, "Dateigr\u00F6sse stimmt nicht !"},
        {770, "M\u00F6gliche Fehlerursache:\r\n\r\n- Falschen Port oder Baudrate ausgew\u00E4hlt.\r\n"
              "- Com vom QLV nicht mit dem PC verbunden.\r\n- QLV ohne Stromversorgung.\r\n"
              "- Falsche oder schlechte Kabelverbindung (1:1/Nullmodem).\r\n"
              "- PC-COM Schnittstelle von einem anderen Programm ge\u00F6ffnet.\r\n"
              "- Automatische Suche abgebrochen durch Benutzer."},
        {816, "Alle IR-Befehl l\u00F6schen bzw. neu ? "},
        {833, ""},
        {840, "ZEBBus  IR-Steuerungsbefehl"},
        {859, "Beispiele sind hierf\u00FCr: Lautst\u00E4rke +/- , Helligkeit +/- , Kontrast +/- , usw."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageText[c.id], c.text) << c.id;
    EXPECT_EQ(LanguageText[100], "");
}

// With German not chosen, neither the table nor ErrorCauseText is touched.
TEST(DefaultMessages, notGerman_changesNothing) {
    LanguageText.fill(Unset);
    ErrorCauseText = Unset;
    SetDefaultMessages(false);
    EXPECT_EQ(LanguageText[609], Unset);
    EXPECT_EQ(ErrorCauseText, Unset);
}

// n counts fields from zero, and a field past the last, or a negative n, gives an empty string.
// Surrounding quotes are removed, but a tab inside quotes still splits: "Da\ttei" gives "Da" as
// field 1 and "tei" as field 2.
TEST(LanguageField, fieldsSplitAtTabsAndLoseTheirQuotes) {
    struct Case {
        QString line;
        int n;
        QString field;
    };
    const Case cases[] = {
        {"609\tx\tText", 2, "Text"},
        {"A\t\tB", 1, ""},
        {"A\t\tB", 2, "B"},
        {"A\tB", 2, ""},
        {"A\tB", -1, ""},
        {"no tab here", 0, ""},
        {"", 0, ""},
        {"1\t\"Datei\"", 1, "Datei"},
        {"1\t\"Da\ttei\"", 1, "Da"},
        {"1\t\"Da\ttei\"", 2, "tei"},
        {"\t", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetLanguageField(c.line, c.n), c.field) << c.line.toStdString() << " field " << c.n;
}

// Only the upper-case mark is replaced; the lower-case one stays as literal text.
TEST(LanguageField, crlfMarkBecomesALineBreakOnlyInCapitals) {
    struct Case {
        QString text;
        QString replaced;
    };
    const Case cases[] = {
        {"A[CRLF]B", "A\r\nB"},   {"[CRLF][CRLF]", "\r\n\r\n"},
        {"A[crlf]B", "A[crlf]B"}, {"A[crlf]B[CRLF]", "A[crlf]B\r\n"},
        {"plain", "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceCRLFMark(c.text), c.replaced);
}

// Language n reads field n + 1 (language 2 gives "File saved"). An empty, blank-only or absent
// field falls back to field 2, the first language: 601 in language 4, 603 in language 2, 602 in
// language 5. Numbers are trimmed, and a half rounds to even: 607.5 gives 608 and 609.5 gives 610.
// Lines that have no tab, no number or a non-numeric number are skipped. For a repeated number the
// later line wins (613), and an empty text stays empty (614).
TEST(LoadLanguage, fileLines_giveTheTextOfTheChosenColumnOrTheFirstLanguage) {
    writeLanguageFile({
        row({"601", "Datei gespeichert", "Datei gespeichert", "File saved", "Fichier", "", ""}),
        row({"602", "note", "Nur eins", "", "", "", ""}),
        row({"603", "note", "Erste", "   ", "  Dritte "}),
        row({"604", "note", "A[CRLF]B"}),
        row({"605", "note", "A[crlf]B"}),
        row({" 606 ", "note", "blanks around the number"}),
        row({"607.5", "note", "rounds half to even: 608"}),
        row({"609.5", "note", "rounds half to even: 610"}),
        row({"611", "note", "\"Datei\""}),
        row({"612", "note", "Gr\u00F6sse"}),
        row({"Heading", "note", "not a number"}),
        "a line without a tab",
        "",
        row({"", "note", "empty number"}),
        row({"613", "note", "first"}),
        row({"613", "note", "second"}),
        row({"614", "note", ""}),
    });
    struct Case {
        qint16 language;
        int id;
        QString text;
    };
    const Case cases[] = {
        {1, 601, "Datei gespeichert"},
        {2, 601, "File saved"},
        {3, 601, "Fichier"},
        {4, 601, "Datei gespeichert"},
        {3, 602, "Nur eins"},
        {5, 602, "Nur eins"},
        {2, 603, "Erste"},
        {3, 603, "  Dritte "},
        {1, 604, "A\r\nB"},
        {1, 605, "A[crlf]B"},
        {1, 606, "blanks around the number"},
        {1, 608, "rounds half to even: 608"},
        {1, 610, "rounds half to even: 610"},
        {1, 611, "Datei"},
        {1, 612, "Gr\u00F6sse"},
        {1, 613, "second"},
        {1, 614, ""},
        {1, 607, "Kanal konnte nicht gesetzt werden !"}, // no line gives it
        {1, 0, ""},
    };
    for (const Case &c : cases) {
        // Clearing first shows that 607, which no line gives, gets its built-in German back from
        // the load itself.
        LanguageText.fill({});
        LoadLanguage(c.language);
        EXPECT_EQ(LanguageID, c.language);
        EXPECT_EQ(LanguageText[c.id], c.text) << "language " << c.language << " text " << c.id;
    }
}

// The file is written without a real header, so its first line parses as text 609; it is still
// skipped, and 609 keeps its built-in text.
TEST(LoadLanguage, headerLineIsSkippedEvenWhenItLooksLikeAText) {
    QFile file(QDir(harness::programFolder()).filePath("Language.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("609\tx\tHeader\r\n610\tx\tBody\r\n");
    file.close();
    LoadLanguage(1);
    EXPECT_EQ(LanguageText[609], "QLV nicht gefunden !") << "no text line gives it";
    EXPECT_EQ(LanguageText[610], "Body");
}

// What the file gave before the bad line is taken; what it did not reach was not given (it is not a text
// the language leaves empty) and keeps the built-in German, so that no message comes blank.
TEST(LoadLanguage, numberOutOfRange_endsLoadingKeepsWhatCameBeforeAndTheBuiltInTextsOfTheRest) {
    // Each stopper is outside 0 to LanguageTextLast; the last one, with a fraction of .6, rounds
    // up to LanguageTextLast + 1. Loading stops at that line, so 610 after it is never taken.
    const QString last = QString::number(LanguageTextLast);
    for (const QString &stopper :
         QStringList{QString::number(LanguageTextLast + 1), "-1", "70000", last + QStringLiteral(".6")}) {
        writeLanguageFile({
            row({"609", "x", "before"}),
            row({"611", "x", ""}),
            row({stopper, "x", "stopper"}),
            row({"610", "x", "after"}),
        });
        LanguageText.fill({});
        LoadLanguage(2);
        EXPECT_EQ(LanguageID, 2);
        EXPECT_EQ(LanguageText[609], "before") << stopper.toStdString();
        EXPECT_EQ(LanguageText[611], "") << "left empty by the file: " << stopper.toStdString();
        EXPECT_EQ(LanguageText[610], "QLV gefunden !") << stopper.toStdString();
        EXPECT_EQ(LanguageText[636], "Wollen Sie wirklich beenden ?") << stopper.toStdString();
        // Missing means not given by the file: 611, left empty on purpose, is given, while 610 and
        // 100 are not.
        EXPECT_FALSE(LanguageTextMissing(609));
        EXPECT_FALSE(LanguageTextMissing(611));
        EXPECT_TRUE(LanguageTextMissing(610));
        EXPECT_TRUE(LanguageTextMissing(100)) << "a control text too";
        // The report names the file and the line as an editor counts them, the header being line 1.
        EXPECT_EQ(LanguageLoadProblem(),
                  QStringLiteral("Die Sprachdatei %1 wurde nur bis Zeile 4 gelesen: Die Textnummer „%2“ in "
                                 "dieser Zeile liegt nicht zwischen 0 und %3.\r\nDie Texte ab dieser Zeile "
                                 "erscheinen auf Deutsch.")
                      .arg(QDir(harness::programFolder()).filePath("Language.dat"), stopper, last))
            << stopper.toStdString();
    }
}

// A whole file gives every text it has a line for, empty ones included; a text it has no line for was not
// given and keeps the built-in German.
TEST(LoadLanguage, wholeFile_leavesEmptyWhatItLeavesEmptyAndKeepsTheBuiltInTextOfWhatItLacks) {
    // A file read to its end leaves no report.
    writeLanguageFile({row({"609", "x", "found not"}), row({"611", "x", ""})});
    LanguageText.fill({});
    LoadLanguage(2);
    EXPECT_EQ(LanguageText[609], "found not");
    EXPECT_EQ(LanguageText[611], "");
    EXPECT_EQ(LanguageText[610], "QLV gefunden !");
    EXPECT_EQ(LanguageLoadProblem(), QString());
    for (int id : {609, 611})
        EXPECT_FALSE(LanguageTextMissing(id)) << id;
    for (int id : {610, 100})
        EXPECT_TRUE(LanguageTextMissing(id)) << id;
}

// A copy of the file cut off in the middle of a line: that line may hold half a text, so it is not taken,
// and the report names the file and the line. A file that ends at a line end, or whose last line lacks only
// its line end, is read whole without a report.
TEST(LoadLanguage, fileCutOffInsideALine_takesTheLinesBeforeAndSaysWhereItEnds) {
    const QString path = QDir(harness::programFolder()).filePath("Language.dat");
    const QByteArray header = "Nr\tNote\tDeutsch\tEnglish\t\t\t\r\n";
    const QByteArray before = "609\t\tQLV nicht gefunden !\tQLV not found!\t\t\t\r\n";
    const QString cutReport =
        QStringLiteral("Die Sprachdatei %1 ist unvollst\u00E4ndig: Sie endet mitten in Zeile %2, diese Zeile "
                       "wurde nicht gelesen.\r\nDie Texte, die der Datei fehlen, erscheinen auf Deutsch.");
    struct Case {
        const char *situation;
        QByteArray content;
        QString text610; // after loading English
        QString report;  // with the file and the line filled in
    };
    const Case cases[] = {
        {"inside the English text", header + before + "610\t\tQLV gefunden !\tQLV fou", "QLV gefunden !",
         cutReport.arg(path, "3")},
        {"inside the trailing columns", header + before + "610\t\tQLV gefunden !\tQLV found!\t",
         "QLV gefunden !", cutReport.arg(path, "3")},
        {"after the number", header + before + "610\t", "QLV gefunden !", cutReport.arg(path, "3")},
        {"inside the number", header + before + "61", "QLV gefunden !", cutReport.arg(path, "3")},
        {"inside the header", "Nr\tNote\tDeu", "QLV gefunden !", cutReport.arg(path, "1")},
        {"at a line end", header + before, "QLV gefunden !", {}},
        {"between CR and LF",
         header + before + "610\t\tQLV gefunden !\tQLV found!\t\t\t\r",
         "QLV found!",
         {}},
        {"only the line end missing",
         header + before + "610\t\tQLV gefunden !\tQLV found!\t\t\t",
         "QLV found!",
         {}},
        {"empty", "", "QLV gefunden !", {}},
    };
    for (const Case &c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        LanguageText.fill({});
        LoadLanguage(2);
        EXPECT_EQ(LanguageID, 2) << c.situation;
        EXPECT_EQ(LanguageText[610], c.text610) << c.situation;
        // Cutting inside the header leaves out the 609 line, so 609 keeps its German text.
        const bool beforeTaken = c.content.contains(before);
        EXPECT_EQ(LanguageText[609], beforeTaken ? "QLV not found!" : "QLV nicht gefunden !") << c.situation;
        EXPECT_EQ(LanguageText[636], "Wollen Sie wirklich beenden ?") << c.situation;
        EXPECT_EQ(LanguageLoadProblem(), c.report) << c.situation;
    }
}

// The report is one of the file's own texts: a translation given before the bad line is used, one that
// the file did not reach falls back to the built-in text.
TEST(LoadLanguage, stopReport_isInTheLoadedLanguageWhenTheFileGaveItsText) {
    writeLanguageFile({
        row({"1153", "x", "Bad line %2 in %1 (%3, 0-%4)"}),
        row({"2000", "x", "stopper"}),
    });
    LanguageText.fill({});
    LoadLanguage(1);
    EXPECT_EQ(LanguageLoadProblem(), QStringLiteral("Bad line 3 in %1 (2000, 0-%2)")
                                         .arg(QDir(harness::programFolder()).filePath("Language.dat"))
                                         .arg(LanguageTextLast));

    // A later clean load clears the earlier report.
    writeLanguageFile({row({"609", "x", "fine"})});
    LoadLanguage(1);
    EXPECT_EQ(LanguageLoadProblem(), QString());
}

// Slot 770 is planted before each load. ErrorCauseText coming out equal to it shows that the call
// still copies that slot, while 609 stays empty because no file line is read.
TEST(LoadLanguage, languageOutsideOneToFive_meansGermanAndReadsNothing) {
    writeLanguageFile({row({"609", "x", "Language one"})});
    for (qint16 id : {0, 6, -1}) {
        LanguageText.fill({});
        LanguageText[770] = "causes";
        LoadLanguage(id);
        EXPECT_EQ(LanguageID, 0);
        EXPECT_EQ(LanguageText[609], "");
        EXPECT_EQ(ErrorCauseText, "causes");
    }
}

// A missing file falls back to German silently: no message box is shown.
TEST(LoadLanguage, missingFile_fallsBackToGermanWithoutAMessage) {
    LoadLanguage(2);
    EXPECT_EQ(LanguageID, 0);
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// Added ids must strictly ascend from AddedTextFirst, stay within the table and carry a non-empty
// text.
TEST(AddedMessages, numbersAscendAboveTheOriginalSetAndFitTheTable) {
    int previous = AddedTextFirst - 1;
    for (const DefaultMessage &added : AddedMessages) {
        EXPECT_GT(added.id, previous);
        EXPECT_LE(added.id, LanguageTextLast);
        EXPECT_FALSE(added.text.empty()) << added.id;
        previous = added.id;
    }
}
