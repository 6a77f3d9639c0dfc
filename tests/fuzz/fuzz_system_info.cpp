// The readers of the controller's replies about itself against arbitrary replies: the system information
// ("PXI") with its component marks, the mode flags ("PXM??"), the front light ("PXL??") and the IR
// module's version ("PIL0"). The last input byte chooses the reply.
#include "FuzzSupport.h"

#include "commands/IRDeviceCommands.h"
#include "link/ComponentMarks.h"
#include "link/SystemCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <map>

namespace {

// The reply kinds in the order the switch tests them. ReplyCount is only the bound for the choice,
// so the chosen value runs from 0 to 3 and 3 (IRVersion) reaches the default branch.
enum Reply { SystemInfo, ModeFlags, FrontLight, IRVersion, ReplyCount };

// Not a truth value: a flag that still holds it was not written.
constexpr project::Flag unwritten = 0x55;

// True only for the two truth values. The unwritten mark and any other byte fail, which is how the
// checks tell a written flag from one left alone.
bool isFlag(project::Flag flag) {
    return flag == project::FlagTrue || flag == project::FlagFalse;
}

// Keeps the last mark given to each component, so the checks can compare the marks with the
// record. A second mark for the same element replaces the first.
class RecordedMarks final : public ComponentMarks {
public:
    void SetComponentMark(int element, bool present) override {
        // Any element below zero or above ExpansionCard ends the run.
        fuzz::require(element >= 0 && element <= ExpansionCard, "marks only the listed components");
        last[element] = present;
    }
    // False both for an element never marked and for one whose last mark differs from present.
    [[nodiscard]] bool shows(int element, bool present) const {
        const auto mark = last.find(element);
        return mark != last.end() && mark->second == present;
    }
    std::map<int, bool> last;
};

// Marks every component flag unwritten before the reply is read. A refused reply must then leave
// the record and the marks untouched, and an accepted one that skips any flag is caught because
// the mark fails isFlag.
void checkSystemInfo(const QString &reply) {
    auto &controller = project::ProjectData.ControllerState;
    controller.OutputCardFound.fill(unwritten);
    controller.BoardFound.fill(unwritten);
    // Taken after the marking, so every later comparison is against the marked arrays.
    const project::ProjectDataRecord before = project::ProjectData;
    RecordedMarks marks;
    const bool taken = modChannel::takeExpertInfoReply(reply, &marks);

    if (!taken) {
        fuzz::require(project::ProjectData == before && marks.last.empty(),
                      "a refused reply changes nothing");
        return;
    }
    const auto &cards = controller.OutputCardFound;
    const auto &boards = controller.BoardFound;
    fuzz::require(std::all_of(cards.begin(), cards.end(), isFlag) &&
                      std::all_of(boards.begin(), boards.end(), isFlag),
                  "an accepted reply sets every component flag to -1 or 0");
    // The marks show what the record holds.
    for (int zone = 0; zone < project::ZoneCount; ++zone)
        fuzz::require(marks.shows(zone, cards[zone] != 0), "a card's mark shows the record");
    // Board entries 12, 9 and 15 with 16 must agree with the LAN, KNX and expansion marks. The
    // expansion mark must be present only when both boards 15 and 16 are nonzero.
    fuzz::require(marks.shows(ComponentMarks::LanCard, boards[12] != 0) &&
                      marks.shows(ComponentMarks::KnxModule, boards[9] != 0) &&
                      marks.shows(ComponentMarks::ExpansionCard, boards[15] && boards[16]),
                  "a board's mark shows the record");

    // Puts back the three fields the reader may write. Any difference still left from the snapshot
    // is a write outside the system information.
    project::ProjectDataRecord others = project::ProjectData;
    others.ControllerState.InfoFD = before.ControllerState.InfoFD;
    others.ControllerState.OutputCardFound = before.ControllerState.OutputCardFound;
    others.ControllerState.BoardFound = before.ControllerState.BoardFound;
    fuzz::require(others == before, "only the system information changes");
}

// The five flags are passed by reference into the record itself. A refused reply must leave the
// whole record as it was, and an accepted one must leave each of the five a truth value.
void checkModeFlags(const QString &reply) {
    auto &c = project::ProjectData.ControllerState;
    for (project::Flag *flag : {&c.VolumeScale, &c.EchoFlag1, &c.EchoFlag2, &c.EchoFlag3, &c.ModeFlag5})
        *flag = unwritten;
    const project::ProjectDataRecord before = project::ProjectData;
    const bool taken =
        modProg::takeModeFlagsReply(reply, c.VolumeScale, c.EchoFlag1, c.EchoFlag2, c.EchoFlag3, c.ModeFlag5);
    if (!taken) {
        fuzz::require(project::ProjectData == before, "a refused reply keeps every flag");
        return;
    }
    for (project::Flag flag : {c.VolumeScale, c.EchoFlag1, c.EchoFlag2, c.EchoFlag3, c.ModeFlag5})
        fuzz::require(isFlag(flag), "an accepted reply sets every flag to -1 or 0");
}

// The flag is a local here, not part of the record. It must move off the mark exactly when the
// reader reports the reply taken.
void checkFrontLight(const QString &reply) {
    project::Flag state = unwritten;
    const bool taken = modProg::takeFrontLightReply(reply, state);
    fuzz::require(taken ? isFlag(state) : state == unwritten,
                  "the light is set exactly when the reply is taken");
}

void checkIRVersion(const QString &reply) {
    const project::ProjectDataRecord before = project::ProjectData;
    const std::optional<QString> version = modIRControl::takeIRVersionReply(reply);
    if (!version) {
        fuzz::require(project::ProjectData == before, "a version not read changes nothing");
        return;
    }
    // The version is padded with spaces to 9 before it is compared with the record. For example,
    // "1.2" must stand in the record as "1.2" followed by six spaces.
    fuzz::require(version->size() <= 9, "the version fits its field");
    fuzz::require(!version->contains(QLatin1Char('\r')) && !version->contains(QLatin1Char('\n')),
                  "the version holds no line end");
    fuzz::require(project::ProjectData.ControllerState.IRVersion.value() == version->leftJustified(9),
                  "the record holds the version returned");
    // Restoring only the version field means any remaining difference is a write elsewhere.
    project::ProjectDataRecord others = project::ProjectData;
    others.ControllerState.IRVersion = before.ControllerState.IRVersion;
    fuzz::require(others == before, "only the version changes");
}

} // namespace

// SetDefaultData runs for every input, so no run inherits a record changed by the one before.
// FuzzedDataProvider takes the choice from the end of the data and gives the rest to the reply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    FuzzedDataProvider input(data, size);
    const int choice = input.ConsumeIntegralInRange<int>(0, ReplyCount - 1);
    const QString reply = fuzz::textOf(input.ConsumeRemainingBytesAsString());
    switch (choice) {
    case SystemInfo:
        checkSystemInfo(reply);
        break;
    case ModeFlags:
        checkModeFlags(reply);
        break;
    case FrontLight:
        checkFrontLight(reply);
        break;
    default:
        checkIRVersion(reply);
        break;
    }
    return 0;
}
