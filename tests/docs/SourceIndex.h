#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace maptest {

// The checkout the map describes, and a file of it by its path relative to the checkout (or absolute).
QString sourceDir();
QString readFile(const QString &path);

// A C++ source with its comments dropped and its string literals set apart, so that a name that lives on
// only in a comment counts for nothing.
struct StrippedSource {
    QString code; // every literal left as an empty ""
    QStringList literals;
};
StrippedSource stripComments(const QString &source);

// A name the code declares or defines, with the named scopes around it and its own qualifiers:
// `void frmWizard::runOnLink()` gives {"runOnLink", {"frmWizard"}}. A test case `TEST(Suite, name)` gives
// its suite and "Suite.name".
struct Declaration {
    QString name;
    QStringList scope;
};

// A class or struct with the classes it derives from, by their last names.
struct ClassDefinition {
    QString name;
    QStringList bases;
};

struct SourceFacts {
    std::vector<Declaration> declarations;
    std::vector<ClassDefinition> classes;
};

// What the code declares, found by where a name stands: after a type or `class`, `namespace`, `#define`,
// as its class's constructor, as an enumerator, or in a test macro. A call, an argument or a use in an
// expression declares nothing.
SourceFacts factsOf(const QString &code);

// One target of the build, from the CMakeLists.txt that makes it.
struct BuildTarget {
    QString name;
    QString folder; // of its CMakeLists.txt, relative: "src/commands"
    bool library = false;
    bool testBinary = false;   // made by tolvex_add_test, or an executable that add_test runs
    QStringList sources;       // relative to the checkout
    QStringList linkedTargets; // tolvex_link, Qt6::Core, ...
};

// The checkout as text: its files and folders, what its C++ sources declare, its build targets.
class SourceIndex {
public:
    static const SourceIndex &get();

    // Files and folders by their path relative to the checkout; '*' in the last parts matches any name part.
    [[nodiscard]] bool exists(const QString &path) const;
    [[nodiscard]] bool isFolder(const QString &path) const;
    [[nodiscard]] QStringList matching(const QString &pathPattern) const;
    // Every file or folder of that name (or with that name before its extension) below a folder ("" for the
    // whole checkout).
    [[nodiscard]] QStringList named(const QString &name, const QString &within = {}) const;
    [[nodiscard]] QStringList withStem(const QString &stem, const QString &within = {}) const;
    [[nodiscard]] QStringList filesBelow(const QString &folder) const;

    // Whether the C++ file declares the name in a scope that ends with the qualifiers.
    [[nodiscard]] bool declares(const QString &file, const QString &name,
                                const QStringList &qualifiers) const;
    [[nodiscard]] bool declaredAnywhere(const QString &name, const QStringList &qualifiers) const;
    [[nodiscard]] bool declaredBelow(const QString &folder, const QString &name) const;
    // A word of the code (not of its comments), a whole string literal, or a word of the build files and
    // scripts.
    [[nodiscard]] bool knowsWord(const QString &word) const;

    [[nodiscard]] const std::map<QString, BuildTarget> &targets() const { return m_targets; }
    // Every class the code defines under that last name, and what each derives from, directly or not.
    [[nodiscard]] QStringList classNames() const;
    [[nodiscard]] bool isClass(const QString &name) const;
    [[nodiscard]] QSet<QString> ancestors(const QString &className) const;

private:
    SourceIndex();
    void indexFiles();
    void indexSources();
    void indexBuildFiles();
    void readCMakeLists(const QString &file);

    QStringList m_files;
    QSet<QString> m_paths;   // files and folders
    QSet<QString> m_folders; // folders only
    std::map<QString, SourceFacts> m_facts;
    QHash<QString, QList<QPair<QString, QStringList>>> m_declarations; // name -> (file, scope)
    QSet<QString> m_words;
    std::map<QString, BuildTarget> m_targets;
    QHash<QString, QSet<QString>> m_bases;
};

} // namespace maptest
