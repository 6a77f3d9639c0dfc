// The model-name reader on its own, over generated page forms: "PXA06" of 33 to 256 lines and "PXA07" of 0
// to 256, labelled from several bases, first whole, then with one line damaged at the start, in the middle
// or at the end of either page. Every line of every page holds a name of its own, so a name in a wrong
// slot shows. With the slots' records read beside the pages, what a write of all slots sends back, straight
// after the read and through a saved project.
#include "GeneratedNames.h"
#include "IRSamples.h"
#include "IRSlotDumps.h"
#include "ProgramRestart.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRModelNames.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "harness/Harness.h"
#include "harness/Sanitizer.h"
#include "platform/Encoding.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int slotCount = 96;
constexpr int settingsLines = 32;
constexpr int labels = 256;

using Names = std::array<std::optional<QByteArray>, slotCount>;

// The counting that defines the two dumps, step by step. Each reply, with CR LF twice appended, is split
// at CR LF; a part that is empty or holds no ":" carries nothing. Of "PXA06" the first 32 other parts are
// skipped; every further one gives the next slot, from slot 0, its name: its bytes from column 6 on (hex
// pairs, blanks ignored), which the record keeps as they are. "PXA07" goes on with the next slot without
// skipping, until slot 95 has its name or the parts end. An empty reply ends the reading.
Names countedNames(const QString &first, const QString &second) {
    Names names;
    int slot = 0;
    const auto count = [&](const QString &reply, int skipped) {
        int counted = 0;
        for (const QString &part : (reply + QStringLiteral("\r\n\r\n")).split(QStringLiteral("\r\n"))) {
            if (part.isEmpty() || !part.contains(QLatin1Char(':')) || ++counted <= skipped)
                continue;
            if (slot == slotCount)
                return;
            names[size_t(slot++)] =
                QByteArray::fromHex(QString(part.mid(5)).remove(QLatin1Char(' ')).toLatin1());
        }
    };
    if (first.isEmpty())
        return names;
    count(first, settingsLines);
    if (!second.isEmpty())
        count(second, 0);
    return names;
}

struct PageForm {
    int lines = 0;
    int base = 0;
};

struct Form {
    PageForm first, second;
};

std::string describe(const Form &form) {
    return QStringLiteral("%1@%2 + %3@%4")
        .arg(form.first.lines)
        .arg(form.first.base, 2, 16, QLatin1Char('0'))
        .arg(form.second.lines)
        .arg(form.second.base, 2, 16, QLatin1Char('0'))
        .toStdString();
}

const QString &hexPair(int value) {
    static const std::array<QString, labels> pairs = [] {
        std::array<QString, labels> made;
        for (int n = 0; n < labels; ++n)
            made[size_t(n)] = QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
        return made;
    }();
    return pairs[size_t(value)];
}

// What every line of a page holds from its colon on: a name of its own, 16 characters as hex pairs.
const QString &lineBody(int page, int line) {
    static std::array<std::array<QString, labels + 1>, 2> bodies;
    QString &body = bodies[size_t(page)][size_t(line)];
    if (body.isEmpty()) {
        body = QStringLiteral(" :");
        const QString name = QStringLiteral("PXA0%1 line %2").arg(page + 6).arg(line).leftJustified(16);
        for (QChar c : name)
            body += QLatin1Char(' ') + hexPair(c.unicode());
    }
    return body;
}

// A page as the controller sends it, line by line without line ends: the echo, the data lines, "OK".
QStringList pageLines(int page, PageForm form) {
    QStringList lines{QStringLiteral("PXA0%1").arg(page + 6)};
    for (int line = 0; line < form.lines; ++line)
        lines << hexPair((form.base + line) % labels) + lineBody(page, line);
    lines << QStringLiteral("OK");
    return lines;
}

QString reply(const QStringList &lines) {
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The base of a page that is exactly as a sound controller sends it (echo, data lines labelled in sequence,
// each with 16 whole bytes, "OK"); -1 for one without data lines; nothing for any other.
std::optional<int> soundPageBase(const QStringList &lines) {
    if (lines.size() < 2 || !lines.front().startsWith(QLatin1String("PXA0")) ||
        lines.back() != QLatin1String("OK"))
        return std::nullopt;
    std::optional<int> base;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        bool labelOk = false;
        const int label = QStringView(line).first(2).toInt(&labelOk, 16);
        const QByteArray bytes = QString(line.mid(5)).remove(QLatin1Char(' ')).toLatin1();
        if (!labelOk || line.mid(2, 2) != QLatin1String(" :") || bytes.size() != 32 ||
            QByteArray::fromHex(bytes).toHex().toUpper() != bytes)
            return std::nullopt;
        const int offset = (label - int(i - 1) + labels) % labels;
        if (base && *base != offset)
            return std::nullopt;
        base = offset;
    }
    return base.value_or(-1);
}

bool follows(int label, int other) {
    return (label - other + labels) % labels == 1;
}

// What the reader takes from two pages exactly as a sound controller sends them. Pages that share a base,
// or whose bases lie more than one apart, give the counted names. Bases one apart admit a second reading:
// both pages labelled from the lower base, the page whose labels start higher having lost its first line
// whole, so that its names and those behind it stand one slot later. Nothing in the pages tells the two
// readings apart: a slot gets the counted name only where both readings give it the same, and stays unread
// where they differ.
Names soundPairNames(const QStringList &first, const QStringList &second) {
    const Names counted = countedNames(reply(first), reply(second));
    const int firstBase = soundPageBase(first).value();
    const int secondBase = soundPageBase(second).value();
    if (firstBase < 0 || secondBase < 0 ||
        !(follows(firstBase, secondBase) || follows(secondBase, firstBase)))
        return counted;
    QStringList withLostLine[] = {first, second};
    const bool firstHigher = follows(firstBase, secondBase);
    QString lostLine = hexPair(firstHigher ? secondBase : firstBase) + QStringLiteral(" :");
    for (QChar c : QStringLiteral("its lost line   "))
        lostLine += QLatin1Char(' ') + hexPair(c.unicode());
    withLostLine[firstHigher ? 0 : 1].insert(1, lostLine);
    const Names shifted = countedNames(reply(withLostLine[0]), reply(withLostLine[1]));
    Names names;
    for (size_t slot = 0; slot < slotCount; ++slot)
        if (counted[slot] == shifted[slot])
            names[slot] = counted[slot];
    return names;
}

using Model = project::FixedText<16>;

const Model &oldModel(int slot) {
    static const std::array<Model, slotCount> models = [] {
        std::array<Model, slotCount> made;
        for (int n = 0; n < slotCount; ++n)
            made[size_t(n)] = QStringLiteral("old %1").arg(n);
        return made;
    }();
    return models[size_t(slot)];
}

QByteArray oldModelBytes(int slot) {
    const Model &model = oldModel(slot);
    return {model.bytes().data(), qsizetype(model.bytes().size())};
}

struct Outcome {
    std::vector<int> unread;
    bool splitUnknown = false;
    std::array<Model, slotCount> models;
};

Outcome readPages(const QString &first, const QString &second) {
    for (int slot = 0; slot < slotCount; ++slot)
        project::ProjectData.IRCode[size_t(slot)].Model = oldModel(slot);
    Outcome outcome;
    const modIRControl::ModelNamesRead read = modIRControl::takeModelNameDumps(first, second);
    outcome.unread = read.unread;
    outcome.splitUnknown = read.splitUnknown;
    for (int slot = 0; slot < slotCount; ++slot)
        outcome.models[size_t(slot)] = project::ProjectData.IRCode[size_t(slot)].Model;
    return outcome;
}

bool contains(const std::vector<int> &numbers, int slot) {
    return std::find(numbers.begin(), numbers.end(), slot) != numbers.end();
}

Model modelOf(const QByteArray &bytes) {
    Model model;
    modIRControl::TakeNameBytes(model, bytes);
    return model;
}

std::string holding(int slot, const Model &model, const Model &instead) {
    return QStringLiteral("slot %1 holds '%2', not '%3'")
        .arg(slot)
        .arg(model.value(), instead.value())
        .toStdString();
}

// Empty when the reader gave exactly these names and called exactly the other slots unread, each keeping
// its old name; else the first difference.
std::string differenceFrom(const Outcome &outcome, const Names &expected) {
    std::vector<int> expectedUnread;
    for (int slot = 0; slot < slotCount; ++slot) {
        const std::optional<QByteArray> &name = expected[size_t(slot)];
        if (!name)
            expectedUnread.push_back(slot);
        const Model wanted = name ? modelOf(*name) : oldModel(slot);
        if (outcome.models[size_t(slot)] != wanted)
            return holding(slot, outcome.models[size_t(slot)], wanted);
    }
    if (outcome.unread != expectedUnread)
        return "the unread slots differ from those that kept their old names";
    return {};
}

// Empty when every name the reader took is the slot's own and every slot it did not take keeps its old
// name and is called unread; else the first fault.
std::string misplacedName(const Outcome &outcome, const Names &truth) {
    for (int slot = 0; slot < slotCount; ++slot) {
        const Model &model = outcome.models[size_t(slot)];
        const std::optional<QByteArray> &own = truth[size_t(slot)];
        if (contains(outcome.unread, slot)) {
            if (model != oldModel(slot))
                return holding(slot, model, oldModel(slot)) + " though called unread";
        } else if (!own) {
            return holding(slot, model, Model(QStringLiteral("(no name)")));
        } else if (model != modelOf(*own)) {
            return holding(slot, model, modelOf(*own));
        }
    }
    return {};
}

// The values from `from` to `to` in steps of `step`, `to` always among them.
std::vector<int> spread(int from, int to, int step) {
    std::vector<int> values;
    for (int value = from; value < to; value += step)
        values.push_back(value);
    values.push_back(to);
    return values;
}

// Bases both pages share, and pairs of each page's own bases, far enough apart that no line lost at a
// page's start brings them within one of each other.
const std::pair<int, int> basePairs[] = {{0x00, 0x00}, {0x01, 0x01}, {0x7F, 0x7F},
                                         {0xFF, 0xFF}, {0x00, 0x80}, {0xE0, 0x10}};

const std::pair<int, int> damageBasePairs[] = {{0x00, 0x00}, {0xFF, 0xFF}, {0xE0, 0x10}};

// Bases one apart, either page's the higher, 00 following FF.
const std::pair<int, int> oneApartBasePairs[] = {{0x01, 0x00}, {0x00, 0x01}, {0xFF, 0x00}, {0x7F, 0x80}};

// The sanitizer build reads a form some fifty times slower than the others; there every seventh size of
// "PXA06" stands for the rest, so that a case ends within its time limit.
#ifdef TOLVEX_ADDRESS_SANITIZER
constexpr int firstSizeStep = 7;
#else
constexpr int firstSizeStep = 1;
#endif

bool sharedBase(const Form &form) {
    return form.first.base == form.second.base;
}

class ModelNamePages : public ::testing::Test {
protected:
    void SetUp() override { project::SetDefaultData(); }
};

} // namespace

TEST_F(ModelNamePages, wholeRepliesGiveTheCountedNamesOnEveryForm) {
    int failures = 0;
    for (const auto &[firstBase, secondBase] : basePairs) {
        std::vector<QString> firstReplies(labels + 1);
        std::vector<QString> secondReplies(labels + 1);
        for (int lines = 0; lines <= labels; ++lines) {
            firstReplies[size_t(lines)] = reply(pageLines(0, {lines, firstBase}));
            secondReplies[size_t(lines)] = reply(pageLines(1, {lines, secondBase}));
        }
        // Every size of either page, each with a quarter of the other's sizes; fewer with the other bases.
        const int spacing = firstBase == 0 && secondBase == 0 ? 4 : 29;
        for (int first = settingsLines + 1; first <= labels; first += firstSizeStep) {
            for (int second = first % spacing; second <= labels; second += spacing) {
                const Form form{{first, firstBase}, {second, secondBase}};
                const QString &firstReply = firstReplies[size_t(first)];
                const QString &secondReply = secondReplies[size_t(second)];
                const std::string difference =
                    differenceFrom(readPages(firstReply, secondReply), countedNames(firstReply, secondReply));
                EXPECT_EQ(difference, "") << describe(form);
                if (!difference.empty() && ++failures == 10)
                    return;
            }
        }
    }
}

// Pages labelled from bases one apart, each as a sound controller sends it: they read as each labelled
// from its own base, or as both from the lower one with the other page's first line lost. No name is placed
// by that guess: every slot gets the counted name where both readings give it the same and is unread where
// they differ, and the read says that where the names stand did not show.
TEST_F(ModelNamePages, pagesLabelledOneApartGiveOnlyWhatBothReadingsPlaceAlike) {
    int failures = 0;
    for (const auto &[firstBase, secondBase] : oneApartBasePairs) {
        std::vector<QStringList> firstPages(labels + 1);
        std::vector<QStringList> secondPages(labels + 1);
        for (int lines = 0; lines <= labels; ++lines) {
            firstPages[size_t(lines)] = pageLines(0, {lines, firstBase});
            secondPages[size_t(lines)] = pageLines(1, {lines, secondBase});
        }
        for (int first = settingsLines + 1; first <= labels; first += firstSizeStep) {
            for (int second = first % 29; second <= labels; second += 29) {
                const QStringList &firstPage = firstPages[size_t(first)];
                const QStringList &secondPage = secondPages[size_t(second)];
                const Names expected = soundPairNames(firstPage, secondPage);
                const Outcome outcome = readPages(reply(firstPage), reply(secondPage));
                std::string difference = differenceFrom(outcome, expected);
                const bool readingsDiffer = expected != countedNames(reply(firstPage), reply(secondPage));
                if (difference.empty() && outcome.splitUnknown != readingsDiffer)
                    difference = "the read does not say whether the places of names showed";
                EXPECT_EQ(difference, "") << describe(Form{{first, firstBase}, {second, secondBase}});
                if (!difference.empty() && ++failures == 10)
                    return;
            }
        }
    }
}

namespace {

// The pages of a controller that holds these 96 names, as its dumps show them: "PXA06" with the 32 lines of
// the IR module's settings first and then the names from slot 0, "PXA07" with the names that follow; lines
// beyond the 96 names hold erased memory.
std::array<QStringList, 2> pagesHolding(const std::vector<QByteArray> &names, const Form &form) {
    const auto line = [](int label, const QByteArray &bytes) {
        QString text = hexPair(label % labels) + QStringLiteral(" :");
        for (char byte : bytes)
            text += QLatin1Char(' ') + hexPair(quint8(byte));
        return text;
    };
    const auto nameOf = [&names](int slot) {
        return slot < slotCount ? names[size_t(slot)] : QByteArray(16, '\xFF');
    };
    QStringList first{QStringLiteral("PXA06")};
    for (int n = 0; n < form.first.lines; ++n)
        first << line(form.first.base + n,
                      n < settingsLines ? QByteArray(16, char(0x40 + n)) : nameOf(n - settingsLines));
    QStringList second{QStringLiteral("PXA07")};
    const int namesOnFirst = std::max(0, form.first.lines - settingsLines);
    for (int n = 0; n < form.second.lines; ++n)
        second << line(form.second.base + n, nameOf(namesOnFirst + n));
    return {first << QStringLiteral("OK"), second << QStringLiteral("OK")};
}

// What the controller holds: the model names of its pages and the 256-byte record of each slot.
struct Held {
    std::vector<QByteArray> models;
    std::vector<QByteArray> records;
};

// Slot records with these function names: a code in two of every three slots, none in the third, and
// Reserved3 bytes, learn modes and bus IR command entries that differ from slot to slot.
std::vector<QByteArray> recordsHolding(const std::vector<QByteArray> &functions) {
    std::vector<QByteArray> records;
    for (int slot = 0; slot < slotCount; ++slot) {
        modIRControl::IRDeviceRecord record =
            modIRControl::BuildIRDeviceRecord(slot % 3 == 2 ? QByteArray() : learnedSample, slot, QString(),
                                              quint8(slot * 53), quint8(slot % 5), quint8(slot),
                                              quint8(slotCount - slot))
                .value();
        const QByteArray &function = functions[size_t(slot)];
        std::copy(function.begin(), function.end(), record.begin() + modIRControl::IRRecordOffset::Function);
        record[modIRControl::IRRecordOffset::Crc] = modIRControl::IRDeviceRecordCrc(record);
        records.push_back(recordBytes(record));
    }
    return records;
}

// Every slot read from its dump into the record.
void readSlots(const std::vector<QByteArray> &records) {
    for (int slot = 0; slot < slotCount; ++slot) {
        const QString dump = QString::fromLatin1(joinedLines(slotDumpLines(records[size_t(slot)], slot)));
        ASSERT_NE(modIRControl::takeIRSlotDumpIntoRecord(slot, dump), modIRControl::IRSlotRead::Unreadable);
    }
}

// What a write of all slots with nothing edited leaves in the controller: each slot's record as the
// write builds it from the names its row shows (a full write sends it; a fast one finds the slot unchanged
// only when it is the controller's, and sends it otherwise), and the bytes of its "PIPM" request where
// the write sends a model name.
Held afterWriteAll(Held held) {
    for (int slot = 0; slot < slotCount; ++slot) {
        const project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
        const QString shownModel = modIRControl::ShownName(rec.Model);
        const auto sent =
            modIRControl::TakeNamesToWrite(slot, shownModel, modIRControl::ShownName(rec.Function));
        if (!sent)
            continue;
        held.records[size_t(slot)] = recordBytes(
            modIRControl::BuildIRDeviceRecord(modIRControl::GetSlotCode(slot), slot, sent->function,
                                              rec.Reserved3, rec.LearnMode, rec.KnxCmd, rec.BusCmd)
                .value());
        if (!modIRControl::ModelNameUnread(slot, shownModel))
            held.models[size_t(slot)] = QByteArray::fromHex(
                modIRControl::ModelNameRequest(slot, sent->model).value().mid(6).toLatin1());
    }
    return held;
}

// The project saved, the program started afresh (every byte of the record zero, then a new project's
// defaults, nothing left of the last read) and the project loaded as the main window loads it: through a
// file, or, where a sync to the disk for every case would take too long, through the bytes a save writes
// into it and a load reads from it.
void throughASavedProject(bool onDisk) {
    const QString path = harness::scratchPath(QStringLiteral("names.qlv"));
    QByteArray file;
    if (onDisk)
        ASSERT_TRUE(modFile::SaveProject(path));
    else
        file = project::headerBytes(project::ProjectHeader) + project::dataBytes(project::ProjectData);
    startProgramAfresh();

    // A load starts from a new project's defaults, as the main window's does.
    project::SetDefaultData();
    if (onDisk) {
        ASSERT_TRUE(modFile::LoadProject(path));
        harness::boxes().clear();
    } else {
        ASSERT_TRUE(project::readHeader(file, project::ProjectHeader));
        ASSERT_TRUE(
            project::readData(QByteArrayView(file).sliced(project::ProjectHeaderSize), project::ProjectData));
    }
    modIRControl::ForgetNamesUnread();
}

// Empty when the controller holds what was expected; else the first slot that differs.
std::string differenceFrom(const Held &after, const Held &expected) {
    for (int slot = 0; slot < slotCount; ++slot) {
        const auto differ = [slot](const char *what, const QByteArray &is, const QByteArray &was) {
            return "slot " + std::to_string(slot) + "'s " + what + " holds " + is.toHex(' ').toStdString() +
                   " after the write, not " + was.toHex(' ').toStdString();
        };
        if (after.models[size_t(slot)] != expected.models[size_t(slot)])
            return differ("model name", after.models[size_t(slot)], expected.models[size_t(slot)]);
        if (after.records[size_t(slot)] != expected.records[size_t(slot)])
            return differ("record", after.records[size_t(slot)], expected.records[size_t(slot)]);
    }
    return {};
}

} // namespace

// A read of all slots and their model names followed by a write of all slots with nothing edited leaves
// the controller byte for byte as it was, straight away and after the project was saved, the program
// started afresh and the project loaded: names of every length with every byte value at their start,
// middle and end, model and function names alike, slots with a code and without one, each on the form
// that holds all 96 names, and in turn on every form of the tables above (through a file on disk for one
// form of each pair of bases and a few sets of names). The names the read takes are those the
// counting gives; a name goes back as it was read, and a slot the read left unread gets no name from the
// first write, while after the load it gets the name the project holds, which the load made the user's.
TEST_F(ModelNamePages, readThenWriteAll_directlyAndThroughASavedProject_leavesTheControllerByteForByte) {
    const std::vector<std::vector<QByteArray>> states = generatednames::groupsOf(slotCount);
    // The slots' records do not depend on the pages' form: the runs of the one form read them, and the runs
    // of the other forms find them in the project as the last of those left them.
    struct Run {
        size_t state;
        Form form;
        bool slotsRead;
        bool onDisk;
    };
    std::vector<Run> runs;
    for (size_t state = 0; state < states.size(); ++state)
        runs.push_back({state, {{96, 0x00}, {32, 0x00}}, true, state % 32 == 0});
    std::vector<std::pair<int, int>> pairs(std::begin(basePairs), std::end(basePairs));
    pairs.insert(pairs.end(), std::begin(oneApartBasePairs), std::end(oneApartBasePairs));
    for (const auto &[firstBase, secondBase] : pairs)
        for (int first = settingsLines + 1; first <= labels; first += 7 * firstSizeStep)
            for (int second = first % 29; second <= labels; second += 29)
                runs.push_back({runs.size() % states.size(),
                                {{first, firstBase}, {second, secondBase}},
                                false,
                                first == settingsLines + 1 && second == first % 29});

    std::vector<QByteArray> records;
    int failures = 0;
    for (const auto &[state, form, slotsRead, onDisk] : runs) {
        if (slotsRead)
            records = recordsHolding(states[(state + 1) % states.size()]);
        const Held held{states[state], records};
        const std::array<QStringList, 2> pages = pagesHolding(held.models, form);
        const Outcome outcome = readPages(reply(pages[0]), reply(pages[1]));
        if (slotsRead)
            readSlots(held.records);
        std::string fault = differenceFrom(outcome, soundPairNames(pages[0], pages[1]));
        if (fault.empty())
            fault = differenceFrom(afterWriteAll(held), held);
        if (fault.empty()) {
            throughASavedProject(onDisk);
            Held expected = held;
            for (int slot : outcome.unread)
                expected.models[size_t(slot)] = oldModelBytes(slot);
            fault = differenceFrom(afterWriteAll(held), expected);
            if (!fault.empty())
                fault += " (after the load)";
        }
        EXPECT_EQ(fault, "") << describe(form) << ", names " << state;
        if (!fault.empty() && ++failures == 10)
            return;
    }
}

namespace {

enum class Damage {
    Missing,         // left out whole, with its line end
    Noise,           // every byte noise, without a ":"
    LabelNext,       // its label changed to the next line's
    LabelPrevious,   // its label changed to the previous line's
    LabelFar,        // its label changed to another one far off
    LabelUnreadable, // its label no hex digits
    BytesUnreadable, // a digit of its bytes no hex digit
    Doubled,         // sent twice
};

constexpr Damage allDamages[] = {Damage::Missing,         Damage::Noise,    Damage::LabelNext,
                                 Damage::LabelPrevious,   Damage::LabelFar, Damage::LabelUnreadable,
                                 Damage::BytesUnreadable, Damage::Doubled};

// A label changed to another one that could stand there.
bool labelChanged(Damage damage) {
    return damage == Damage::LabelNext || damage == Damage::LabelPrevious || damage == Damage::LabelFar;
}

const char *damageName(Damage damage) {
    switch (damage) {
    case Damage::Missing:
        return "missing";
    case Damage::Noise:
        return "noise";
    case Damage::LabelNext:
        return "label of the next line";
    case Damage::LabelPrevious:
        return "label of the previous line";
    case Damage::LabelFar:
        return "label far off";
    case Damage::LabelUnreadable:
        return "label unreadable";
    case Damage::BytesUnreadable:
        return "bytes unreadable";
    case Damage::Doubled:
        return "doubled";
    }
    return "";
}

void damageLine(QStringList &lines, int dataLine, Damage damage) {
    const int at = 1 + dataLine; // behind the echo
    QString &line = lines[at];
    const int label = QStringView(line).first(2).toInt(nullptr, 16);
    const auto relabel = [&line](int value) { line.replace(0, 2, hexPair((value + labels) % labels)); };
    switch (damage) {
    case Damage::Missing:
        lines.removeAt(at);
        break;
    case Damage::Noise:
        line = QString(line.size(), QChar(0xA7));
        break;
    case Damage::LabelNext:
        relabel(label + 1);
        break;
    case Damage::LabelPrevious:
        relabel(label - 1);
        break;
    case Damage::LabelFar:
        relabel(label + 0x5A);
        break;
    case Damage::LabelUnreadable:
        line.replace(0, 2, QStringLiteral("?!"));
        break;
    case Damage::BytesUnreadable:
        line[9] = QLatin1Char('G');
        break;
    case Damage::Doubled:
        lines.insert(at, line);
        break;
    }
}

struct DamageCase {
    Form form;
    int page; // 0 "PXA06", 1 "PXA07"
    int line;
    Damage damage;

    [[nodiscard]] int pageLines() const { return page == 0 ? form.first.lines : form.second.lines; }
};

std::string describe(const DamageCase &c) {
    return describe(c.form) + (c.page == 0 ? ", PXA06" : ", PXA07") + " line " + std::to_string(c.line) +
           " " + damageName(c.damage);
}

// The damages that can leave a sound pair of another form: a line left out whole at a page's start or
// end, and the label of a page's only line changed (the page then looks labelled from another base).
bool leavesNoTrace(const DamageCase &c) {
    return (c.damage == Damage::Missing && (c.line == 0 || c.line == c.pageLines() - 1)) ||
           (labelChanged(c.damage) && c.pageLines() == 1);
}

// The lines each page has damaged in turn: the first, the one after it, the middle one, the one before the
// last, the last (each once on a short page).
std::vector<int> damagedLines(int lines) {
    std::set<int> chosen;
    for (int line : {0, 1, lines / 2, lines - 2, lines - 1})
        if (line >= 0 && line < lines)
            chosen.insert(line);
    return {chosen.begin(), chosen.end()};
}

// The slots a damage may cost at most beyond those the form itself leaves without a name: the damaged
// line's own, and before a page's last line that line's too; near a page's start, where the other page
// cannot tell where its lines begin (another base, or fewer than two lines that agree), that page's names;
// near the end of "PXA06", whose length fixes where the names of "PXA07" start, those names.
std::set<int> mayCost(const DamageCase &c) {
    const int namesOnFirst = std::max(0, c.form.first.lines - settingsLines);
    const auto slotsOf = [](int from, int count) {
        std::set<int> numbers;
        for (int slot = std::max(0, from); slot < std::min(slotCount, from + count); ++slot)
            numbers.insert(slot);
        return numbers;
    };
    const bool nearStart = c.line <= 1;
    const bool nearEnd = c.line >= c.pageLines() - 2;
    const bool beforeLast = c.line == c.pageLines() - 2;
    std::set<int> cost =
        slotsOf(c.page == 0 ? c.line - settingsLines : namesOnFirst + c.line, beforeLast ? 2 : 1);
    const bool otherPageTells =
        sharedBase(c.form) && (c.page == 0 ? c.form.second.lines : c.form.first.lines) > 1;
    if (nearStart && !otherPageTells)
        cost.merge(c.page == 0 ? slotsOf(0, slotCount) : slotsOf(namesOnFirst, c.form.second.lines));
    if (c.page == 0 && nearEnd)
        cost.merge(slotsOf(namesOnFirst, c.form.second.lines));
    return cost;
}

} // namespace

// A damaged line never puts a name into a wrong slot; a slot whose name could not be placed keeps its old
// one and is called unread. Where the damaged pages are exactly a sound pair of another form (a line left
// out whole at a page's start or end, a page's only line labelled otherwise), the reader gives what it
// gives for that form: the counted names, or with bases one apart only those both readings place alike.
TEST_F(ModelNamePages, oneDamagedLineNeverPutsANameIntoAWrongSlot) {
    std::vector<Form> forms;
    for (const auto &[firstBase, secondBase] : damageBasePairs) {
        // The smallest second pages line by line, where a damaged line stands next to both ends.
        std::vector<int> secondSizes{0, 1, 2, 3};
        for (int size : spread(4, labels, 23))
            secondSizes.push_back(size);
        for (int first : spread(settingsLines + 1, labels, 31 * firstSizeStep))
            for (int second : secondSizes)
                forms.push_back({{first, firstBase}, {second, secondBase}});
        // Pages that hold exactly the 96 names between them.
        for (int names : spread(0, slotCount, 16))
            forms.push_back({{settingsLines + names, firstBase}, {slotCount - names, secondBase}});
    }

    int failures = 0;
    int soundForms = 0;
    for (const Form &form : forms) {
        const QStringList pages[] = {pageLines(0, form.first), pageLines(1, form.second)};
        const QString replies[] = {reply(pages[0]), reply(pages[1])};
        const std::optional<int> bases[] = {soundPageBase(pages[0]), soundPageBase(pages[1])};
        const Names truth = countedNames(replies[0], replies[1]);
        std::vector<int> truthUnread;
        for (int slot = 0; slot < slotCount; ++slot)
            if (!truth[size_t(slot)])
                truthUnread.push_back(slot);
        for (int page : {0, 1}) {
            const int lines = page == 0 ? form.first.lines : form.second.lines;
            for (int line : damagedLines(lines)) {
                for (Damage damage : allDamages) {
                    const DamageCase c{form, page, line, damage};
                    QStringList damaged = pages[page];
                    damageLine(damaged, line, damage);
                    const QString damagedReply = reply(damaged);
                    const QString &first = page == 0 ? damagedReply : replies[0];
                    const QString &second = page == 1 ? damagedReply : replies[1];
                    const Outcome outcome = readPages(first, second);
                    std::string fault;
                    if ((page == 0 ? soundPageBase(damaged) : bases[0]) &&
                        (page == 1 ? soundPageBase(damaged) : bases[1])) {
                        ++soundForms;
                        EXPECT_TRUE(leavesNoTrace(c)) << describe(c);
                        fault = differenceFrom(outcome, soundPairNames(page == 0 ? damaged : pages[0],
                                                                       page == 1 ? damaged : pages[1]));
                    } else {
                        fault = misplacedName(outcome, truth);
                        const std::set<int> allowed = mayCost(c);
                        for (int slot : outcome.unread)
                            if (!contains(truthUnread, slot) && !allowed.count(slot) && fault.empty())
                                fault = "slot " + std::to_string(slot) + " is lost to the damage";
                    }
                    EXPECT_EQ(fault, "") << describe(c);
                    if (!fault.empty() && ++failures == 20)
                        return;
                }
            }
        }
    }
    EXPECT_GT(soundForms, 0);
}

// Signs that a page's lines cannot all be placed, each on the form 96+32 labelled from 00: the names that
// stand where their places show are taken, the others are not, and nothing lands in a wrong slot.
TEST_F(ModelNamePages, linesWhosePlaceOnlyTheirSurroundingsShow) {
    const QStringList first = pageLines(0, {96, 0x00});
    const QStringList second = pageLines(1, {32, 0x00});
    const auto without = [](QStringList lines, int from, int count) {
        lines.remove(from, count);
        return lines;
    };
    const auto relabelled = [](QStringList lines, int dataLine, const char *label) {
        lines[1 + dataLine].replace(0, 2, QLatin1String(label));
        return lines;
    };
    // The first dump cut by a pause right behind its line of slot 40: its rest comes late, in front of the
    // second dump.
    const QStringList firstPart = first.mid(0, 1 + 32 + 41);
    const QStringList rest = first.mid(1 + 32 + 41);
    const auto slotsFrom = [](int from) {
        std::vector<int> numbers;
        for (int slot = from; slot < slotCount; ++slot)
            numbers.push_back(slot);
        return numbers;
    };
    const struct {
        const char *what;
        QString first, second;
        std::vector<int> unread;
    } cases[] = {
        {"the rest of the first dump in front of the second's echo", reply(firstPart), reply(rest + second),
         slotsFrom(41)},
        {"the rest of the first dump in front of a second dump without echo", reply(firstPart),
         reply(rest + second.mid(1)), slotsFrom(41)},
        {"both dumps without echo", reply(first.mid(1)), reply(second.mid(1)), {}},
        {"the second dump's first two labels changed",
         reply(first),
         reply(relabelled(relabelled(second, 0, "7A"), 1, "3C")),
         {64, 65}},
        {"the second dump's first two labels changed, a line between them left out",
         reply(first),
         reply(relabelled(relabelled(without(second, 2, 1), 0, "7A"), 1, "3C")),
         {64, 65, 66}},
        {"lines ending in CR alone from the first dump's line of slot 50 on",
         reply(first).replace(reply(first.mid(1 + 32 + 50)),
                              first.mid(1 + 32 + 50).join(QLatin1Char('\r')) + QLatin1Char('\r')),
         reply(second), slotsFrom(64)},
        {"a line ending in CR alone in the middle of the second dump",
         reply(first),
         reply(second).replace(QStringLiteral("\r\n0A :"), QStringLiteral("\r0A :")),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Names expected = countedNames(reply(first), reply(second));
        for (int slot : c.unread)
            expected[size_t(slot)].reset();
        EXPECT_EQ(differenceFrom(readPages(c.first, c.second), expected), "");
    }
}
