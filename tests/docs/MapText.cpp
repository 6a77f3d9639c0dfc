/*
 * Parses the Markdown architecture document into statements (paragraphs, single code lines, table
 * rows and headings) and finds in each one the mentions of files, programs, names, unit stems,
 * grep commands, base claims and test cases. The constructor walks the lines once, tracking the
 * current section folder and table headings, and passes each finished statement to findMentions,
 * which sorts its mentions by offset and tags each with a line and table cell. placementsIn and
 * baseClaimsIn then read that ordered list, using adjacency and the text between neighbours to
 * decide which names lie in which files and which classes claim which bases. Placements point into
 * a statement's mentions, so they are valid only while that statement is alive and unchanged.
 */
#include "docs/MapText.h"

#include "docs/SourceIndex.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace maptest {

// Every part before the last, so "a::b::c" gives ["a", "b"]; an unqualified or empty name gives an
// empty list, because removeLast drops its only part.
QStringList qualifiersOf(const QString &qualifiedName) {
    QStringList parts = qualifiedName.split(QStringLiteral("::"));
    parts.removeLast();
    return parts;
}

// The part after the last "::", so "a::b::c" gives "c"; a name without "::" comes back whole.
QString lastNameOf(const QString &qualifiedName) {
    return qualifiedName.section(QStringLiteral("::"), -1);
}

int Statement::lineAt(qsizetype offset) const {
    return line + int(text.left(offset).count(QLatin1Char('\n')));
}

// The last cell starting at or before the offset, which works because cellStarts is filled left to
// right. It returns -1 before the first cell and for every statement that is not a table row.
int Statement::cellAt(qsizetype offset) const {
    int cell = -1;
    for (size_t i = 0; i < cellStarts.size() && cellStarts[i] <= offset; ++i)
        cell = int(i);
    return cell;
}

// The first cell names a folder when, with backticks, spaces and one trailing slash removed, the
// source index knows it: "`src/link/`" gives "src/link".
QString Statement::rowFolder() const {
    if (kind != Kind::TableRow || cells.isEmpty())
        return {};
    QString first = cells.first();
    first.remove(QLatin1Char('`'));
    const QString folder = first.trimmed().chopped(first.trimmed().endsWith(QLatin1Char('/')) ? 1 : 0);
    return SourceIndex::get().isFolder(folder) ? folder : QString();
}

// Rows only have headings inside a table, so paragraphs, code and cell -1 always give false.
bool Statement::isFilesCell(int cell) const {
    return cell >= 0 && cell < headings.size() &&
           (headings[cell] == QLatin1String("Files") || headings[cell] == QLatin1String("Header"));
}

namespace {

// The top-level folders of the checkout, shared by the plain path pattern and isCheckoutPath.
const QString &pathRoots() {
    static const QString roots = QStringLiteral(R"((?:\.ci|src|sim|tests|bench|scripts|resources|docs))");
    return roots;
}

// ".h/.cpp" is listed first, so "X.h/.cpp" matches whole and is not cut short at ".h".
const QString &fileExtensions() {
    static const QString extensions =
        QStringLiteral(R"((?:\.h/\.cpp|\.(?:h|cpp|md|txt|qrc|dat|qld|desktop|sh|json)))");
    return extensions;
}

// "X.h/.cpp" stands for both files.
QStringList pathsOf(const QString &written) {
    // chopped(6) removes "h/.cpp" and keeps the dot: "src/a/B.h/.cpp" becomes stem "src/a/B.",
    // giving "src/a/B.h" and "src/a/B.cpp".
    QString path = written;
    if (path.startsWith(QLatin1String("./")))
        path = path.mid(2);
    if (path.endsWith(QLatin1String(".h/.cpp"))) {
        const QString stem = path.chopped(6);
        return {stem + QLatin1Char('h'), stem + QStringLiteral("cpp")};
    }
    return {path};
}

Mention mentionOf(MentionKind kind, const QString &text) {
    Mention mention;
    mention.kind = kind;
    mention.text = text;
    return mention;
}

Statement statementOf(Statement::Kind kind, int line, const QString &text) {
    Statement statement;
    statement.kind = kind;
    statement.line = line;
    statement.text = text;
    return statement;
}

// An angle-bracketed word that starts with a letter, such as "<name>"; mentions holding one get no
// paths or names.
bool hasPlaceholder(const QString &text) {
    static const QRegularExpression placeholder(QStringLiteral(R"(<[A-Za-z][\w -]*>)"));
    return text.contains(placeholder);
}

// A single token made only of word characters, dots, stars, slashes, angle brackets and hyphens;
// any space rejects it. It is a file when it is a build path, starts at a checkout root, ends in a
// slash or has a known extension. Build paths become Binary mentions, and only "build/bin/NAME"
// without a placeholder adds NAME, so "build-debug/x" is a Binary with no names.
std::optional<Mention> fileMention(const QString &text) {
    static const QRegularExpression pathLike(QStringLiteral(R"(^(\./)?[\w.*/<>-]+$)"));
    static const QRegularExpression built(QStringLiteral(R"(^build(-\w+)?/)"));
    static const QRegularExpression withExtension(QStringLiteral("%1$").arg(fileExtensions()));
    if (!pathLike.match(text).hasMatch())
        return std::nullopt;
    const bool isBuildPath = built.match(text).hasMatch();
    if (!isBuildPath && !isCheckoutPath(text) && !text.endsWith(QLatin1Char('/')) &&
        !withExtension.match(text).hasMatch())
        return std::nullopt;
    Mention mention = mentionOf(MentionKind::File, text);
    if (isBuildPath) {
        // Of the build trees only build/bin/ holds programs that the checkout's own targets make.
        mention.kind = MentionKind::Binary;
        if (text.startsWith(QLatin1String("build/bin/")) && !hasPlaceholder(text))
            mention.names << text.mid(int(qstrlen("build/bin/")));
        return mention;
    }
    if (!hasPlaceholder(text))
        mention.paths = pathsOf(text);
    return mention;
}

// A name, a qualified name, a call or a member chain: `frmWizard::control(name, index)`,
// `host().refillPages()`, `LanguageText[msg::ProjectSaved]`. The head comes first, then members and the
// qualified names in its arguments; names outside the program (std::, Qt::) are left out.
std::optional<Mention> nameMention(const QString &written) {
    // String literals are removed first so words inside them are never taken as names.
    static const QRegularExpression head(QStringLiteral(R"(^~?[A-Za-z_][\w-]*(?:::[A-Za-z_]\w*)*)"));
    static const QRegularExpression literal(QStringLiteral(R"("[^"]*")"));
    static const QRegularExpression member(QStringLiteral(R"(\.([A-Za-z_]\w*))"));
    // The lookbehind skips names right after a word character or '<', so qualified names inside
    // template arguments are not collected.
    static const QRegularExpression qualified(QStringLiteral(R"((?<![\w<])[A-Za-z_]\w*(?:::[A-Za-z_]\w*)+)"));
    // Template arguments are skipped only when a call follows, as in "make<T>()".
    static const QRegularExpression templateArguments(QStringLiteral(R"(^<[^<>()]*>(?=\())"));
    QString text = written;
    text.remove(literal);
    const auto headMatch = head.match(text);
    if (!headMatch.hasMatch() || text.startsWith(QLatin1Char('_')))
        return std::nullopt;
    Mention mention = mentionOf(MentionKind::Name, written);
    QString rest = text.mid(headMatch.capturedLength());
    if (const auto arguments = templateArguments.match(rest); arguments.hasMatch())
        rest = rest.mid(arguments.capturedLength());
    // What is left is a call's arguments, an index or a member; anything else (words, a placeholder, an
    // assignment) makes the text an example rather than a name.
    if (!rest.isEmpty() && !QStringLiteral("(.[").contains(rest.front()))
        return std::nullopt;
    // Also reject when the rest holds an assignment or statement end, e.g. "count = 0" or "f();".
    if (rest.contains(QLatin1Char('=')) || rest.contains(QLatin1Char(';')))
        return std::nullopt;
    mention.names << headMatch.captured(0);
    for (auto it = member.globalMatch(rest); it.hasNext();)
        mention.names << it.next().captured(1);
    for (auto it = qualified.globalMatch(rest); it.hasNext();)
        mention.names << it.next().captured(0);
    // Filtering can empty the list, as for "std::move(x)"; such text is then no mention at all.
    mention.names.removeIf([](const QString &name) {
        return name.startsWith(QLatin1String("std::")) || name.startsWith(QLatin1String("Qt::")) ||
               name.startsWith(QLatin1String("Qt6::"));
    });
    if (mention.names.isEmpty())
        return std::nullopt;
    return mention;
}

// The order of checks matters: "Foo.cpp" also fits the test case pattern, so files are tried
// first, while "Foo.bar" without a known extension becomes a test case with names ["Foo",
// "Foo.bar"]. Text reaching here has been simplified, so the base claim's single spaces around the
// colon are dependable: "Dlg : QWidget/Base" gives names ["Dlg", "QWidget", "Base"].
std::optional<Mention> quotedMention(const QString &text) {
    static const QRegularExpression baseClaim(QStringLiteral(R"(^([\w:<>]+) : ([\w/]+)$)"));
    static const QRegularExpression testCase(QStringLiteral(R"(^([A-Z]\w*)\.([A-Za-z_]\w*)$)"));
    if (text.startsWith(QLatin1String("grep ")))
        return mentionOf(MentionKind::Grep, text);
    if (auto file = fileMention(text))
        return file;
    if (const auto claim = baseClaim.match(text); claim.hasMatch()) {
        Mention mention = mentionOf(MentionKind::BaseClaim, text);
        mention.names << claim.captured(1) << claim.captured(2).split(QLatin1Char('/'));
        return mention;
    }
    if (const auto test = testCase.match(text); test.hasMatch()) {
        Mention mention = mentionOf(MentionKind::TestCase, text);
        mention.names << test.captured(1) << test.captured(0);
        return mention;
    }
    return nameMention(text);
}

// The plain text of a statement with every backticked span blanked, so that paths are not found twice.
QString blanked(QString text, qsizetype start, qsizetype end) {
    // The blank has the same length as the span, so offsets found in the blanked text still point
    // into the statement text.
    return text.replace(start, end - start, QString(end - start, QLatin1Char(' ')));
}

// The programs a command line runs or builds: build/bin/NAME, --target NAME.
void addBinaries(Statement &statement, const QString &plain) {
    // The lookbehind rejects a "build/bin/" that continues a longer word or path. Example: "cmake
    // --build build --target app" gives one Binary with text "--target app" and name "app".
    static const QRegularExpression binary(
        QStringLiteral(R"((?:(?<![\w/.-])build/bin/|--target\s+)([\w*]+))"));
    for (auto it = binary.globalMatch(plain); it.hasNext();) {
        const auto match = it.next();
        Mention mention = mentionOf(MentionKind::Binary, match.captured(0));
        mention.start = match.capturedStart();
        mention.end = match.capturedEnd();
        mention.names << match.captured(1);
        statement.mentions.push_back(mention);
    }
}

// Rooted paths are searched before bare file names, and after each pattern the file spans found so
// far are blanked, so a path's parts are not found again. plain is changed in place, so addStems
// later sees paths blanked too. Trailing dots and commas are sentence punctuation: "see
// src/link/." gives "src/link/", and end follows the shortened length.
void addPlainMentions(Statement &statement, QString &plain) {
    static const QRegularExpression rootedPath(
        QStringLiteral(R"((?<![\w/.$<>-])(?:\./)?%1/[\w.*/-]*)").arg(pathRoots()));
    static const QRegularExpression fileName(
        QStringLiteral(R"((?<![\w/.$<>-])[A-Za-z_][\w-]*%1(?![\w/*]))").arg(fileExtensions()));
    for (const QRegularExpression *pattern : {&rootedPath, &fileName}) {
        for (auto it = pattern->globalMatch(plain); it.hasNext();) {
            const auto match = it.next();
            QString text = match.captured(0);
            while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')))
                text.chop(1);
            Mention mention = mentionOf(MentionKind::File, text);
            mention.start = match.capturedStart();
            mention.end = mention.start + text.size();
            mention.paths = pathsOf(text);
            statement.mentions.push_back(mention);
        }
        for (const Mention &mention : statement.mentions)
            if (!mention.paths.isEmpty() && mention.kind == MentionKind::File)
                plain = blanked(plain, mention.start, mention.end);
    }
}

// The units a files cell names without extension: "BusTable, BusTransfer (the bus pages)",
// "CompactButton, UpwardScrollBar (.h/.cpp each)".
void addStems(Statement &statement, int cell, const QString &plain) {
    // Parenthesised asides become separators, so "BusTable, BusTransfer (the bus pages)" splits
    // into "BusTable" and "BusTransfer" and the aside's words are dropped.
    static const QRegularExpression aside(QStringLiteral(R"(\([^()]*\))"));
    // A piece counts only when it is a single identifier, optionally after a "label:" prefix.
    static const QRegularExpression stem(QStringLiteral(R"(^(?:[\w ]+:\s*)?([A-Za-z_]\w*)$)"));
    static const QRegularExpression separator(QStringLiteral("[,;]"));
    // The cell is read from the blanked text at its recorded start and trimmed length, so offsets
    // line up with the statement text.
    const qsizetype start = statement.cellStarts[size_t(cell)];
    const QString text = plain.mid(start, statement.cells[cell].size());
    const bool both = text.contains(QLatin1String("(.h/.cpp each)"));
    QString listed = text;
    listed.replace(aside, QStringLiteral(","));
    qsizetype from = 0;
    for (const QString &piece : listed.split(separator)) {
        const auto match = stem.match(piece.trimmed());
        if (!match.hasMatch())
            continue;
        // The (?!\.) keeps a word followed by a dot from counting, and the search starts after the
        // previous find, so repeated stems map to successive occurrences.
        const QRegularExpression word(QStringLiteral(R"(\b%1\b(?!\.))").arg(match.captured(1)));
        const auto found = word.match(text, from);
        if (!found.hasMatch())
            continue;
        Mention mention = mentionOf(MentionKind::Stem, match.captured(1));
        mention.start = start + found.capturedStart();
        mention.end = start + found.capturedEnd();
        mention.eachBoth = both;
        mention.names << match.captured(1);
        statement.mentions.push_back(mention);
        from = found.capturedEnd();
    }
}

// Backticked spans are read first and blanked, then code lines are scanned for programs, then
// plain paths, then stems in Files cells. Sorting by start is needed because placementsIn and
// baseClaimsIn work on neighbouring mentions; line and cell are set only after sorting.
void findMentions(Statement &statement) {
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QString plain = statement.text;
    for (auto it = quoted.globalMatch(statement.text); it.hasNext();) {
        const auto match = it.next();
        plain = blanked(plain, match.capturedStart(), match.capturedEnd());
        // The mention's span covers the backticks themselves, not just the inner text.
        if (auto mention = quotedMention(match.captured(1).simplified())) {
            mention->start = match.capturedStart();
            mention->end = match.capturedEnd();
            statement.mentions.push_back(*mention);
        }
    }
    if (statement.kind == Statement::Kind::Code)
        addBinaries(statement, plain);
    addPlainMentions(statement, plain);
    for (int cell = 0; cell < statement.cells.size(); ++cell)
        if (statement.isFilesCell(cell))
            addStems(statement, cell, plain);
    std::sort(statement.mentions.begin(), statement.mentions.end(),
              [](const Mention &a, const Mention &b) { return a.start < b.start; });
    for (Mention &mention : statement.mentions) {
        mention.line = statement.lineAt(mention.start);
        mention.cell = statement.cellAt(mention.start);
    }
}

// The cells of a table row, split at the bars outside backticks, with where each starts in the row.
void splitCells(Statement &row) {
    // Backticks toggle quoting so that a bar inside a code span does not split a cell.
    bool quoted = false;
    qsizetype start = -1;
    for (qsizetype at = 0; at < row.text.size(); ++at) {
        const QChar c = row.text[at];
        if (c == QLatin1Char('`'))
            quoted = !quoted;
        if (c != QLatin1Char('|') || quoted)
            continue;
        // Text before the first bar and after the last bar is not a cell. Example: "| `a|b` | c |"
        // gives cells ["`a|b`", "c"] starting at 2 and 10.
        if (start >= 0) {
            const QString cell = row.text.mid(start, at - start);
            qsizetype lead = 0;
            while (lead < cell.size() && cell[lead].isSpace())
                ++lead;
            row.cells << cell.trimmed();
            // The start skips leading spaces so it points at the first character of the trimmed
            // cell.
            row.cellStarts.push_back(start + lead);
        }
        start = at + 1;
    }
}

// "### src/link — the serial link ..." gives src/link.
QString folderOfHeading(const QString &heading) {
    // Only a "src/WORD" at the very start, followed by a space or the end, counts; any other
    // heading gives an empty folder.
    static const QRegularExpression folder(QStringLiteral(R"(^(src/\w+)(\s|$))"));
    return folder.match(heading).captured(1);
}

QString gapBetween(const Statement &statement, const Mention &before, const Mention &after) {
    // Empty when the mentions touch or overlap.
    return after.start > before.end ? statement.text.mid(before.end, after.start - before.end) : QString();
}

// A place is a file mention with paths, so a placeholder path is not one, or a unit stem.
bool isPlace(const Mention &mention) {
    return (mention.kind == MentionKind::File && !mention.paths.isEmpty()) ||
           mention.kind == MentionKind::Stem;
}

// The last path segment must hold a dot, so folders such as "src/link/" are excluded.
bool isFile(const Mention &mention) {
    return mention.kind == MentionKind::File && !mention.paths.isEmpty() &&
           mention.paths.first().section(QLatin1Char('/'), -1).contains(QLatin1Char('.'));
}

// Compares addresses, so the same name mentioned twice counts as two mentions.
bool isPlaced(const std::vector<Placement> &placements, const Mention &name) {
    return std::any_of(placements.begin(), placements.end(),
                       [&](const Placement &placement) { return placement.name == &name; });
}

// In a Files column, "RoomZonePageOptions.cpp (monitor, echo flags; `showControllerOptions` shows them)": the
// names in the aside behind a file, up to the next file in it, are in that file. (In prose an aside behind a
// file may speak of anything.)
void addAsidePlacements(const Statement &statement, std::vector<Placement> &placements) {
    // The aside is taken only when a '(' follows the file with nothing but spaces between.
    static const QRegularExpression opening(QStringLiteral(R"(^\s*\()"));
    const std::vector<Mention> &mentions = statement.mentions;
    for (size_t file = 0; file < mentions.size(); ++file) {
        const auto open = opening.match(statement.text.mid(mentions[file].end));
        if (!isFile(mentions[file]) || !statement.isFilesCell(mentions[file].cell) || !open.hasMatch())
            continue;
        // Without a closing ')' the aside runs on until the next place or the end of the
        // statement.
        const qsizetype close =
            statement.text.indexOf(QLatin1Char(')'), mentions[file].end + open.capturedEnd());
        for (size_t name = file + 1; name < mentions.size() && !isPlace(mentions[name]) &&
                                     (close < 0 || mentions[name].start < close);
             ++name)
            if (mentions[name].kind == MentionKind::Name && !isPlaced(placements, mentions[name]))
                placements.push_back({&mentions[name], {&mentions[file]}});
    }
}

// The row of a table with a Files column, when no other cell names a file: what it names is in its files.
void addRowPlacements(const Statement &row, std::vector<Placement> &placements) {
    // Only a table row is placed by its Files cells.
    if (row.kind != Statement::Kind::TableRow)
        return;
    std::vector<const Mention *> files;
    for (const Mention &mention : row.mentions) {
        if (!isPlace(mention))
            continue;
        // Any place outside a Files cell means the row names its files elsewhere, so nothing is
        // placed.
        if (!row.isFilesCell(mention.cell))
            return;
        files.push_back(&mention);
    }
    if (files.empty())
        return;
    for (const Mention &mention : row.mentions)
        if (mention.kind == MentionKind::Name && !isPlaced(placements, mention))
            placements.push_back({&mention, files});
}

} // namespace

bool isCheckoutPath(const QString &path) {
    static const QRegularExpression rooted(QStringLiteral("^(\\./)?%1/").arg(pathRoots()));
    return rooted.match(path).hasMatch();
}

std::vector<Placement> placementsIn(const Statement &statement) {
    // Names joined only by commas, slashes, "and" or spaces form one run, so "`a`, `b` and `c` in
    // X.cpp" places all three in X.cpp.
    static const QRegularExpression runSeparator(QStringLiteral(R"(^\s*(,|/|and)?\s*$)"));
    // A run is placed in the following file only after " in " or a lone "(", as in "`a` (A.cpp".
    static const QRegularExpression beforeFile(QStringLiteral(R"(^\s*\(\s*$|^\s+in\s+$)"));
    static const QRegularExpression commaBeforeFile(QStringLiteral(R"(^,\s*$)"));
    static const QRegularExpression startOfAside(QStringLiteral(R"([(|]\s*$)"));
    static const QRegularExpression endOfAside(QStringLiteral(R"(^\s*([),|]|$))"));
    static const QRegularExpression blank(QStringLiteral(R"(^\s*$)"));
    const std::vector<Mention> &mentions = statement.mentions;
    std::vector<Placement> placements;
    for (size_t first = 0; first < mentions.size();) {
        if (mentions[first].kind != MentionKind::Name) {
            ++first;
            continue;
        }
        size_t end = first + 1;
        // Extend the run over neighbouring names linked only by these separators.
        while (end < mentions.size() && mentions[end].kind == MentionKind::Name &&
               runSeparator.match(gapBetween(statement, mentions[end - 1], mentions[end])).hasMatch())
            ++end;
        std::vector<const Mention *> places;
        if (end < mentions.size() && isPlace(mentions[end])) {
            // "(`name`, File.cpp)" gives the one name with its file, where a list "`a`, File.cpp" does not.
            const QString gap = gapBetween(statement, mentions[end - 1], mentions[end]);
            const QString before = statement.text.left(mentions[first].start);
            const QString after = statement.text.mid(mentions[end].end);
            const bool aside = end == first + 1 && commaBeforeFile.match(gap).hasMatch() &&
                               startOfAside.match(before).hasMatch() && endOfAside.match(after).hasMatch();
            if (beforeFile.match(gap).hasMatch() || aside) {
                // "`name` (A.cpp, B.cpp)": in one of them.
                places.push_back(&mentions[end]);
                for (size_t next = end + 1;
                     next < mentions.size() && isPlace(mentions[next]) &&
                     runSeparator.match(gapBetween(statement, mentions[next - 1], mentions[next])).hasMatch();
                     ++next)
                    places.push_back(&mentions[next]);
            }
        }
        // Otherwise a place right before the run, with only whitespace between, holds it: "Foo.cpp
        // `name`".
        if (places.empty() && first > 0 && isPlace(mentions[first - 1]) &&
            blank.match(gapBetween(statement, mentions[first - 1], mentions[first])).hasMatch())
            places.push_back(&mentions[first - 1]);
        if (!places.empty())
            for (size_t name = first; name < end; ++name)
                placements.push_back({&mentions[name], places});
        first = end;
    }
    // Aside and row placements come last and skip names already placed, so the phrases above take
    // precedence.
    addAsidePlacements(statement, placements);
    addRowPlacements(statement, placements);
    return placements;
}

// Besides explicit "A : B" claims, a name followed by "(a " or "(an " and another name claims it
// as a base: "`Foo` (a `QWidget`)" gives Foo with base QWidget.
std::vector<BaseClaim> baseClaimsIn(const Statement &statement) {
    static const QRegularExpression article(QStringLiteral(R"(^\s*\(an?\s+$)"));
    std::vector<BaseClaim> claims;
    const std::vector<Mention> &mentions = statement.mentions;
    for (size_t i = 0; i < mentions.size(); ++i) {
        const Mention &mention = mentions[i];
        if (mention.kind == MentionKind::BaseClaim)
            claims.push_back({mention.names.first(), mention.names.mid(1), mention.line});
        if (mention.kind != MentionKind::Name || i + 1 == mentions.size())
            continue;
        const Mention &base = mentions[i + 1];
        if (base.kind == MentionKind::Name && article.match(gapBetween(statement, mention, base)).hasMatch())
            claims.push_back({mention.names.first(), {base.names.first()}, mention.line});
    }
    return claims;
}

const MapText &MapText::get() {
    // A function-local static, so the document is read and parsed once, on first use.
    static const MapText map(readFile(QStringLiteral("docs/ARCHITECTURE.md")));
    return map;
}

MapText::MapText(const QString &text) {
    static const QRegularExpression listItem(QStringLiteral(R"(^\s*(-|\d+\.)\s)"));
    static const QRegularExpression separatorRow(QStringLiteral(R"(^\|(\s*:?-+:?\s*\|)+\s*$)"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // sectionFolder, the table headings and the two mode flags carry state from line to line;
    // paragraph collects lines until flush pushes it.
    QString sectionFolder;
    QStringList headings;
    bool inTable = false;
    bool inCode = false;
    Statement paragraph;
    const auto push = [&](Statement statement) {
        statement.sectionFolder = sectionFolder;
        findMentions(statement);
        m_statements.push_back(std::move(statement));
    };
    const auto flush = [&] {
        if (!paragraph.text.isEmpty())
            push(paragraph);
        paragraph = {};
    };
    for (int index = 0; index < lines.size(); ++index) {
        const QString &line = lines[index];
        const int number = index + 1;
        const QString trimmed = line.trimmed();
        // Fence lines toggle code mode and are never statements themselves; each line between them
        // becomes its own Code statement.
        if (trimmed.startsWith(QLatin1String("```"))) {
            flush();
            inCode = !inCode;
            continue;
        }
        if (inCode) {
            push(statementOf(Statement::Kind::Code, number, line));
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('|'))) {
            flush();
            Statement row = statementOf(Statement::Kind::TableRow, number, line);
            splitCells(row);
            // The first row of each table is its heading row and is not pushed; separator rows are
            // skipped, and later rows carry the headings.
            if (!inTable) {
                headings = row.cells;
                inTable = true;
            } else if (!separatorRow.match(trimmed).hasMatch()) {
                row.headings = headings;
                push(row);
            }
            continue;
        }
        // Any line that is not a row ends the table, so the next table's first row is read as
        // headings again.
        inTable = false;
        if (trimmed.isEmpty()) {
            flush();
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('#'))) {
            flush();
            const QString heading = trimmed.section(QLatin1Char(' '), 1);
            // "## " clears the folder, "### " sets it from the heading (possibly empty), and other
            // levels keep it. The heading is pushed after this, so it carries its own section's
            // folder.
            if (trimmed.startsWith(QLatin1String("## ")))
                sectionFolder.clear();
            else if (trimmed.startsWith(QLatin1String("### ")))
                sectionFolder = folderOfHeading(heading);
            push(statementOf(Statement::Kind::Heading, number, heading));
            continue;
        }
        // A list item always starts a new paragraph; other lines continue the current one.
        if (listItem.match(line).hasMatch())
            flush();
        if (paragraph.text.isEmpty())
            paragraph.line = number;
        else
            paragraph.text += QLatin1Char('\n');
        paragraph.text += line;
    }
    // Pushes a last paragraph that no blank line closed.
    flush();
}

// The "file:line: " prefix for messages about a document line.
std::string where(int line) {
    return QStringLiteral("docs/ARCHITECTURE.md:%1: ").arg(line).toStdString();
}

} // namespace maptest
