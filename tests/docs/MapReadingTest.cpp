// The readers behind the map's test: what they take for a declaration and for a name placed in a file. A
// reader that took a call or a comment for a declaration would let a stale map pass.

#include "docs/MapText.h"
#include "docs/SourceIndex.h"

#include <gtest/gtest.h>

namespace {

using namespace maptest;

// The scopes in which the code declares the name.
QList<QStringList> scopesDeclaring(const char *code, const char *name) {
    // Every declaration whose name matches exactly adds its scope, so a name declared in two
    // scopes yields two entries and an undeclared name yields an empty list.
    QList<QStringList> scopes;
    // The facts are read from the code with its comments removed, which is why "// void stale();"
    // in the second test declares nothing.
    for (const Declaration &declaration : factsOf(stripComments(QString::fromUtf8(code)).code).declarations)
        if (declaration.name == QLatin1String(name))
            scopes << declaration.scope;
    return scopes;
}

// Each case asks only that the expected scope is among the scopes found. The scope is given
// outermost first: "a::b" becomes {"a", "b"}, an enumerator lies in its enum (Silent in {"qlvsim",
// "Fault"}), and a constructor lies in its own class. A TEST_F is named "Fixture.test" with no
// scope, and a macro has no scope either.
TEST(MapReading, aDeclarationOrDefinitionDeclaresItsNameInItsScope) {
    const struct {
        const char *code;
        const char *name;
        QStringList scope;
    } cases[] = {
        {"void frmWizard::runOnLink() {}", "runOnLink", {"frmWizard"}},
        {"namespace modRS232 { bool SendReceive(const QString &request); }", "SendReceive", {"modRS232"}},
        {"namespace wizard { class Page : public QWidget { QTimer *tmrPoll = nullptr; }; }",
         "tmrPoll",
         {"wizard", "Page"}},
        {"namespace a::b { std::vector<int> values(); }", "values", {"a", "b"}},
        {"namespace qlvsim { enum class Fault : int { None, Silent = 2 }; }", "Silent", {"qlvsim", "Fault"}},
        {"namespace p { template <typename T> T *make(QWidget *parent) { return nullptr; } }", "make", {"p"}},
        {"Page::Page(PageHost &host) : m_host(host) {}", "Page", {"Page"}},
        {"TEST_F(LanguageTest, everyName) {}", "LanguageTest.everyName", {}},
        {"#define MEMBER(name) check(#name)", "MEMBER", {}},
    };
    // The code is streamed into the failure, so a failing case shows which snippet was misread.
    for (const auto &c : cases)
        EXPECT_TRUE(scopesDeclaring(c.code, c.name).contains(c.scope)) << c.code;
}

// Calls, qualified calls, member pointers passed to connect, an emit, member access and text
// inside strings (raw ones included) must yield no declaration of the name at any scope.
TEST(MapReading, aUseACommentOrAStringDeclaresNothing) {
    const struct {
        const char *code;
        const char *name;
    } cases[] = {
        {"// void stale();\nint kept;", "stale"},
        {"/* bool stale() */ int kept;", "stale"},
        {"void f() { x = compute(y); }", "compute"},
        {"int f() { return make(1); }", "make"},
        {"void f() { frmWizard::control(1); }", "control"},
        {"void f() { connect(a, &Page::go, this, &Page::went); }", "go"},
        {"void f() { if (!ready(x)) emit changed(); }", "changed"},
        {"void f() { show(QStringLiteral(\"named\"), R\"(raw named)\"); }", "named"},
        {"void f() { p->x = q.member; }", "member"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(scopesDeclaring(c.code, c.name).isEmpty()) << c.code;
}

// Classes are listed in the order they appear, nested ones included: Holder at 0, frmService at 1,
// Inner at 2. A base keeps only its own name, so "private ns::Helper<Holder<int>>" is read as
// "Helper", with the access word, namespace and template arguments dropped.
TEST(MapReading, aClassKnowsItsDirectBases) {
    const SourceFacts facts =
        factsOf(stripComments(QStringLiteral("template <class T> struct Holder {};\n"
                                             "class frmService final : public QWidget, private "
                                             "ns::Helper<Holder<int>> { struct Inner {}; };"))
                    .code);
    // Asserting the count first keeps the indexing below within range.
    ASSERT_EQ(facts.classes.size(), 3u);
    EXPECT_EQ(facts.classes[1].name, QStringLiteral("frmService"));
    EXPECT_EQ(facts.classes[1].bases, (QStringList{QStringLiteral("QWidget"), QStringLiteral("Helper")}));
    EXPECT_EQ(facts.classes[2].name, QStringLiteral("Inner"));
    // A nested struct does not take on the bases of the class around it.
    EXPECT_TRUE(facts.classes[2].bases.isEmpty());
}

// Each placement is written as "name@place+place", using the first name of the named mention and
// the text of each place, in the order the statements and placements are read.
QStringList placementsOf(const QString &map) {
    QStringList found;
    const MapText parsed(map);
    for (const Statement &statement : parsed.statements())
        for (const Placement &placement : placementsIn(statement)) {
            QStringList places;
            for (const Mention *place : placement.places)
                places << place->text;
            found << placement.name->names.first() + QLatin1Char('@') + places.join(QLatin1Char('+'));
        }
    return found;
}

// EXPECT_EQ compares whole lists, so order and count matter. `ComboChoiceList` "in the main
// window" and `platform::Sleep` with Events.cpp after other words get no file. In a table row a
// name takes the files of its cell: Room takes both Room.cpp and Options.cpp, and showOptions
// takes only Options.cpp.
TEST(MapReading, aNameIsPlacedOnlyInTheFileWrittenBesideIt) {
    const struct {
        const char *map;
        QStringList placements;
    } cases[] = {
        {"It runs in `frmWizard::runOnLink`\n(`frmWizard_runs.cpp`).",
         {"frmWizard::runOnLink@frmWizard_runs.cpp"}},
        {"The constructor (`wizard::ConnectionPage`, ConnectionPage.cpp) connects it.",
         {"wizard::ConnectionPage@ConnectionPage.cpp"}},
        {"*ReplyText.h/.cpp `fromEcho`/`behindEcho`, SendCheck.cpp\n`answerOf`.*",
         {"fromEcho@ReplyText.h/.cpp", "behindEcho@ReplyText.h/.cpp", "answerOf@SendCheck.cpp"}},
        {"(zone commands: `modHelp2`, `modProg` in src/link; IR: `modIRControl` in src/commands)",
         {"modHelp2@src/link", "modProg@src/link", "modIRControl@src/commands"}},
        {"the system information (`GetExpertInfo`, SystemCommands.cpp, which marks the list through "
         "`ComponentMarks`)",
         {"GetExpertInfo@SystemCommands.cpp"}},
        {"the steps of `zoneAndAudioSteps` (ZoneCommands.cpp, AudioCommands.cpp), the front light",
         {"zoneAndAudioSteps@ZoneCommands.cpp+AudioCommands.cpp"}},
        {"`platform::Sleep(ms)`, slices of 15 ms (Events.cpp)", {}},
        {"`ComboChoiceList` in the main window, `ProgressBarSink` in src/controls",
         {"ProgressBarSink@src/controls"}},
        {"| Page | Files |\n|---|---|\n| `Room` | Room.cpp (zones), Options.cpp (monitor; `showOptions` "
         "shows it) |",
         {"showOptions@Options.cpp", "Room@Room.cpp+Options.cpp"}},
        {"| Unit | Files |\n|---|---|\n| the guard (`modRS232::SendReceive`, `LinkBusyGuard`) | "
         "modRS232.h/.cpp |",
         {"modRS232::SendReceive@modRS232.h/.cpp", "LinkBusyGuard@modRS232.h/.cpp"}},
        {"| Struct | Header | Filled by |\n|---|---|---|\n| `wizard::Frame` | Frame.h | `buildFrame`, "
         "Layout.cpp |",
         {"buildFrame@Layout.cpp"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placementsOf(QString::fromUtf8(c.map)), c.placements) << c.map;
}

// Two forms give a base: `Name : Base` inside backticks, and a backticked name followed by "(a
// `Base`)". "`frmWizard` (the shell)" gives none. The class name is kept as written, with its
// placeholder and qualifiers.
TEST(MapReading, aBaseIsGivenAsAnOwnFormOrAsAnAside) {
    const MapText map(
        QStringLiteral("a window a class `frm<X> : QDialog`; each page, a `wizard::WizardPage` (a "
                       "`QWidget`), and the main window `frmWizard` (the shell)"));
    // The whole text is one statement, so front() holds every claim.
    std::vector<BaseClaim> claims = baseClaimsIn(map.statements().front());
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].className, QStringLiteral("frm<X>"));
    EXPECT_EQ(claims[0].bases, QStringList{QStringLiteral("QDialog")});
    EXPECT_EQ(claims[1].className, QStringLiteral("wizard::WizardPage"));
    EXPECT_EQ(claims[1].bases, QStringList{QStringLiteral("QWidget")});
}

} // namespace
