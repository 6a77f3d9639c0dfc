/*
 * Builds a text index of the checkout under the configured source folder: every path, what the C++
 * sources under src/, sim/, tests/ and bench/ declare, which classes derive from which, the build
 * targets of its CMakeLists.txt files, and a set of known words. A C++ file first goes through
 * stripComments, which drops comments and sets string literals apart, then through factsOf, a
 * brace-counting token scan that judges each name by the token before it rather than parsing C++.
 * The constructor must run indexFiles first, because the source and build passes walk the sorted
 * file list it fills. After that the index is only read; path queries clean their input, and
 * declaration queries match a name plus the end of its scope.
 */
#include "docs/SourceIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace maptest {

// TOLVEX_SOURCE_DIR is a macro defined at build time, so the checkout is fixed when the test is
// compiled, not when it runs.
QString sourceDir() {
    return QStringLiteral(TOLVEX_SOURCE_DIR);
}

QString readFile(const QString &path) {
    // A relative path is taken from the checkout root; a file that cannot be opened reads as an
    // empty string, which then indexes nothing.
    QFile file(QDir::isAbsolutePath(path) ? path : sourceDir() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

// The end of a quoted literal that starts at `open` (the quote), escapes skipped.
qsizetype endOfQuoted(const QString &source, qsizetype open) {
    const QChar quote = source[open];
    qsizetype at = open + 1;
    // A backslash skips the character after it, so `"a\"b"` ends at its last quote and not its
    // middle one. A newline stops the scan, so an unterminated literal cannot swallow the rest of
    // the file.
    while (at < source.size() && source[at] != quote && source[at] != QLatin1Char('\n'))
        at += source[at] == QLatin1Char('\\') ? 2 : 1;
    // Clamped because an unterminated literal, or one ending in a backslash, can leave `at` at or
    // past the end; callers then step to `end + 1` without indexing beyond the source.
    return qMin(at, source.size() - 1);
}

// A raw string R"delimiter( ... )delimiter" that opens at `open`: its text, and where the literal ends.
struct RawString {
    QString text;
    // One past the closing quote, where scanning resumes.
    qsizetype end = 0;
};

std::optional<RawString> rawString(const QString &source, qsizetype open) {
    // Only a quote right after an R opens a raw string; prefixes such as u8R still end in R and
    // are caught too.
    if (open == 0 || source[open - 1] != QLatin1Char('R'))
        return std::nullopt;
    const qsizetype paren = source.indexOf(QLatin1Char('('), open);
    if (paren < 0)
        return std::nullopt;
    // The delimiter is the text between the quote and '(': for R"x(a)b)x" the closing is `)x"`, so
    // the text is "a)b" and an inner ')' does not end it.
    const QString closing = QLatin1Char(')') + source.mid(open + 1, paren - open - 1) + QLatin1Char('"');
    const qsizetype close = source.indexOf(closing, paren);
    if (close < 0)
        return std::nullopt;
    return RawString{source.mid(paren + 1, close - paren - 1), close + closing.size()};
}

} // namespace

StrippedSource stripComments(const QString &source) {
    StrippedSource stripped;
    stripped.code.reserve(source.size());
    qsizetype at = 0;
    while (at < source.size()) {
        const QChar c = source[at];
        const QChar next = at + 1 < source.size() ? source[at + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            // The newline itself is kept, since the next pass copies it; a line comment at the end
            // of the file simply ends the scan.
            at = source.indexOf(QLatin1Char('\n'), at);
            if (at < 0)
                break;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), at + 2);
            at = end < 0 ? source.size() : end + 2;
            stripped.code += QLatin1Char(' ');
        } else if (c == QLatin1Char('"')) {
            if (const auto raw = rawString(source, at)) {
                // The code keeps only an empty "" in its place, so a name that appears only inside
                // a string never counts as code, while the whole literal is still known as a word.
                stripped.literals << raw->text;
                at = raw->end;
            } else {
                const qsizetype end = endOfQuoted(source, at);
                stripped.literals << source.mid(at + 1, end - at - 1);
                at = end + 1;
            }
            stripped.code += QStringLiteral("\"\"");
        } else if (c == QLatin1Char('\'') && !(at > 0 && source[at - 1].isLetterOrNumber())) {
            // A quote after a digit or letter separates digits (1'000); any other starts a character.
            at = endOfQuoted(source, at) + 1;
            // A character literal becomes '' and is not kept among the literals.
            stripped.code += QStringLiteral("''");
        } else {
            stripped.code += c;
            ++at;
        }
    }
    return stripped;
}

namespace {

struct Token {
    QString text;
    bool identifier = false;
};

std::vector<Token> tokenize(const QString &code) {
    // Three choices in order: an identifier, a number (which also eats 0x1F, 1.5f and 1'000 whole)
    // or one operator of ::, -> or && else any single non-space character. So `>>` comes out as
    // two `>` tokens, which suits closing templates.
    static const QRegularExpression token(QStringLiteral(R"(([A-Za-z_]\w*)|(\d[\w.']*)|(::|->|&&|\S))"));
    std::vector<Token> tokens;
    for (auto it = token.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        // Numbers are dropped: they never name anything and only get in the way of the
        // token-before checks.
        if (match.hasCaptured(2))
            continue;
        tokens.push_back({match.captured(0), match.hasCaptured(1)});
    }
    return tokens;
}

QSet<QString> wordSet(const QString &words) {
    // simplified() collapses the line breaks and runs of spaces of the word lists below into
    // single spaces before the split.
    const QStringList list = words.simplified().split(QLatin1Char(' '));
    return QSet<QString>(list.begin(), list.end());
}

const QSet<QString> &keywords() {
    // A keyword never counts as a name, neither in a name chain nor as a declared or used
    // identifier.
    static const QSet<QString> words = wordSet(QStringLiteral(
        "alignas alignof and auto bool break case catch char class const consteval constexpr constinit "
        "const_cast continue co_await co_return co_yield decltype default delete do double dynamic_cast else "
        "enum explicit extern false final float for friend goto if inline int long mutable namespace new "
        "noexcept not nullptr operator or override private protected public reinterpret_cast requires return "
        "short signed sizeof static static_assert static_cast struct switch template this throw true try "
        "typedef typeid typename union unsigned using virtual void volatile while"));
    return words;
}

// Words after which a name is used, not declared: `return f()`, `new T`, `case X:`, `emit changed()`.
const QSet<QString> &wordsBeforeAUse() {
    static const QSet<QString> words = wordSet(QStringLiteral(
        "return new delete throw case else do goto co_return co_yield co_await sizeof alignof typeid "
        "decltype and or not if while for switch catch emit Q_EMIT static_assert noexcept requires "
        "operator"));
    return words;
}

bool isTestMacro(const QString &word) {
    // These macros take (Suite, name); factsOf records both the suite and "Suite.name".
    static const QSet<QString> macros = wordSet(QStringLiteral("TEST TEST_F TEST_P TYPED_TEST TYPED_TEST_P"));
    return macros.contains(word);
}

struct OpenScope {
    QStringList names; // none for a function body, a lambda, an initializer or an anonymous namespace
    bool isEnum = false;
};

// A name chain a::b::c starting at `at`; `at` ends behind it.
QStringList nameChain(const std::vector<Token> &tokens, size_t &at, size_t end) {
    // Stops at the first keyword or non-identifier, so for `a :: b :: c (` the chain is {a, b, c}
    // and `at` ends on `(`; a keyword first gives an empty chain and leaves `at` where it was.
    QStringList chain;
    while (at < end && tokens[at].identifier && !keywords().contains(tokens[at].text)) {
        chain << tokens[at].text;
        if (at + 2 < end && tokens[at + 1].text == QLatin1String("::") && tokens[at + 2].identifier)
            at += 2;
        else {
            ++at;
            break;
        }
    }
    return chain;
}

// The last names of the classes in a base list "public A, private ns::B<T>".
QStringList baseNames(const std::vector<Token> &tokens, size_t from, size_t to) {
    // Only the last identifier at angle depth 0 before each comma counts, so "public A, private
    // ns::B<T>" gives {A, B}: access words and virtual are keywords, `ns` is overwritten by B, and
    // T sits inside <>.
    QStringList bases;
    int angleDepth = 0;
    QString last;
    for (size_t at = from; at <= to; ++at) {
        // `to` is included as a made-up comma so that the last base is flushed like the others.
        const QString &text = at < to ? tokens[at].text : QStringLiteral(",");
        if (text == QLatin1String("<"))
            ++angleDepth;
        else if (text == QLatin1String(">"))
            --angleDepth;
        else if (angleDepth == 0 && text == QLatin1String(",")) {
            if (!last.isEmpty())
                bases << last;
            last.clear();
        } else if (angleDepth == 0 && tokens[at].identifier && !keywords().contains(text))
            last = text;
    }
    return bases;
}

// What a '{' opens, judged by the tokens of its statement: a namespace, a class (with its bases), an enum,
// or a scope without a name.
OpenScope scopeOpenedBy(const std::vector<Token> &tokens, size_t from, size_t brace,
                        std::vector<ClassDefinition> &classes) {
    // A namespace anywhere in the statement wins, unless it is `using namespace`; an anonymous
    // namespace gives an empty chain and so adds no scope name.
    for (size_t at = from; at < brace; ++at) {
        if (tokens[at].text == QLatin1String("namespace") &&
            !(at > from && tokens[at - 1].text == QLatin1String("using"))) {
            size_t name = at + 1;
            return {nameChain(tokens, name, brace), false};
        }
    }
    // Searches backwards from the brace, so the class key nearest the brace decides, as in
    // `template <class T> struct S {`, which yields S.
    for (size_t at = brace; at-- > from;) {
        const QString &word = tokens[at].text;
        if (word != QLatin1String("class") && word != QLatin1String("struct") &&
            word != QLatin1String("union") && word != QLatin1String("enum"))
            continue;
        // Both `enum E` and `enum class E` count as enums; for the latter the scan meets `class`
        // first and looks one token back.
        const bool isEnum =
            word == QLatin1String("enum") || (at > from && tokens[at - 1].text == QLatin1String("enum"));
        size_t after = at + 1;
        if (isEnum && word == QLatin1String("enum") && after < brace &&
            (tokens[after].text == QLatin1String("class") || tokens[after].text == QLatin1String("struct")))
            ++after;
        const QStringList chain = nameChain(tokens, after, brace);
        if (after < brace && tokens[after].text == QLatin1String("final"))
            ++after;
        // After the name only the brace or a ':' base list may follow; anything else, as in
        // `struct X f() {`, means the brace opens a function body, so the scope gets no name.
        if (after != brace && tokens[after].text != QLatin1String(":"))
            return {};
        // Enums are scopes for their enumerators but not classes, so they get no entry among the
        // classes and their bases.
        if (!chain.isEmpty() && !isEnum)
            classes.push_back(
                {chain.last(), after == brace ? QStringList() : baseNames(tokens, after + 1, brace)});
        return {chain, isEnum};
    }
    return {};
}

// Whether the name at `at`, whose qualifiers start at `first`, stands where a declaration names it.
bool standsAsDeclared(const std::vector<Token> &tokens, size_t first, size_t at,
                      const QStringList &qualifiers, const OpenScope *innermost) {
    // The name repeats its last qualifier: `X::X(` defines a constructor.
    if (!qualifiers.isEmpty() && qualifiers.last() == tokens[at].text)
        return true; // X::X( , a constructor
    // A name at the very start of the token stream has nothing before it to show a type.
    if (first == 0)
        return false;
    const Token &before = tokens[first - 1];
    // Inside an enum body, a name right after '{' or ',' is an enumerator.
    if (innermost && innermost->isEnum &&
        (before.text == QLatin1String("{") || before.text == QLatin1String(",")))
        return true;
    // After an ordinary word the name follows a type or a class key (`Foo bar`, `class X`,
    // `#define M`); after a word from the use list (`return f`) it is used.
    if (before.identifier) {
        if (before.text == QLatin1String("namespace") && first >= 2 &&
            tokens[first - 2].text == QLatin1String("using"))
            return false;
        return !wordsBeforeAUse().contains(before.text);
    }
    // After '>' the name follows a template type, as in `std::vector<int> v`.
    if (before.text == QLatin1String(">"))
        return true;
    if (before.text == QLatin1String("*") || before.text == QLatin1String("&") ||
        before.text == QLatin1String("&&")) {
        // A pointer or reference declarator follows a type; the same sign after '(' or ',' takes an address.
        size_t type = first - 1;
        // Walks back over a run such as `**` or `*&` to the token the declarator hangs on; `Foo
        // *p` counts as a declaration, `f(&x)` does not, because '(' comes before the '&'.
        while (type > 0 &&
               (tokens[type].text == QLatin1String("*") || tokens[type].text == QLatin1String("&") ||
                tokens[type].text == QLatin1String("&&")))
            --type;
        const Token &typeEnd = tokens[type];
        return (typeEnd.identifier && !wordsBeforeAUse().contains(typeEnd.text)) ||
               typeEnd.text == QLatin1String(">");
    }
    return false;
}

// The names of the open scopes, outermost first, with the unnamed ones adding nothing.
QStringList flattened(const std::vector<OpenScope> &scopes) {
    QStringList names;
    for (const OpenScope &scope : scopes)
        names << scope.names;
    return names;
}

} // namespace

// Walks the tokens once with a stack of open scopes; each '{', '}' or ';' starts a new statement,
// so scopeOpenedBy sees only the tokens since the last of them.
SourceFacts factsOf(const QString &code) {
    const std::vector<Token> tokens = tokenize(code);
    SourceFacts facts;
    std::vector<OpenScope> scopes;
    size_t statementStart = 0;
    for (size_t at = 0; at < tokens.size(); ++at) {
        const Token &token = tokens[at];
        if (token.text == QLatin1String("{")) {
            // The scope is pushed even when unnamed so that its matching '}' pops the right entry.
            scopes.push_back(scopeOpenedBy(tokens, statementStart, at, facts.classes));
            statementStart = at + 1;
            continue;
        }
        if (token.text == QLatin1String("}") || token.text == QLatin1String(";")) {
            if (token.text == QLatin1String("}") && !scopes.empty())
                scopes.pop_back();
            statementStart = at + 1;
            continue;
        }
        if (!token.identifier || keywords().contains(token.text))
            continue;
        // `TEST(Suite, name)` needs six tokens from the macro on, hence `at + 5`; both names go in
        // with an empty scope.
        if (isTestMacro(token.text) && at + 5 < tokens.size() && tokens[at + 1].text == QLatin1String("(") &&
            tokens[at + 2].identifier && tokens[at + 3].text == QLatin1String(",") &&
            tokens[at + 4].identifier) {
            facts.declarations.push_back({tokens[at + 2].text, {}});
            facts.declarations.push_back({tokens[at + 2].text + QLatin1Char('.') + tokens[at + 4].text, {}});
            continue;
        }
        // In `a::b::c` only `c` is judged; `a` and `b` are picked up below as its qualifiers.
        if (at + 1 < tokens.size() && tokens[at + 1].text == QLatin1String("::"))
            continue; // a qualifier; the name comes after it
        QStringList qualifiers;
        size_t first = at;
        while (first >= 2 && tokens[first - 1].text == QLatin1String("::") && tokens[first - 2].identifier) {
            qualifiers.prepend(tokens[first - 2].text);
            first -= 2;
        }
        // A leading `::` (global qualification) is moved into `first` too, so the check looks at
        // the token before it.
        if (first >= 1 && tokens[first - 1].text == QLatin1String("::"))
            --first;
        if (!standsAsDeclared(tokens, first, at, qualifiers, scopes.empty() ? nullptr : &scopes.back()))
            continue;
        // The scope is the open scopes plus the name's own qualifiers: `void W::run()` inside
        // namespace ns gives {"run", {"ns", "W"}}.
        facts.declarations.push_back({token.text, flattened(scopes) + qualifiers});
        // A constructor defined here defines a part of its class here too.
        if (!qualifiers.isEmpty() && qualifiers.last() == token.text)
            facts.declarations.push_back(
                {token.text, flattened(scopes) + qualifiers.mid(0, qualifiers.size() - 1)});
    }
    return facts;
}

const SourceIndex &SourceIndex::get() {
    // A function-local static, so the checkout is read once, on the first call, and shared by
    // every test after it.
    static const SourceIndex index;
    return index;
}

SourceIndex::SourceIndex() {
    // indexFiles must come first: the other two passes walk m_files and read only what it found.
    indexFiles();
    indexSources();
    indexBuildFiles();
}

void SourceIndex::indexFiles() {
    const QDir root(sourceDir());
    // Hidden entries are included so that folders such as .ci are indexed; the checkout's own .git
    // is skipped below.
    QDirIterator it(sourceDir(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        // The build trees and the repository's own files are not the checkout the map describes.
        const QString top = path.section(QLatin1Char('/'), 0, 0);
        // Any top folder whose name starts with "build" counts as a build tree, so build-release
        // would be skipped as well as build.
        if (top == QLatin1String(".git") || top.startsWith(QLatin1String("build")))
            continue;
        m_paths.insert(path);
        if (it.fileInfo().isDir())
            m_folders.insert(path);
        else
            m_files << path;
    }
    // Sorted so that every later pass, and the order of CMakeLists.txt reads, is the same on each
    // run.
    m_files.sort();
}

void SourceIndex::indexSources() {
    static const QStringList codeFolders = {QStringLiteral("src/"), QStringLiteral("sim/"),
                                            QStringLiteral("tests/"), QStringLiteral("bench/")};
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_]\w*)"));
    for (const QString &file : std::as_const(m_files)) {
        if (!(file.endsWith(QLatin1String(".h")) || file.endsWith(QLatin1String(".cpp"))))
            continue;
        // Only .h and .cpp files in these four top folders are read as C++; headers elsewhere stay
        // mere paths.
        if (std::none_of(codeFolders.begin(), codeFolders.end(),
                         [&](const QString &folder) { return file.startsWith(folder); }))
            continue;
        const StrippedSource stripped = stripComments(readFile(file));
        SourceFacts facts = factsOf(stripped.code);
        for (const Declaration &declaration : facts.declarations)
            m_declarations[declaration.name].append({file, declaration.scope});
        for (const ClassDefinition &definition : facts.classes)
            m_bases[definition.name].unite(QSet<QString>(definition.bases.begin(), definition.bases.end()));
        for (auto it = word.globalMatch(stripped.code); it.hasNext();)
            m_words.insert(it.next().captured(0));
        // A whole literal is a word too, so a string such as a command name counts as known even
        // when it contains spaces.
        for (const QString &literal : stripped.literals)
            m_words.insert(literal);
        m_facts[file] = std::move(facts);
    }
}

namespace {

QString withoutCMakeComments(const QString &text) {
    QString kept;
    bool quoted = false;
    bool comment = false;
    for (const QChar c : text) {
        // A newline ends a comment and is always kept; a '#' inside a quoted argument is text.
        if (c == QLatin1Char('\n'))
            comment = false;
        else if (comment)
            continue;
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('#') && !quoted) {
            comment = true;
            continue;
        }
        kept += c;
    }
    return kept;
}

struct CMakeCommand {
    QString name;
    QStringList arguments;
};

std::vector<CMakeCommand> cmakeCommands(const QString &text) {
    static const QRegularExpression start(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
    // An argument is either a quoted string, quotes kept, or a run without spaces, parentheses or
    // quotes, so a nested `$<...>` or `(A B)` breaks into its parts.
    static const QRegularExpression argument(QStringLiteral(R"re("[^"]*"|[^\s()"]+)re"));
    const QString code = withoutCMakeComments(text);
    std::vector<CMakeCommand> commands;
    qsizetype from = 0;
    for (auto match = start.match(code, from); match.hasMatch(); match = start.match(code, from)) {
        qsizetype end = match.capturedEnd();
        // Counts parentheses from the opening one, so `end` stops one past the command's own
        // closing ')'; nested calls such as `if(A AND (B))` stay inside it.
        for (int depth = 1; end < code.size() && depth > 0; ++end)
            depth += code[end] == QLatin1Char('(') ? 1 : code[end] == QLatin1Char(')') ? -1 : 0;
        CMakeCommand command{match.captured(1), {}};
        // The arguments are the text between the command's parentheses, the closing one left out.
        const QString arguments = code.mid(match.capturedEnd(), end - 1 - match.capturedEnd());
        for (auto it = argument.globalMatch(arguments); it.hasNext();)
            command.arguments << it.next().captured(0);
        commands.push_back(command);
        // Resuming after the whole command keeps nested `name(` matches from being read as
        // commands of their own.
        from = end;
    }
    return commands;
}

bool isCMakeKeyword(const QString &word) {
    // These words sit among the arguments of target commands without naming a source or a target.
    static const QSet<QString> words =
        wordSet(QStringLiteral("STATIC SHARED OBJECT INTERFACE MODULE PRIVATE PUBLIC ALIAS"));
    return words.contains(word);
}

} // namespace

void SourceIndex::readCMakeLists(const QString &file) {
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][\w-]*)"));
    // The folder as written in the file list, so sources come out relative to the checkout:
    // "a.cpp" in src/commands gives "src/commands/a.cpp".
    const QString folder = QFileInfo(file).path();
    QStringList testCommands;
    const auto sourcePath = [&](const QString &name) {
        return QDir::cleanPath(folder + QLatin1Char('/') + name);
    };
    for (const CMakeCommand &command : cmakeCommands(readFile(file))) {
        const QString &name = command.name;
        // Every argument word is known, even of commands skipped below; the pattern allows '-' so
        // hyphenated names stay whole.
        for (const QString &argument : command.arguments)
            for (auto it = word.globalMatch(argument); it.hasNext();)
                m_words.insert(it.next().captured(0));
        // A target named through a variable cannot be resolved as text, so only its words are
        // kept.
        if (command.arguments.isEmpty() || command.arguments.first().contains(QLatin1Char('$')))
            continue;
        const QString targetName = command.arguments.first();
        const QStringList rest = command.arguments.mid(1);
        if (name == QLatin1String("add_library") || name == QLatin1String("add_executable") ||
            name == QLatin1String("tolvex_add_test")) {
            // operator[] creates the target or reuses one met before, so repeated commands add to
            // the same entry.
            BuildTarget &target = m_targets[targetName];
            target.name = targetName;
            target.folder = folder;
            target.library = name == QLatin1String("add_library");
            target.testBinary = name == QLatin1String("tolvex_add_test");
            bool libraries = false;
            for (const QString &argument : rest) {
                // LIBS switches to linked targets and SOURCES back; words before either are read
                // as sources, but only if they hold a '.', which drops keywords such as STATIC.
                if (argument == QLatin1String("LIBS") || argument == QLatin1String("SOURCES")) {
                    libraries = argument == QLatin1String("LIBS");
                } else if (libraries) {
                    target.linkedTargets << argument;
                } else if (argument.contains(QLatin1Char('.')) && !argument.contains(QLatin1Char('$'))) {
                    target.sources << sourcePath(argument);
                }
            }
        } else if (name == QLatin1String("target_sources")) {
            // Here any argument that is not a keyword or a variable counts as a source, with or
            // without a '.', and a target not seen yet gets an entry with empty name and folder.
            for (const QString &argument : rest)
                if (!isCMakeKeyword(argument) && !argument.contains(QLatin1Char('$')))
                    m_targets[targetName].sources << sourcePath(argument);
        } else if (name == QLatin1String("target_link_libraries")) {
            for (const QString &argument : rest)
                if (!isCMakeKeyword(argument))
                    m_targets[targetName].linkedTargets << argument;
        } else if (name == QLatin1String("add_test")) {
            // The word after COMMAND is the executable the test runs.
            const qsizetype command_ = command.arguments.indexOf(QStringLiteral("COMMAND"));
            if (command_ >= 0 && command_ + 1 < command.arguments.size())
                testCommands << command.arguments[command_ + 1];
        }
    }
    // Done after every command of the file, so add_test may come before its add_executable; only
    // targets already known are marked, and a library never is.
    for (const QString &command : std::as_const(testCommands))
        if (m_targets.count(command) && !m_targets[command].library)
            m_targets[command].testBinary = true;
}

void SourceIndex::indexBuildFiles() {
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][\w-]*)"));
    for (const QString &file : std::as_const(m_files)) {
        // Every CMakeLists.txt of the checkout is read, in sorted path order.
        if (QFileInfo(file).fileName() == QLatin1String("CMakeLists.txt"))
            readCMakeLists(file);
        else if (file.startsWith(QLatin1String("scripts/")) || file.startsWith(QLatin1String(".ci/")) ||
                 (file.startsWith(QLatin1String("tests/fuzz/")) && !file.contains(QLatin1Char('.'))))
            for (auto it = word.globalMatch(readFile(file)); it.hasNext();)
                m_words.insert(it.next().captured(0));
    }
    // Target names are added whole, even when a target came only from target_sources or
    // target_link_libraries.
    for (const auto &[name, target] : m_targets)
        m_words.insert(name);
}

bool SourceIndex::exists(const QString &path) const {
    // Cleaned so "./scripts/test" and "src//link/" match the stored "scripts/test" and "src/link".
    return m_paths.contains(QDir::cleanPath(path));
}

bool SourceIndex::isFolder(const QString &path) const {
    return m_folders.contains(QDir::cleanPath(path));
}

QStringList SourceIndex::matching(const QString &pathPattern) const {
    QString pattern = QRegularExpression::escape(QDir::cleanPath(pathPattern));
    pattern.replace(QStringLiteral("\\*"), QStringLiteral("[^/]*"));
    const QRegularExpression path(QRegularExpression::anchoredPattern(pattern));
    QStringList found;
    for (const QString &candidate : m_paths)
        if (path.match(candidate).hasMatch())
            found << candidate;
    return found;
}

namespace {

bool isBelow(const QString &path, const QString &folder) {
    // The '/' keeps "src/link" from matching "src/linker/x", and a folder is not below itself; an
    // empty folder means the whole checkout.
    return folder.isEmpty() || path.startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

} // namespace

QStringList SourceIndex::named(const QString &name, const QString &within) const {
    QStringList found;
    // Compares the last part of each path, so both files and folders of that name are found.
    for (const QString &path : m_paths)
        if (isBelow(path, within) && path.section(QLatin1Char('/'), -1) == name)
            found << path;
    return found;
}

QStringList SourceIndex::withStem(const QString &stem, const QString &within) const {
    QStringList found;
    for (const QString &path : m_files)
        if (isBelow(path, within) && QFileInfo(path).baseName() == stem)
            found << path;
    return found;
}

QStringList SourceIndex::filesBelow(const QString &folder) const {
    QStringList found;
    for (const QString &path : m_files)
        if (isBelow(path, folder))
            found << path;
    return found;
}

namespace {

bool endsWith(const QStringList &scope, const QStringList &qualifiers) {
    // Empty qualifiers match any scope; scope {"ns", "A"} matches {"A"} and {"ns", "A"} but not
    // {"ns"}.
    return scope.size() >= qualifiers.size() && scope.mid(scope.size() - qualifiers.size()) == qualifiers;
}

} // namespace

bool SourceIndex::declares(const QString &file, const QString &name, const QStringList &qualifiers) const {
    const auto facts = m_facts.find(file);
    // A file not read as C++ declares nothing.
    if (facts == m_facts.end())
        return false;
    return std::any_of(facts->second.declarations.begin(), facts->second.declarations.end(),
                       [&](const Declaration &d) { return d.name == name && endsWith(d.scope, qualifiers); });
}

bool SourceIndex::declaredAnywhere(const QString &name, const QStringList &qualifiers) const {
    const auto places = m_declarations.value(name);
    return std::any_of(places.begin(), places.end(),
                       [&](const auto &place) { return endsWith(place.second, qualifiers); });
}

bool SourceIndex::declaredBelow(const QString &folder, const QString &name) const {
    // Only the file counts here, not the scope.
    const auto places = m_declarations.value(name);
    return std::any_of(places.begin(), places.end(),
                       [&](const auto &place) { return isBelow(place.first, folder); });
}

bool SourceIndex::knowsWord(const QString &word) const {
    return m_words.contains(word);
}

QStringList SourceIndex::classNames() const {
    QStringList names = m_bases.keys();
    names.sort();
    return names;
}

bool SourceIndex::isClass(const QString &name) const {
    // By last name, as the class definitions record it, so qualified names must be cut to their
    // last part before asking.
    return m_bases.contains(name);
}

// A breadth-first walk over the bases by last name; `found` stops at repeats, so a cycle cannot
// loop. With A : B and B : C, A gives {B, C}, and the class itself is not included.
QSet<QString> SourceIndex::ancestors(const QString &className) const {
    QSet<QString> found;
    QStringList open = {className};
    while (!open.isEmpty()) {
        for (const QString &base : m_bases.value(open.takeFirst())) {
            if (!found.contains(base)) {
                found.insert(base);
                open << base;
            }
        }
    }
    return found;
}

} // namespace maptest
