/*
 * Compares the shipped Language.dat with the texts built into the program. readShippedFile reads
 * the header and maps each line whose first field is a number to that number. loadShipped copies
 * the file beside the program and loads one column into LanguageText through LoadLanguage. The
 * tests check the header's language names, that the file has exactly the numbers of builtInTexts
 * except those taken from the settings, that the German column loads the built-in texts, and that
 * the English column translates each one while keeping its placeholders and line breaks. The
 * MessageIds tests check each id of msg::All and that msg::All agrees with the definitions in the
 * header.
 */
#include "BuiltInTexts.h"

#include "harness/GermanWords.h"
#include "harness/Harness.h"
#include "harness/PrintQt.h"
#include "text/AnsiLines.h"
#include "text/FormTexts.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

using modLanguage::GetLanguageField;
using modLanguage::LanguageText;

namespace {

// The language numbers that LoadLanguage takes. A language's field sits at index language + 1 of a
// line, so German is field 2 and English field 3.
constexpr int German = 1;
constexpr int English = 2;

// These are the numbers whose texts come from maker data or secret settings instead of from
// Language.dat.
QSet<int> settingTextIds() {
    QSet<int> ids;
    for (const modLanguage::FormTextEntry &entry : modLanguage::FormTextTable())
        if (entry.fromSettings != modLanguage::SettingText::None)
            ids << entry.id;
    return ids;
}

QString shippedPath() {
    return QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat"));
}

// The header line and the text lines of the shipped file by number.
struct ShippedFile {
    QString header;
    std::map<int, QString> lines;
};

// A failed open is reported through EXPECT, because ASSERT cannot end a function that returns a
// value, and the reading goes on. Lines whose first field is not a number are skipped. If a number
// repeats, the last line with it is kept.
ShippedFile readShippedFile() {
    ShippedFile shipped;
    QFile file(shippedPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << shippedPath().toStdString();
    shipped.header = modLanguage::readAnsiLine(file);
    while (!file.atEnd()) {
        const QString line = modLanguage::readAnsiLine(file);
        bool isNumber = false;
        const int id = GetLanguageField(line, 0).toInt(&isNumber);
        if (isNumber)
            shipped.lines[id] = line;
    }
    return shipped;
}

// Loads one column of the shipped file the way the program does, from beside the program.
void loadShipped(qint16 language) {
    // QFile::copy does not overwrite, so the assertion needs the program folder to have no
    // Language.dat yet. LanguageText is cleared first so that texts left by an earlier load cannot
    // pass the checks.
    const QString besideTheProgram = QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"));
    ASSERT_TRUE(QFile::copy(shippedPath(), besideTheProgram));
    LanguageText.fill(QString());
    modLanguage::LoadLanguage(language);
    ASSERT_EQ(modLanguage::LanguageID, language);
}

// The line a translator adds for a number that has none yet.
QString lineToAdd(int id, const QString &german) {
    // The fields are separated by tabs: the number, an empty field, the German text in field 2, an
    // <English> marker in field 3, then three empty fields. Line breaks become [CRLF] so that the
    // text stays on one line. For id 9 this gives "9\t\tNoch nicht verfügbar !\t<English>\t\t\t".
    return QStringLiteral("%1\t\t%2\t<English>\t\t\t").arg(id).arg(QString(german).replace("\r\n", "[CRLF]"));
}

QStringList placeholdersIn(const QString &text) {
    // The pattern matches % and a single digit, such as %1; a %10 would count as %1.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    found.sort();
    found.removeDuplicates(); // English may name a value once where German names it twice
    return found;
}

} // namespace

TEST(ShippedLanguageFile, headerNamesGermanAndEnglishAndLeavesTheOtherColumnsUnnamed) {
    const QString header = readShippedFile().header;
    const QStringList expected = {"Deutsch", "English", "", "", ""};
    // Fields 2 to 6 of the header name languages 1 to 5.
    for (int language = 1; language <= 5; ++language)
        EXPECT_EQ(GetLanguageField(header, language + 1), expected[language - 1]) << language;
}

TEST(ShippedLanguageFile, hasOneLineForEachTextNumberTheProgramShowsAndNoOther) {
    const ShippedFile shipped = readShippedFile();
    const std::map<int, QString> texts = builtInTexts();
    for (const auto &[id, german] : texts)
        EXPECT_TRUE(shipped.lines.count(id)) << "add to resources/data/Language.dat (Windows-1252, CR LF):\n"
                                             << lineToAdd(id, german).toStdString();
    const QSet<int> fromSettings = settingTextIds();
    // Each number in the file must belong to a built-in text, and none may be one whose text is
    // read from the settings.
    for (const auto &[id, line] : shipped.lines) {
        EXPECT_TRUE(texts.count(id)) << "no text of the program has the number " << id;
        EXPECT_FALSE(fromSettings.contains(id)) << id << ": maker data and passwords stay in the settings";
    }
}

TEST(ShippedLanguageFile, germanColumnLoadsExactlyTheBuiltInTexts) {
    loadShipped(German);
    for (const auto &[id, german] : builtInTexts())
        EXPECT_EQ(LanguageText[id], german) << id;
}

TEST(ShippedLanguageFile, englishColumnTranslatesEveryTextAndKeepsItsPlaceholders) {
    loadShipped(English);
    for (const auto &[id, german] : builtInTexts()) {
        const QString &english = LanguageText[id];
        // A text is empty in English exactly when it is empty in German. It may contain no word
        // that harness::germanWordsIn flags. It must have the same set of placeholders. It must
        // have line breaks in both languages or in neither; the number of breaks is not compared.
        EXPECT_EQ(english.isEmpty(), german.isEmpty()) << id << " " << german.toStdString();
        EXPECT_EQ(harness::germanWordsIn(english), QStringList()) << id << " " << english.toStdString();
        EXPECT_EQ(placeholdersIn(english), placeholdersIn(german)) << id;
        EXPECT_EQ(english.count("\r\n") > 0, german.count("\r\n") > 0) << id << ": line breaks";
    }
}

// A name whose number has no text shows the user an empty box or caption.
TEST(MessageIds, everyNameHasABuiltInGermanTextAndAnEnglishOneInTheShippedFile) {
    const std::map<int, QString> german = builtInTexts();
    const ShippedFile shipped = readShippedFile();
    for (const int id : msg::All) {
        const auto text = german.find(id);
        // These are ASSERTs so that the found entries are never dereferenced at end(). The English
        // field, index English + 1, is trimmed, so a field holding only blanks counts as empty.
        ASSERT_NE(text, german.end()) << id << ": no built-in text has this number";
        EXPECT_FALSE(text->second.isEmpty()) << id << ": the built-in German is empty";
        const auto line = shipped.lines.find(id);
        ASSERT_NE(line, shipped.lines.end()) << id << ": Language.dat has no line for it";
        EXPECT_FALSE(GetLanguageField(line->second, English + 1).trimmed().isEmpty())
            << id << ": the English column is empty";
    }
}

// The check above sees only the names in msg::All; a name left out of it would go unchecked.
TEST(MessageIds, allListsEveryNameOfTheHeaderInNumberOrderWithOneNamePerNumber) {
    QFile header(QStringLiteral(TOLVEX_SOURCE_DIR "/src/text/MessageIds.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly | QIODevice::Text)) << header.fileName().toStdString();
    // With MultilineOption, ^ matches at the start of each line of the header. Only definitions
    // written exactly as "inline constexpr int NAME = NUMBER;" are seen.
    static const QRegularExpression definition(QStringLiteral("^inline constexpr int (\\w+) = (\\d+);"),
                                               QRegularExpression::MultilineOption);
    const std::vector<int> listed(std::begin(msg::All), std::end(msg::All));
    std::vector<int> defined;
    for (auto match = definition.globalMatch(QString::fromUtf8(header.readAll())); match.hasNext();) {
        const QRegularExpressionMatch name = match.next();
        defined.push_back(name.captured(2).toInt());
        EXPECT_NE(std::find(listed.begin(), listed.end(), defined.back()), listed.end())
            << name.captured(1).toStdString() << " is missing from msg::All";
    }
    EXPECT_EQ(listed, defined) << "msg::All lists the names in the order of the header";
    // adjacent_find with greater_equal finds the first neighbouring pair where the left number is
    // not smaller than the right one. Finding none means the numbers are strictly ascending.
    EXPECT_TRUE(std::adjacent_find(defined.begin(), defined.end(), std::greater_equal<int>()) ==
                defined.end())
        << "the numbers are not strictly ascending";
}
