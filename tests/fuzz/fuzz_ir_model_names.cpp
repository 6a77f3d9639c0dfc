// The reader of the model-name dumps "PXA06" and "PXA07": against arbitrary pairs of replies, and against
// the controller's own dumps with the 96 names divided between the two in whatever way the input chooses.
#include "FuzzSupport.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRModelNames.h"
#include "commands/IRNamesRead.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

constexpr int settingsLines = 32;

QString oldModel(int slot) {
    return QStringLiteral("old model %1").arg(slot).leftJustified(modIRControl::IRNameWidth);
}

QString modelOf(int slot) {
    return project::ProjectData.IRCode[size_t(slot)].Model.value();
}

// "0B : 41 42 ...": the line's address, then its bytes from column 6 on.
QString dumpLine(int address, const QString &name) {
    QString line = QStringLiteral("%1 :").arg(address, 2, 16, QLatin1Char('0')).toUpper();
    for (QChar c : name)
        line += QStringLiteral(" %1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return line + QStringLiteral("\r\n");
}

// Arbitrary replies: a slot keeps its name unless the reader says it read one, and nothing but names
// changes.
void checkArbitraryReplies(const QString &first, const QString &second) {
    project::SetDefaultData();
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot)
        project::ProjectData.IRCode[size_t(slot)].Model = oldModel(slot);
    const project::ProjectDataRecord before = project::ProjectData;

    const modIRControl::ModelNamesRead read = modIRControl::takeModelNameDumps(first, second);
    const std::vector<int> &unread = read.unread;
    fuzz::require(std::is_sorted(unread.begin(), unread.end()) &&
                      std::adjacent_find(unread.begin(), unread.end()) == unread.end() &&
                      std::all_of(unread.begin(), unread.end(),
                                  [](int slot) { return slot >= 0 && slot < modIRControl::IRSlotCount; }),
                  "unread slots are named once, ascending");
    fuzz::require(!read.splitUnknown || !unread.empty(), "an unknown split leaves names unread");
    project::ProjectDataRecord others = project::ProjectData;
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot) {
        if (std::binary_search(unread.begin(), unread.end(), slot))
            fuzz::require(modelOf(slot) == oldModel(slot), "a slot whose name was not read keeps it");
        const QString shown = modIRControl::ShownName(project::ProjectData.IRCode[size_t(slot)].Model);
        fuzz::require(!shown.contains(QChar(0)) && !shown.contains(QChar(0xFF)),
                      "the slot list shows no unused memory bytes of a name");
        others.IRCode[size_t(slot)].Model = before.IRCode[size_t(slot)].Model;
    }
    fuzz::require(others == before, "only model names change");
}

// The controller's own dumps, the names taken from the input and divided between the pages as its first
// byte says: every slot gets its own name, whatever the split.
void checkEverySplit(const QByteArray &input) {
    if (input.isEmpty())
        return;
    const int namesOnFirstPage = quint8(input[0]) % (modIRControl::IRSlotCount + 1);
    const auto nameOf = [&input](int slot) {
        QString name;
        for (int i = 0; i < modIRControl::IRNameWidth; ++i)
            name += QChar(u'A' + quint8(input[(slot * modIRControl::IRNameWidth + i) % input.size()]) % 26);
        return name;
    };
    QString first;
    QString second;
    for (int line = 0; line < settingsLines; ++line)
        first += dumpLine(line, QString(modIRControl::IRNameWidth, QChar(0xFF)));
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot)
        if (slot < namesOnFirstPage)
            first += dumpLine(settingsLines + slot, nameOf(slot));
        else
            second += dumpLine(slot - namesOnFirstPage, nameOf(slot));
    project::SetDefaultData();
    const modIRControl::ModelNamesRead read =
        modIRControl::takeModelNameDumps(first + QStringLiteral("OK\r\n"), second + QStringLiteral("OK\r\n"));
    fuzz::require(read.unread.empty() && !read.splitUnknown, "the controller's own dumps are read whole");
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot)
        fuzz::require(modelOf(slot) == nameOf(slot), "every name reaches its own slot on any split");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    FuzzedDataProvider input(data, size);
    const QString first = fuzz::textOf(input.ConsumeRandomLengthString());
    const QString second = fuzz::textOf(input.ConsumeRemainingBytesAsString());
    checkArbitraryReplies(first, second);
    checkEverySplit(fuzz::bytesOf(data, size));
    return 0;
}
