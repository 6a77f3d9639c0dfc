// The map promises that grepping a rule's name finds the places it lists: every file named under a rule
// carries the rule's name in a comment where it applies it, and every function named there is in its file.

#include "docs/SourceIndex.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using maptest::readFile;
using maptest::sourceDir;

// One place a rule lists: "Name.cpp", or "Name.h/.cpp" (both files), and the functions named after it.
struct Place {
    QStringList files;
    QStringList functions;
};

struct Rule {
    int number = 0;
    QString name;
    std::vector<Place> places;
};

// The numbered rules of the map's "Rules for faults and bad input": "N. **Name.** text *places*".
std::vector<Rule> rulesOfTheMap() {
    const QString map = readFile(QStringLiteral("docs/ARCHITECTURE.md"));
    const qsizetype start = map.indexOf(QStringLiteral("## Rules for faults and bad input"));
    if (start < 0)
        return {};
    const qsizetype end = map.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = map.mid(start, end < 0 ? -1 : end - start);

    static const QRegularExpression item(
        QStringLiteral(R"(\n(\d+)\. \*\*(.+?)\.\*\*([\s\S]*?)(?=\n\d+\. |$))"));
    static const QRegularExpression placesBlock(QStringLiteral(R"(\n\s*\*([^*]+)\*\s*$)"));
    static const QRegularExpression file(QStringLiteral(R"(\b([A-Za-z_]\w*)\.(h/\.cpp|cpp|h)\b)"));
    static const QRegularExpression function(QStringLiteral(R"(`(\w+)`)"));
    std::vector<Rule> rules;
    for (auto it = item.globalMatch(section); it.hasNext();) {
        const auto match = it.next();
        Rule rule{match.captured(1).toInt(), match.captured(2), {}};
        const QString listed = placesBlock.match(match.captured(3)).captured(1);
        std::vector<QRegularExpressionMatch> files;
        for (auto f = file.globalMatch(listed); f.hasNext();)
            files.push_back(f.next());
        for (size_t i = 0; i < files.size(); ++i) {
            const QString stem = files[i].captured(1);
            Place place;
            if (files[i].captured(2) == QStringLiteral("h/.cpp"))
                place.files << stem + QStringLiteral(".h") << stem + QStringLiteral(".cpp");
            else
                place.files << files[i].captured(0);
            // The functions stand between this file and the next.
            const qsizetype from = files[i].capturedEnd();
            const qsizetype to = i + 1 < files.size() ? files[i + 1].capturedStart() : listed.size();
            for (auto f = function.globalMatch(listed.mid(from, to - from)); f.hasNext();)
                place.functions << f.next().captured(1);
            rule.places.push_back(place);
        }
        rules.push_back(rule);
    }
    return rules;
}

// Every source file of the program by its name; the map names files without their folder.
std::map<QString, QStringList> programFilesByName() {
    std::map<QString, QStringList> files;
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QFileInfo(path).fileName()] << path;
    }
    return files;
}

// The source of a listed file; a failure names the rule when the map names no single file of the program.
QString listedSource(const std::map<QString, QStringList> &files, const Rule &rule, const QString &fileName) {
    const auto found = files.find(fileName);
    if (found == files.end() || found->second.size() != 1) {
        ADD_FAILURE() << "rule \"" << rule.name.toStdString() << "\" lists " << fileName.toStdString()
                      << ", which is " << (found == files.end() ? "no file" : "more than one file")
                      << " under src/";
        return {};
    }
    return readFile(found->second.front());
}

// The source in lower case with its line breaks and the comment marks that start a line folded into one
// blank, so that a rule's name broken over two comment lines is still found.
QString foldedLines(const QString &source) {
    static const QRegularExpression lineBreak(QStringLiteral(R"(\s*\n\s*(//+|\*)?\s*)"));
    return QString(source).replace(lineBreak, QStringLiteral(" ")).toLower();
}

TEST(MapRules, theMapListsItsRulesInOrderWithTheirPlaces) {
    const auto rules = rulesOfTheMap();
    // A rule whose heading lost its form would run into the one before it and lend it its places.
    ASSERT_GE(rules.size(), 15u);
    for (size_t i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(rules[i].number, int(i + 1)) << rules[i].name.toStdString();
        EXPECT_FALSE(rules[i].places.empty()) << rules[i].name.toStdString();
    }
}

TEST(MapRules, everyPlaceARuleListsCarriesTheRulesName) {
    const auto files = programFilesByName();
    for (const Rule &rule : rulesOfTheMap()) {
        const QString name = rule.name.toLower();
        for (const Place &place : rule.places) {
            for (const QString &fileName : place.files) {
                const QString source = listedSource(files, rule, fileName);
                EXPECT_TRUE(source.isEmpty() || foldedLines(source).contains(name))
                    << fileName.toStdString() << " does not name the rule \"" << rule.name.toStdString()
                    << "\"";
            }
        }
    }
}

TEST(MapRules, everyFunctionARuleListsIsInItsFile) {
    const auto files = programFilesByName();
    for (const Rule &rule : rulesOfTheMap()) {
        for (const Place &place : rule.places) {
            QString source;
            for (const QString &fileName : place.files)
                source += listedSource(files, rule, fileName);
            for (const QString &function : place.functions) {
                const QRegularExpression word(QStringLiteral(R"(\b%1\b)").arg(function));
                EXPECT_TRUE(source.contains(word))
                    << "rule \"" << rule.name.toStdString() << "\" names " << function.toStdString() << " in "
                    << place.files.join(QStringLiteral(", ")).toStdString() << ", which does not hold it";
            }
        }
    }
}

} // namespace
