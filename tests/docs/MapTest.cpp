// The map (docs/ARCHITECTURE.md) against the checkout: every file, folder, program, name, class and build
// list it gives. A failure names the line of the map that is no longer true and what the checkout holds
// instead; fix whichever of the two is wrong. How the map is read:
// - a path (src/..., `tests/`) or a file name (Events.h/.cpp) exists; a bare name in the Files column of a
//   "### src/x" section lies in src/x, one in a row that starts with a folder lies below that folder;
// - a name in backticks is used by the code, the build files or the scripts, not only by a comment; a
//   qualified one (`modRS232::SendReceive`) is declared in that scope;
// - a name written with its file ("`f` (File.cpp)", "(`f`, File.cpp)", "File.cpp `f`", "`f` in src/link",
//   "File.cpp (... `f` ...)" in a Files column, or a row of a table whose Files or Header column is its only
//   column of files) is declared there;
// - `Class : Base/Other` and "`Class` (a `Base`)" give a class its base class;
// - `<...>` stands for any name and is not looked up.

#include "docs/MapText.h"
#include "docs/SourceIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace maptest;

// Every check reads the one index that SourceIndex::get() returns.
const SourceIndex &checkout() {
    return SourceIndex::get();
}

const std::vector<Statement> &statements() {
    return MapText::get().statements();
}

std::string text(const QString &string) {
    return string.toStdString();
}

// An empty list prints as "nothing", so a failure message never ends in a blank.
std::string listed(const QStringList &items) {
    return items.isEmpty() ? std::string("nothing") : text(items.join(QStringLiteral(", ")));
}

// Any '<' marks a placeholder, as in `frm<X>`; such names are not looked up.
bool isPlaceholder(const QString &name) {
    return name.contains(QLatin1Char('<'));
}

// The folder a bare file name of a mention is looked for in: the folder its table row is about, the source
// folder of its section for a Files column, else the whole checkout.
QString folderFor(const Statement &statement, const Mention &mention) {
    // The row's folder applies only to cells after the first; the first cell names the folder
    // itself.
    const QString row = statement.rowFolder();
    if (!row.isEmpty() && mention.cell > 0)
        return row;
    // A bare name in a Files cell is looked up in its section's folder, so "Events.cpp" under "###
    // src/x" must lie in src/x.
    if (statement.isFilesCell(mention.cell))
        return statement.sectionFolder;
    return {};
}

// What a file, folder or unit of the map stands for in the checkout; empty when nothing.
QStringList placesOf(const Statement &statement, const Mention &mention) {
    // A Stem is looked up by its stem alone. Each path of a File mention takes the first of three
    // routes: a checkout path is matched as written, a relative path with a slash is joined to the
    // folder, and anything else is looked up by its last segment.
    const QString folder = folderFor(statement, mention);
    if (mention.kind == MentionKind::Stem)
        return checkout().withStem(mention.text, folder);
    QStringList places;
    for (const QString &path : mention.paths) {
        if (isCheckoutPath(path))
            places << checkout().matching(path);
        else if (path.contains(QLatin1Char('/')) && !folder.isEmpty())
            places << checkout().matching(folder + QLatin1Char('/') + path);
        else
            places << checkout().named(QDir::cleanPath(path).section(QLatin1Char('/'), -1), folder);
    }
    return places;
}

// Each path of a mention with what it stands for, so that a pair "X.h/.cpp" misses one at a time.
bool everyPathExists(const Statement &statement, const Mention &mention, QString &missing) {
    // Each path is checked as a mention of its own, so the failure names the first path that is
    // missing rather than the whole mention.
    for (const QString &path : mention.paths) {
        Mention one = mention;
        one.paths = {path};
        if (placesOf(statement, one).isEmpty()) {
            missing = path;
            return false;
        }
    }
    return true;
}

// The map's program name may be a wildcard pattern; only targets that are not libraries can
// satisfy it.
bool isProgram(const QString &pattern) {
    const QRegularExpression name(QRegularExpression::wildcardToRegularExpression(pattern));
    for (const auto &[targetName, target] : checkout().targets())
        if (!target.library && name.match(targetName).hasMatch())
            return true;
    return false;
}

// The pointers point into the statements held by MapText::get() and stay valid only while that
// object lives.
std::vector<const Mention *> mentionsOf(MentionKind kind) {
    std::vector<const Mention *> found;
    for (const Statement &statement : statements())
        for (const Mention &mention : statement.mentions)
            if (mention.kind == kind)
                found.push_back(&mention);
    return found;
}

// These are lower bounds: a reader that stopped recognising a form would find fewer mentions of
// that kind and fail here.
TEST(Map, isReadWhole) {
    // A map whose form the reader no longer follows would pass every check below with nothing to check.
    const struct {
        MentionKind kind;
        size_t least;
        const char *what;
    } kinds[] = {
        {MentionKind::File, 200, "files and folders"},
        {MentionKind::Stem, 10, "units in lists of files"},
        {MentionKind::Name, 300, "names"},
        {MentionKind::Binary, 5, "programs"},
        {MentionKind::Grep, 4, "grep commands"},
    };
    for (const auto &kind : kinds)
        EXPECT_GE(mentionsOf(kind.kind).size(), kind.least) << "the map's reader found too few " << kind.what;
    // Placements and base claims are counted over every statement, not per kind of mention.
    size_t placements = 0;
    size_t claims = 0;
    for (const Statement &statement : statements()) {
        placements += placementsIn(statement).size();
        claims += baseClaimsIn(statement).size();
    }
    EXPECT_GE(placements, 100u) << "the map's reader found too few names given with their files";
    EXPECT_GE(claims, 3u) << "the map's reader found too few classes given with their bases";
}

TEST(Map, everyFileFolderAndProgramItNamesExists) {
    for (const Statement &statement : statements()) {
        for (const Mention &mention : statement.mentions) {
            // The folder is computed here only to name it in the failure message.
            const QString folder = folderFor(statement, mention);
            const std::string inFolder = folder.isEmpty() ? std::string() : " in " + text(folder);
            QString missing;
            if (mention.kind == MentionKind::File && !everyPathExists(statement, mention, missing)) {
                ADD_FAILURE() << where(mention.line) << "names " << text(missing)
                              << ", but there is no such file or folder" << inFolder;
            } else if (mention.kind == MentionKind::Stem) {
                // A unit passes when files of its stem exist. When the map writes it as both
                // header and source (eachBoth), at least one .h and one .cpp must be among them; a
                // unit found only as X.h then fails.
                const QStringList files = placesOf(statement, mention);
                const bool header = std::any_of(files.begin(), files.end(), [](const QString &f) {
                    return f.endsWith(QLatin1String(".h"));
                });
                const bool source = std::any_of(files.begin(), files.end(), [](const QString &f) {
                    return f.endsWith(QLatin1String(".cpp"));
                });
                if (files.isEmpty() || (mention.eachBoth && !(header && source)))
                    ADD_FAILURE() << where(mention.line) << "lists the unit " << text(mention.text)
                                  << ", but "
                                  << (mention.eachBoth ? "not both of its .h and .cpp are"
                                                       : "no file of that name is")
                                  << inFolder << " (found: " << listed(files) << ")";
            } else if (mention.kind == MentionKind::Binary && !mention.names.isEmpty() &&
                       !isPlaceholder(mention.names.first()) && !isProgram(mention.names.first())) {
                ADD_FAILURE() << where(mention.line) << "names the program " << text(mention.names.first())
                              << ", which no CMakeLists.txt makes";
            }
        }
    }
}

// A name without qualifiers is known when the code, a string of it, the build files or the scripts use it,
// or a file or folder carries it; a qualified one needs a declaration in that scope.
bool isKnown(const QString &name) {
    // A qualified name must be declared in its scope: `modRS232::SendReceive` needs SendReceive
    // declared under modRS232.
    if (name.contains(QStringLiteral("::")))
        return checkout().declaredAnywhere(lastNameOf(name), qualifiersOf(name));
    // The map's table of layers calls a library by its name without "tolvex_".
    return checkout().knowsWord(name) || checkout().targets().count(QStringLiteral("tolvex_") + name) ||
           !checkout().named(name).isEmpty() || !checkout().withStem(name).isEmpty();
}

TEST(Map, everyNameItGivesIsInTheCode) {
    for (const Statement &statement : statements()) {
        for (const Mention &mention : statement.mentions) {
            // Every name of the mention is checked, not just the first.
            if (mention.kind == MentionKind::Name) {
                for (const QString &name : mention.names) {
                    EXPECT_TRUE(isKnown(name))
                        << where(mention.line) << "names " << text(name) << " (in `" << text(mention.text)
                        << "`), which "
                        << (name.contains(QStringLiteral("::"))
                                ? "nothing in src/, sim/, tests/ or bench/ declares in that scope"
                                : "no code, build file or script uses outside a comment");
                }
            } else if (mention.kind == MentionKind::TestCase) {
                // A test case is looked up by the last of its names, with no qualifiers.
                EXPECT_TRUE(checkout().declaredAnywhere(mention.names.last(), {}))
                    << where(mention.line) << "names the test " << text(mention.text)
                    << ", which no TEST in tests/ defines";
            }
        }
    }
}

// The files of the checkout that declare a name: where to point the map instead.
QStringList filesDeclaring(const QString &name) {
    // The empty folder makes this scan every file of the checkout; the result only suggests where
    // to point the map.
    QStringList files;
    for (const QString &file : checkout().filesBelow({}))
        if (checkout().declares(file, lastNameOf(name), qualifiersOf(name)))
            files << file;
    return files;
}

TEST(Map, everyNameGivenWithItsFileIsDeclaredThere) {
    for (const Statement &statement : statements()) {
        for (const Placement &placement : placementsIn(statement)) {
            // A folder given as a place stands for every file below it.
            QStringList files;
            for (const Mention *place : placement.places)
                for (const QString &found : placesOf(statement, *place))
                    files << (checkout().isFolder(found) ? checkout().filesBelow(found) : QStringList{found});
            // A place that resolves to nothing is reported by the existence test, so it is skipped
            // here rather than failed twice.
            if (files.isEmpty())
                continue; // a missing file fails on its own
            const QString &name = placement.name->names.first();
            // The name passes if any one of the places declares it in its scope.
            const bool declared = std::any_of(files.begin(), files.end(), [&](const QString &file) {
                return checkout().declares(file, lastNameOf(name), qualifiersOf(name));
            });
            QStringList places;
            for (const Mention *place : placement.places)
                places << place->text;
            EXPECT_TRUE(declared) << where(placement.name->line) << "gives " << text(name) << " with "
                                  << listed(places) << ", which neither declares nor defines it; declared in "
                                  << listed(filesDeclaring(name));
        }
    }
}

// A name is under a folder if it names a file, stem or declaration below it, or a target made in
// that folder or a subfolder.
bool isUnder(const QString &folder, const QString &name) {
    if (!checkout().named(name, folder).isEmpty() || !checkout().withStem(name, folder).isEmpty() ||
        checkout().declaredBelow(folder, name))
        return true;
    for (const auto &[targetName, target] : checkout().targets())
        if (targetName == name &&
            (target.folder == folder || target.folder.startsWith(folder + QLatin1Char('/'))))
            return true;
    return false;
}

TEST(Map, everyNameInTheRowOfAFolderIsInThatFolder) {
    for (const Statement &statement : statements()) {
        const QString folder = statement.rowFolder();
        if (folder.isEmpty())
            continue;
        for (const Mention &mention : statement.mentions) {
            // Only names count, and only in cells after the first, which holds the folder.
            if (mention.kind != MentionKind::Name || mention.cell < 1)
                continue;
            EXPECT_TRUE(isUnder(folder, mention.names.first()))
                << where(mention.line) << "lists " << text(mention.names.first()) << " under " << text(folder)
                << ", which holds no file, folder, target or declaration of that name";
        }
    }
}

// The cell is split on commas and trimmed, and a lone "—" means none: "core, link" gives {"core",
// "link"}, and "—" gives an empty set.
QSet<QString> namesIn(const QString &cell) {
    QSet<QString> names;
    for (const QString &name : cell.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (name.trimmed() != QStringLiteral("—"))
            names.insert(name.trimmed());
    return names;
}

// The set is sorted first so the same failure always prints in the same order.
std::string listed(const QSet<QString> &items) {
    QStringList sorted(items.begin(), items.end());
    sorted.sort();
    return listed(sorted);
}

// The Qt modules a target links, directly or through the libraries it links.
QSet<QString> qtModulesOf(const BuildTarget &target, bool throughLibraries) {
    // "Qt6::Widgets" gives "Widgets". With throughLibraries set, links to targets the checkout
    // makes are followed into their own links; other links are ignored.
    QSet<QString> modules;
    for (const QString &linked : target.linkedTargets) {
        if (linked.startsWith(QLatin1String("Qt6::")))
            modules.insert(linked.mid(5));
        else if (throughLibraries && checkout().targets().count(linked))
            modules.unite(qtModulesOf(checkout().targets().at(linked), true));
    }
    return modules;
}

// "tolvex_link" gives "link", the form the layers table uses.
QSet<QString> librariesLinkedBy(const BuildTarget &target) {
    QSet<QString> libraries;
    for (const QString &linked : target.linkedTargets)
        if (linked.startsWith(QLatin1String("tolvex_")))
            libraries.insert(linked.mid(7));
    return libraries;
}

// The files a row of the layers table gives a library: "src/commands (`IR*` except `IRWindow*`,
// `NumberRanges`)".
struct FilePatterns {
    // Wildcard patterns that are matched against file stems.
    QStringList included;
    QStringList excluded;
    bool complete = false; // nothing but the patterns: the library has no other files
};

// For "src/commands (`IR*` except `IRWindow*`, `NumberRanges`)", the text inside the parentheses
// splits on commas into two parts. In the first part `IR*` comes before "except" and is included,
// while `IRWindow*` comes after it and is excluded. `NumberRanges` is included. A cell with no
// parenthesis, or one not ending in ')', gives no patterns.
FilePatterns filePatternsIn(const QString &cell) {
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression connectives(QStringLiteral(R"([\s,]|\band\b|\bexcept\b)"));
    FilePatterns patterns;
    const qsizetype open = cell.indexOf(QLatin1Char('('));
    if (open < 0 || !cell.endsWith(QLatin1Char(')')))
        return patterns;
    // The length is chosen so that both the opening and the closing parenthesis are dropped.
    const QString inside = cell.mid(open + 1, cell.size() - open - 2);
    for (const QString &part : inside.split(QLatin1Char(','))) {
        // An "except" only excludes patterns that come after it within its own comma part.
        const qsizetype except = part.indexOf(QLatin1String("except"));
        for (auto it = quoted.globalMatch(part); it.hasNext();) {
            const auto match = it.next();
            (except >= 0 && match.capturedStart() > except ? patterns.excluded : patterns.included)
                << match.captured(1);
        }
    }
    // The list is complete when nothing but quoted patterns, commas, blanks, "and" and "except"
    // remains. Prose such as "among others" leaves text behind and switches off the check that no
    // other file is built into the library.
    patterns.complete =
        !patterns.included.isEmpty() && QString(inside).remove(quoted).remove(connectives).isEmpty();
    return patterns;
}

// The pattern must match the whole stem, because wildcardToRegularExpression anchors it.
bool matchesAny(const QString &stem, const QStringList &patterns) {
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString &pattern) {
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
            .match(stem)
            .hasMatch();
    });
}

// The first target whose sources hold the file; used only in the failure message.
QString libraryBuilding(const QString &file) {
    for (const auto &[name, target] : checkout().targets())
        if (target.sources.contains(file))
            return name;
    return QStringLiteral("no library");
}

void checkFilesOfLibrary(const Statement &row, const BuildTarget &target) {
    const QString &cell = row.cells[1];
    // The Files cell starts with the folder, followed by a blank, before its patterns.
    const QString folder = cell.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(folder, target.folder) << where(row.line) << "places " << text(target.name) << " in "
                                     << text(folder) << ", but " << text(target.folder)
                                     << "/CMakeLists.txt makes it";
    const FilePatterns patterns = filePatternsIn(cell);
    if (patterns.included.isEmpty())
        return;
    // Only .h and .cpp files lying directly in the folder are judged. For src/commands (one
    // slash), src/commands/X.cpp (two slashes) counts, but a file in a subfolder does not.
    for (const QString &file : checkout().filesBelow(folder)) {
        const QString stem = QFileInfo(file).baseName();
        const bool source = file.endsWith(QLatin1String(".h")) || file.endsWith(QLatin1String(".cpp"));
        if (!source || file.count(QLatin1Char('/')) != folder.count(QLatin1Char('/')) + 1)
            continue;
        const bool counted = matchesAny(stem, patterns.included) && !matchesAny(stem, patterns.excluded);
        if (counted) {
            EXPECT_TRUE(target.sources.contains(file))
                << where(row.line) << "counts " << text(file) << " among the files of " << text(target.name)
                << ", but CMake builds it into " << text(libraryBuilding(file));
        } else if (patterns.complete) {
            EXPECT_FALSE(target.sources.contains(file))
                << where(row.line) << "lists the files of " << text(target.name) << ", but not " << text(file)
                << ", which CMake builds into it";
        }
    }
}

// Only table rows under a "Library" heading with at least four cells are checked. The cells hold
// the library, its files, the libraries it uses and its Qt modules, in that order.
TEST(Map, everyLibraryRowMatchesTheBuild) {
    QSet<QString> rows;
    for (const Statement &row : statements()) {
        if (row.kind != Statement::Kind::TableRow || row.headings.value(0) != QStringLiteral("Library") ||
            row.cells.size() < 4 || row.mentions.empty())
            continue;
        const QString name = row.mentions.front().names.value(0);
        rows.insert(name);
        const auto found = checkout().targets().find(name);
        if (found == checkout().targets().end()) {
            ADD_FAILURE() << where(row.line) << "names the library " << text(name)
                          << ", which no CMakeLists.txt makes";
            continue;
        }
        const BuildTarget &target = found->second;
        checkFilesOfLibrary(row, target);
        const QSet<QString> uses = namesIn(row.cells[2]);
        EXPECT_EQ(uses, librariesLinkedBy(target))
            << where(row.line) << "says " << text(name) << " uses " << listed(uses)
            << ", but its link line has " << listed(librariesLinkedBy(target));
        const QSet<QString> qt = namesIn(row.cells[3]);
        const QSet<QString> direct = qtModulesOf(target, false);
        const QSet<QString> reachable = qtModulesOf(target, true);
        // The listed Qt modules must include every module the target links itself and no module it
        // cannot reach. With direct {Core} and reachable {Core, Network}, "Core" and "Core,
        // Network" pass, but "Network" alone fails.
        EXPECT_TRUE(qt.contains(direct) && reachable.contains(qt))
            << where(row.line) << "says " << text(name) << " uses Qt " << listed(qt) << ", but it links "
            << listed(direct) << " itself and " << listed(reachable) << " with its libraries";
    }
    // The reverse check: every library under src/ must have its own row.
    for (const auto &[name, target] : checkout().targets()) {
        if (target.library && target.folder.startsWith(QLatin1String("src/"))) {
            EXPECT_TRUE(rows.contains(name)) << "docs/ARCHITECTURE.md: the table of layers has no row for "
                                             << text(name) << " (" << text(target.folder) << ")";
        }
    }
}

TEST(Map, everySourceFileHasItsPlaceInItsFoldersSection) {
    std::map<QString, int> sections;
    std::map<QString, QSet<QString>> placed;
    for (const Statement &statement : statements()) {
        if (statement.sectionFolder.isEmpty())
            continue;
        // A folder's section is remembered at its first heading, which is the line a failure
        // points to.
        if (statement.kind == Statement::Kind::Heading && !sections.count(statement.sectionFolder))
            sections[statement.sectionFolder] = statement.line;
        // Every file that any File or Stem mention of the section resolves to counts as placed
        // there.
        for (const Mention &mention : statement.mentions)
            if (mention.kind == MentionKind::File || mention.kind == MentionKind::Stem)
                for (const QString &place : placesOf(statement, mention))
                    placed[statement.sectionFolder].insert(place);
    }
    for (const QString &folder : checkout().matching(QStringLiteral("src/*"))) {
        if (!checkout().isFolder(folder))
            continue;
        if (!sections.count(folder)) {
            ADD_FAILURE() << "docs/ARCHITECTURE.md: no section \"### " << text(folder)
                          << "\" under Folders and units";
            continue;
        }
        for (const QString &file : checkout().filesBelow(folder)) {
            // Headers, sources and .qrc files must each be named; other files may go unmentioned.
            static const QRegularExpression source(QStringLiteral(R"(\.(h|cpp|qrc)$)"));
            if (source.match(file).hasMatch()) {
                EXPECT_TRUE(placed[folder].contains(file))
                    << where(sections[folder]) << "the section of " << text(folder) << " does not name "
                    << text(QFileInfo(file).fileName()) << "; give it a place in the row of its unit";
            }
        }
    }
}

TEST(Map, everyTestBinaryIsNamedAsTheMapSays) {
    // A form is any backticked text that contains "<folder>".
    static const QRegularExpression form(QStringLiteral("`([^`]*<folder>[^`]*)`"));
    const auto rule = std::find_if(statements().begin(), statements().end(), [](const Statement &statement) {
        return statement.text.simplified().contains(QStringLiteral("A test binary is named"));
    });
    ASSERT_NE(rule, statements().end()) << "docs/ARCHITECTURE.md no longer says how a test binary is named";
    QStringList forms;
    for (auto it = form.globalMatch(rule->text); it.hasNext();)
        forms << it.next().captured(1);
    ASSERT_FALSE(forms.isEmpty()) << where(rule->line) << "gives no form `<folder>_..._tests` for the names";
    for (const auto &[name, target] : checkout().targets()) {
        if (!target.testBinary || !target.folder.startsWith(QLatin1String("tests/")))
            continue;
        // The second path segment: tests/docs/... gives "docs".
        const QString folder = target.folder.section(QLatin1Char('/'), 1, 1);
        const bool named = std::any_of(forms.begin(), forms.end(), [&](const QString &written) {
            // After escaping, "<folder>" becomes the target's folder and any other "<word>"
            // becomes [a-z0-9_]+. For folder docs, "<folder>_<topic>_tests" becomes the anchored
            // pattern docs_[a-z0-9_]+_tests.
            QString pattern = QRegularExpression::escape(written);
            pattern.replace(QRegularExpression::escape(QStringLiteral("<folder>")), folder);
            pattern.replace(QRegularExpression(QStringLiteral(R"(\\<[a-z]+\\>)")),
                            QStringLiteral("[a-z0-9_]+"));
            return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(name).hasMatch();
        });
        EXPECT_TRUE(named) << where(rule->line) << "says a test binary is named " << listed(forms) << ", but "
                           << text(target.folder) << "/CMakeLists.txt makes " << text(name);
    }
}

TEST(Map, everyClassHasTheBaseTheMapGivesIt) {
    std::vector<BaseClaim> claims;
    // The classes that have a claim of their own, so that a placeholder claim leaves them out.
    QSet<QString> subjects;
    for (const Statement &statement : statements())
        for (const BaseClaim &claim : baseClaimsIn(statement)) {
            claims.push_back(claim);
            subjects.insert(lastNameOf(claim.className));
        }
    for (const BaseClaim &claim : claims) {
        QStringList classes;
        if (isPlaceholder(claim.className)) {
            // `frm<X> : QDialog` speaks of every such class that the map gives no base of its own.
            QString pattern = QRegularExpression::escape(lastNameOf(claim.className));
            pattern.replace(QRegularExpression(QStringLiteral(R"(\\<[A-Za-z]+\\>)")),
                            QStringLiteral(R"(\w+)"));
            const QRegularExpression name(QRegularExpression::anchoredPattern(pattern));
            for (const QString &candidate : checkout().classNames())
                if (name.match(candidate).hasMatch() && !subjects.contains(candidate))
                    classes << candidate;
        } else if (checkout().isClass(lastNameOf(claim.className))) {
            classes << lastNameOf(claim.className);
        } else {
            ADD_FAILURE() << where(claim.line) << "gives " << text(claim.className)
                          << " a base, but no class of"
                          << " that name is defined";
        }
        for (const QString &name : std::as_const(classes)) {
            // Any one of the claimed bases among the ancestors is enough, so `Class : Base/Other`
            // passes with either.
            const QSet<QString> ancestors = checkout().ancestors(name);
            const bool derives = std::any_of(claim.bases.begin(), claim.bases.end(),
                                             [&](const QString &base) { return ancestors.contains(base); });
            EXPECT_TRUE(derives) << where(claim.line) << "makes " << text(name) << " a "
                                 << text(claim.bases.join(QLatin1Char('/'))) << ", but it derives from "
                                 << listed(ancestors);
        }
    }
}

// A grep command as the map writes it: its patterns, its folders and whether it ignores case.
struct Search {
    QStringList patterns;
    QStringList folders;
    bool ignoringCase = false;
};

// Words are split on blanks, and double-quoted text stays one word. The first word, the command
// itself, is skipped. "-e" takes the next word as a pattern, and any other option containing 'i'
// sets ignoringCase. Without "-e" the first operand is the pattern and the rest are folders: grep
// -rn "LinkBusyGuard" src/link gives the pattern LinkBusyGuard in src/link.
Search searchOf(const QString &command) {
    static const QRegularExpression word(QStringLiteral(R"re("([^"]*)"|(\S+))re"));
    QStringList words;
    for (auto it = word.globalMatch(command); it.hasNext();) {
        const auto match = it.next();
        words << (match.hasCaptured(1) ? match.captured(1) : match.captured(2));
    }
    Search search;
    QStringList operands;
    for (qsizetype at = 1; at < words.size(); ++at) {
        if (words[at] == QLatin1String("-e") && at + 1 < words.size())
            search.patterns << words[++at];
        else if (words[at].startsWith(QLatin1Char('-')))
            search.ignoringCase = search.ignoringCase || words[at].contains(QLatin1Char('i'));
        else
            operands << words[at];
    }
    if (search.patterns.isEmpty() && !operands.isEmpty())
        search.patterns << operands.takeFirst();
    search.folders = operands;
    return search;
}

// "qlv-sim answers every request the program sends": every request the map's table of requests names (in
// double quotes in its first column) begins with a request word of the simulator's table.
TEST(Map, everyRequestItListsHasAFamilyInTheSimulator) {
    QStringList words;
    // Request words are the capital-letter strings that open the simulator's table entries
    // pointing at Controller members.
    const QRegularExpression family(QStringLiteral(R"re(\{"([A-Z]+)", &Controller::)re"));
    for (const auto &match : family.globalMatch(readFile(QStringLiteral("sim/qlv/Controller.cpp"))))
        words << match.captured(1);
    ASSERT_FALSE(words.isEmpty()) << "the simulator's table of request words";
    // A request is quoted text that starts with a capital letter.
    const QRegularExpression quoted(QStringLiteral(R"re("([A-Z][A-Za-z0-9?]*)")re"));
    int requests = 0;
    for (const Statement &statement : statements()) {
        if (statement.kind != Statement::Kind::TableRow || statement.cells.isEmpty() ||
            statement.headings.value(0) != QLatin1String("Request family"))
            continue;
        for (const auto &match : quoted.globalMatch(statement.cells.first())) {
            ++requests;
            const QString request = match.captured(1);
            // A request passes when it begins with any family word, so "ABC1?" is answered by a
            // family "ABC".
            EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                    [&](const QString &word) { return request.startsWith(word); }))
                << where(statement.line) << "names the request \"" << text(request)
                << "\", which no family of sim/qlv/Controller.cpp answers (" << listed(words) << ")";
        }
    }
    // A low count means the table was not read, not that its requests were all correct.
    EXPECT_GT(requests, 40) << "the table of requests was found";
}

// The recipe for a message says how many numbers are left before the text table must grow: the numbers of
// 1000 to the table's last that AddedMessages.cpp does not take.
TEST(Map, theFreeMessageNumbersItCountsAreFree) {
    const QRegularExpression last(QStringLiteral(R"re(LanguageTextLast = (\d+);)re"));
    const QRegularExpressionMatch lastMatch = last.match(readFile(QStringLiteral("src/text/LanguageText.h")));
    ASSERT_TRUE(lastMatch.hasMatch()) << "modLanguage::LanguageTextLast in src/text/LanguageText.h";
    const int lastNumber = lastMatch.captured(1).toInt();
    QSet<int> taken;
    // Only lines that open with "{number, " count as entries.
    const QRegularExpression entry(QStringLiteral(R"re(^\s*\{(\d+), )re"),
                                   QRegularExpression::MultilineOption);
    for (const auto &match : entry.globalMatch(readFile(QStringLiteral("src/text/AddedMessages.cpp"))))
        if (const int number = match.captured(1).toInt(); number >= 1000 && number <= lastNumber)
            taken.insert(number);
    // The free count is the size of the range from 1000 to the last number, minus the numbers
    // taken in it. With a last of 1099 and 30 taken, 100 − 30 = 70 are free.
    const int free = lastNumber - 1000 + 1 - int(taken.size());

    // Each blank in the sentence becomes \s+, so the claim is still found when the map wraps it
    // across lines.
    const QRegularExpression claim(
        QStringLiteral(R"re((\d+) numbers of 1000 to `modLanguage::LanguageTextLast` )re"
                       R"re(\((\d+)\) are still free)re")
            .replace(QLatin1Char(' '), QLatin1String("\\s+")));
    int claims = 0;
    for (const Statement &statement : statements()) {
        for (const auto &match : claim.globalMatch(statement.text)) {
            ++claims;
            EXPECT_EQ(match.captured(2).toInt(), lastNumber)
                << where(statement.line) << "the table's last number";
            EXPECT_EQ(match.captured(1).toInt(), free)
                << where(statement.line) << "counts the free message numbers; AddedMessages.cpp leaves "
                << free;
        }
    }
    // Exactly one sentence may make the claim, so a second, stale copy fails as well.
    EXPECT_EQ(claims, 1) << "the recipe for a message says how many numbers are free";
}

TEST(Map, everySearchItSuggestsFindsSomething) {
    for (const Mention *mention : mentionsOf(MentionKind::Grep)) {
        const Search search = searchOf(mention->text);
        const Qt::CaseSensitivity sensitivity = search.ignoringCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (const QString &pattern : search.patterns) {
            // The pattern is searched as plain text, not as a regular expression. A command with
            // no folder finds nothing and fails.
            bool found = false;
            for (const QString &folder : search.folders)
                for (const QString &file : checkout().filesBelow(folder))
                    found = found || readFile(file).contains(pattern, sensitivity);
            EXPECT_TRUE(found) << where(mention->line) << "suggests `" << text(mention->text) << "`, but "
                               << text(pattern) << " is nowhere in " << listed(search.folders);
        }
    }
}

} // namespace
