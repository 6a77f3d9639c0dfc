#include "BuiltInTexts.h"

#include "harness/Harness.h"
#include "harness/PrintQt.h"
#include "platform/ControlLookup.h"
#include "text/AddedControlTexts.h"
#include "text/FormLanguage.h"
#include "text/FormTexts.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

using modLanguage::LanguageText;

namespace {

QString besideTheProgram() {
    return QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"));
}

QByteArray shippedFile() {
    QFile file(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// One text line of the file, by byte offsets: where it starts and where its CR LF starts.
struct FileLine {
    int id;
    qsizetype start;
    qsizetype lineEnd;
};

std::vector<FileLine> textLines(const QByteArray &file) {
    std::vector<FileLine> lines;
    for (qsizetype start = file.indexOf('\n') + 1; start < file.size();) {
        const qsizetype lineEnd = file.indexOf("\r\n", start);
        lines.push_back({file.mid(start, file.indexOf('\t', start) - start).toInt(), start, lineEnd});
        start = lineEnd + 2;
    }
    return lines;
}

// Where in a line the copy of the file breaks off.
enum class Place {
    AtLineEnd,
    InTheNumber,
    AfterTheNumber,
    InTheGerman,
    InTheEnglish,
    InTheEmptyColumns,
    BeforeTheLineEnd,
    BetweenCrAndLf,
};

struct PlaceCase {
    Place place;
    const char *name;
    bool lineCut; // the line's text is cut: the report names the line; else the first text the file lacks
};

const PlaceCase places[] = {
    {Place::AtLineEnd, "at a line end", false},
    {Place::InTheNumber, "in the number", true},
    {Place::AfterTheNumber, "after the number", true},
    {Place::InTheGerman, "in the German", true},
    {Place::InTheEnglish, "in the English", true},
    {Place::InTheEmptyColumns, "in the empty columns", true},
    {Place::BeforeTheLineEnd, "before the line end", false},
    {Place::BetweenCrAndLf, "between CR and LF", false},
};

qsizetype nthTab(const QByteArray &file, const FileLine &line, int n) {
    qsizetype at = line.start - 1;
    for (int i = 0; i < n; ++i)
        at = file.indexOf('\t', at + 1);
    return at;
}

// The middle of field n (1-based tab count before it): its first half stays.
qsizetype inField(const QByteArray &file, const FileLine &line, int n) {
    const qsizetype from = nthTab(file, line, n) + 1;
    return from + (file.indexOf('\t', from) - from) / 2;
}

qsizetype cutOffset(const QByteArray &file, const FileLine &line, Place place) {
    switch (place) {
    case Place::AtLineEnd:
        return line.lineEnd + 2;
    case Place::InTheNumber:
        return line.start + 1;
    case Place::AfterTheNumber:
        return nthTab(file, line, 1) + 1;
    case Place::InTheGerman:
        return inField(file, line, 2);
    case Place::InTheEnglish:
        return inField(file, line, 3);
    case Place::InTheEmptyColumns:
        return nthTab(file, line, 4) + 1;
    case Place::BeforeTheLineEnd:
        return line.lineEnd;
    case Place::BetweenCrAndLf:
        return line.lineEnd + 1;
    }
    return 0;
}

// The line that holds this share of the file's bytes; the header's share goes to the first text line.
const FileLine &lineAtShare(const std::vector<FileLine> &lines, qsizetype fileSize, double share) {
    const auto at = qsizetype(double(fileSize) * share);
    for (const FileLine &line : lines)
        if (line.lineEnd + 2 > at)
            return line;
    return lines.back();
}

bool isControlText(int id) {
    return id >= 1 && id <= 482;
}

// What the program shows for a text number once the language is loaded: a control text as the windows
// take it, a message from the table.
QString shownText(int id) {
    return isControlText(id) ? modLanguage::FormText(id) : LanguageText[id];
}

std::map<int, QString> loadAndTakeTexts(const QByteArray &content, qint16 language) {
    QFile file(besideTheProgram());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    LanguageText.fill(QString());
    modLanguage::LoadLanguage(language);
    EXPECT_EQ(modLanguage::LanguageID, language);
    std::map<int, QString> shown;
    for (const auto &[id, german] : builtInTexts())
        shown[id] = shownText(id);
    return shown;
}

// Every window, built from the text tables: one control for each entry, so that the texts reach the
// controls as the program's windows get them.
class Windows {
public:
    Windows() {
        for (const auto &entry : modLanguage::FormTextTable()) {
            QWidget &window = windowNamed(entry.window);
            QWidget *control = entry.property == platform::ControlProperty::Caption
                                   ? static_cast<QWidget *>(new QLabel(&window))
                                   : static_cast<QWidget *>(new QPlainTextEdit(&window));
            (void)platform::named(control, QString::fromLatin1(entry.control), entry.index);
        }
        for (const auto &entry : modLanguage::AddedControlTextTable()) {
            QWidget &window = windowNamed(entry.window);
            if (entry.control && !platform::findControl(window, entry.control, entry.index))
                (void)platform::named(new QLabel(&window), QString::fromLatin1(entry.control), entry.index);
        }
    }

    // The controls (and windows) whose text or tip is empty after the windows applied their texts, among
    // those that the whole file fills.
    QStringList blank(const std::map<int, QString> &filledByWholeFile) {
        QStringList found;
        for (auto &[name, window] : m_windows)
            modLanguage::SetFormLanguage(*window, false);
        for (const auto &entry : modLanguage::FormTextTable()) {
            const auto filled = filledByWholeFile.find(entry.id);
            if (filled == filledByWholeFile.end() || filled->second.isEmpty())
                continue;
            const QObject *control =
                platform::findControl(windowNamed(entry.window), entry.control, entry.index);
            if (shown(control).isEmpty())
                found << QStringLiteral("%1 %2(%3)").arg(entry.window, entry.control).arg(entry.index);
        }
        for (const auto &entry : modLanguage::AddedControlTextTable()) {
            QWidget &window = windowNamed(entry.window);
            const auto *control =
                entry.control
                    ? qobject_cast<const QWidget *>(platform::findControl(window, entry.control, entry.index))
                    : &window;
            const QString text = entry.property == platform::ControlProperty::WindowTitle
                                     ? control->windowTitle()
                                 : entry.property == platform::ControlProperty::ToolTip ? control->toolTip()
                                                                                        : shown(control);
            if (text.isEmpty())
                found << QStringLiteral("%1 %2(%3), text %4")
                             .arg(entry.window, entry.control ? entry.control : "(window)")
                             .arg(entry.index)
                             .arg(entry.id);
        }
        return found;
    }

private:
    static QString shown(const QObject *control) {
        if (const auto *label = qobject_cast<const QLabel *>(control))
            return label->text();
        const auto *box = qobject_cast<const QPlainTextEdit *>(control);
        return box ? box->toPlainText() : QString();
    }

    QWidget &windowNamed(const char *name) {
        std::unique_ptr<QWidget> &window = m_windows[QString::fromLatin1(name)];
        if (!window) {
            window = std::make_unique<QWidget>();
            window->setObjectName(QString::fromLatin1(name));
        }
        return *window;
    }

    std::map<QString, std::unique_ptr<QWidget>> m_windows;
};

} // namespace

// What the start reports about a copy cut at byte at: a line whose text is cut is named by its number; a
// copy cut at a line end is whole in every line and lacks the texts of the lines after it, the lowest of
// which it names. Both are texts of the file too: in German unless the file gave them before the cut.
QString expectedReport(const PlaceCase &c, qsizetype lineNumber, const std::vector<FileLine> &lines,
                       qsizetype at, const std::map<int, QString> &shownTexts) {
    if (c.lineCut)
        return shownTexts.at(msg::LanguageCutShort).arg(besideTheProgram()).arg(lineNumber);
    std::set<int> lacking;
    for (const auto &[id, text] : builtInTexts())
        lacking.insert(id);
    for (const FileLine &line : lines)
        if (at >= line.lineEnd)
            lacking.erase(line.id);
    if (lacking.empty())
        return {};
    return shownTexts.at(msg::LanguageLineMissing).arg(besideTheProgram()).arg(*lacking.begin());
}

// A copy of Language.dat cut off anywhere, at a line end or inside a line, from near its start to its very
// end: every line before the cut gives its text, the cut line only when all of its text came, and every
// text after it is the built-in German. So no caption and no message that the whole file fills comes
// blank, and a cut copy is reported once, naming the file and the line cut or the first text it lacks; a
// copy that lacks nothing says nothing.
TEST(CutLanguageFile, noCaptionOrMessageComesBlankAndACutIsReportedOnce) {
    const QByteArray whole = shippedFile();
    const std::vector<FileLine> lines = textLines(whole);
    ASSERT_GT(lines.size(), 800u);
    const std::map<int, QString> german = builtInTexts();
    Windows windows;

    for (const qint16 language : {qint16(1), qint16(2)}) {
        const std::map<int, QString> wholeTexts = loadAndTakeTexts(whole, language);
        ASSERT_EQ(modLanguage::LanguageLoadProblem(), QString());
        // The shares pick the line that holds that share of the file's bytes; 1.0 the last line.
        for (const double share : {0.001, 0.1, 0.25, 0.4, 0.5, 0.75, 0.9, 0.999, 1.0}) {
            const FileLine &cutLine = lineAtShare(lines, whole.size(), share);
            const qsizetype lineNumber = whole.left(cutLine.start).count('\n') + 1;
            for (const PlaceCase &c : places) {
                const qsizetype at = cutOffset(whole, cutLine, c.place);
                SCOPED_TRACE(testing::Message()
                             << "language " << language << ", cut " << c.name << " of line " << lineNumber
                             << " (text " << cutLine.id << "), byte " << at);
                const std::map<int, QString> shown = loadAndTakeTexts(whole.left(at), language);

                // A line comes whole when everything before its line end came: each line of the shipped
                // file is as wide as its header.
                std::map<int, QString> expected = german;
                for (const FileLine &line : lines)
                    if (at >= line.lineEnd)
                        expected[line.id] = wholeTexts.at(line.id);
                QList<int> blank;
                QList<int> notAsExpected;
                for (const auto &[id, text] : shown) {
                    if (text.isEmpty() && !wholeTexts.at(id).isEmpty())
                        blank << id;
                    if (text != expected[id])
                        notAsExpected << id;
                }
                EXPECT_EQ(blank, QList<int>());
                EXPECT_EQ(notAsExpected, QList<int>());
                EXPECT_EQ(windows.blank(wholeTexts), QStringList());
                EXPECT_EQ(modLanguage::LanguageFileProblem(),
                          expectedReport(c, lineNumber, lines, at, expected));
            }
        }
    }
}
