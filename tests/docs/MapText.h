#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace maptest {

// What a piece of the map refers to.
enum class MentionKind {
    File,      // a path or file name; `paths` holds what it stands for ("X.h/.cpp" stands for two)
    Stem,      // a unit named without its extension in a list of files ("CompactButton")
    Name,      // code: a name, a qualified name or a call; `names` holds the qualified names, the head first
    TestCase,  // `Suite.case`
    BaseClaim, // `Class : Base/Base`, or `Class` (a `Base`)
    Grep,      // a grep command the map suggests
    Binary,    // build/bin/NAME
};

struct Mention {
    MentionKind kind = MentionKind::Name;
    QString text; // as written, without backticks
    int line = 0;
    qsizetype start = 0; // in the statement's text
    qsizetype end = 0;
    int cell = -1; // in a table row
    QStringList paths;
    QStringList names;
    bool eachBoth = false; // a stem of a list "(.h/.cpp each)": both files exist
};

// One statement of the map: a paragraph, a list item, a heading, a table row or a line of a code block.
struct Statement {
    enum class Kind { Prose, Heading, TableRow, Code };
    Kind kind = Kind::Prose;
    int line = 0;
    QString text;
    QString sectionFolder; // the source folder of the "### src/x — ..." heading above it
    QStringList headings;  // a table row: the headings of its table
    QStringList cells;
    std::vector<qsizetype> cellStarts;
    std::vector<Mention> mentions;

    [[nodiscard]] int lineAt(qsizetype offset) const;
    [[nodiscard]] int cellAt(qsizetype offset) const;
    // The folder a table row's first cell names, when it names one.
    [[nodiscard]] QString rowFolder() const;
    [[nodiscard]] bool isFilesCell(int cell) const;
};

// A name the map gives together with the file or folder that holds it: "`f` (File.cpp)", "`f`, File.cpp)",
// "File.cpp `f`/`g`", "`f` in src/link", or a row of a table whose Files (or Header) column lists the files
// of what the row names.
struct Placement {
    const Mention *name = nullptr;
    std::vector<const Mention *> places; // files, folders and units
};
std::vector<Placement> placementsIn(const Statement &statement);

// A class and the bases the map gives it: `Class : Base/Base`, or `Class` (a `Base`).
struct BaseClaim {
    QString className;
    QStringList bases;
    int line = 0;
};
std::vector<BaseClaim> baseClaimsIn(const Statement &statement);

// "docs/ARCHITECTURE.md:LINE: ", for a failure message.
std::string where(int line);

class MapText {
public:
    static const MapText &get();
    explicit MapText(const QString &text);

    [[nodiscard]] const std::vector<Statement> &statements() const { return m_statements; }

private:
    std::vector<Statement> m_statements;
};

// Whether a path starts at one of the checkout's top folders ("src/link", "./scripts/test"), rather than in
// the folder the map speaks of.
bool isCheckoutPath(const QString &path);

// The parts of a name that the map writes as `a::b::c`.
QStringList qualifiersOf(const QString &qualifiedName);
QString lastNameOf(const QString &qualifiedName);

} // namespace maptest
