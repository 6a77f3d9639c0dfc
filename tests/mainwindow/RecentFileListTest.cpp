/*
 * Checks modHelp::AddRecentFile and modHelp::ShortenPath against tables of cases, each run through
 * one after another in a single test. For each recent-file case, an array is built from the
 * "before" list, one path is added, and the result is compared with an array built from the
 * "after" list. The shortening cases use a limit of 50 and also check that no result is longer
 * than 51 characters.
 */
#include "mainwindow/RecentFileList.h"
#include "harness/PrintQt.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Fills the slots from index 0 onward and leaves later slots as default-constructed, so a table
// entry of "" is a gap in the middle of the list.
modHelp::RecentFileArray listOf(const QStringList &entries) {
    modHelp::RecentFileArray list;
    for (qsizetype i = 0; i < entries.size(); ++i)
        list[i] = entries[i];
    return list;
}

} // namespace

// Adding a path never leaves it in two slots, and letter case counts: "/p/Anlage.qlv" and
// "/p/anlage.qlv" stay as separate entries. Gaps are removed only when an existing entry is moved
// up.
TEST(RecentFileList, addingAPathPutsItOnTopWithoutEverMakingATwin) {
    const QStringList ten = {"/p/0.qlv", "/p/1.qlv", "/p/2.qlv", "/p/3.qlv", "/p/4.qlv",
                             "/p/5.qlv", "/p/6.qlv", "/p/7.qlv", "/p/8.qlv", "/p/9.qlv"};
    // Each case is one list before, one added path and the whole expected list after.
    const struct {
        const char *situation;
        QStringList before;
        QString path;
        QStringList after;
    } cases[] = {
        {"first file on an empty list", {}, "/p/a.qlv", {"/p/a.qlv"}},
        {"new path goes on top", {"/p/a.qlv", "/p/b.qlv"}, "/p/c.qlv", {"/p/c.qlv", "/p/a.qlv", "/p/b.qlv"}},
        {"known path moves up, the others keep their order",
         {"/p/a.qlv", "/p/b.qlv", "/p/c.qlv"},
         "/p/c.qlv",
         {"/p/c.qlv", "/p/a.qlv", "/p/b.qlv"}},
        {"the top entry again changes nothing",
         {"/p/a.qlv", "/p/b.qlv"},
         "/p/a.qlv",
         {"/p/a.qlv", "/p/b.qlv"}},
        {"a new path pushes the oldest of ten out",
         ten,
         "/p/new.qlv",
         {"/p/new.qlv", "/p/0.qlv", "/p/1.qlv", "/p/2.qlv", "/p/3.qlv", "/p/4.qlv", "/p/5.qlv", "/p/6.qlv",
          "/p/7.qlv", "/p/8.qlv"}},
        {"the last of ten moves up and nothing drops out",
         ten,
         "/p/9.qlv",
         {"/p/9.qlv", "/p/0.qlv", "/p/1.qlv", "/p/2.qlv", "/p/3.qlv", "/p/4.qlv", "/p/5.qlv", "/p/6.qlv",
          "/p/7.qlv", "/p/8.qlv"}},
        {"letter case makes a different entry",
         {"/p/Anlage.qlv"},
         "/p/anlage.qlv",
         {"/p/anlage.qlv", "/p/Anlage.qlv"}},
        {"gaps close when the path was on the list",
         {"/p/a.qlv", "", "/p/b.qlv", "", "/p/c.qlv"},
         "/p/b.qlv",
         {"/p/b.qlv", "/p/a.qlv", "/p/c.qlv"}},
        {"gaps stay when the path is new",
         {"/p/a.qlv", "", "/p/b.qlv"},
         "/p/c.qlv",
         {"/p/c.qlv", "/p/a.qlv", "", "/p/b.qlv"}},
    };
    for (const auto &c : cases) {
        modHelp::RecentFileArray list = listOf(c.before);
        modHelp::AddRecentFile(list, c.path);
        // The situation text names the failing row, since every row runs inside this one test.
        EXPECT_EQ(list, listOf(c.after)) << c.situation;
    }
}

// The 51-x case gives "xxx..." plus 44 x's, which is 3 + 3 + 44 = 50 characters. The 50-x case is
// left as it is.
TEST(RecentFileList, longPathsKeepTheirStartAndTheirTailFromAFolderOn) {
    const struct {
        QString path;
        QString shown;
    } cases[] = {
        {"C:\\Projekte\\Kunden\\Neubau Mehrfamilienhaus\\Erdgeschoss\\anlage.qlv",
         "C:\\...\\Erdgeschoss\\anlage.qlv"},
        {"C:\\A\\Projektdateien_fuer_die_Haussteuerung_im_Neubau_2009.qlv",
         "C:\\...en_fuer_die_Haussteuerung_im_Neubau_2009.qlv"},
        {"/home/installer/projekte/kunden/neubau/erdgeschoss/anlage.qlv",
         "/ho.../kunden/neubau/erdgeschoss/anlage.qlv"},
        {QString(50, QLatin1Char('x')), QString(50, QLatin1Char('x'))},
        {QString(51, QLatin1Char('x')), "xxx..." + QString(44, QLatin1Char('x'))},
        {"/p/short.qlv", "/p/short.qlv"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(modHelp::ShortenPath(c.path, 50), c.shown) << c.path.toStdString();
        // The result may be at most one character over the limit of 50.
        EXPECT_LE(modHelp::ShortenPath(c.path, 50).size(), 51);
    }
}
