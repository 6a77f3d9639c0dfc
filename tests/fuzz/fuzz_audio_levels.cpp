// The readers of one audio level of all zones ("PV11??", "PL11??", "PN11??", "PT11??", "PM11??",
// "PB11??") against arbitrary replies. The last input byte chooses the level.
#include "FuzzSupport.h"

#include "link/AudioCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Above every level's bound, so a zone that still holds it was not written.
constexpr quint8 unwritten = 0xEE;

struct Level {
    const char *letters;
    quint8 highest;
    quint8 project::RoomRecord::*field;
};

constexpr Level levels[] = {
    {"PV", 95, &project::RoomRecord::Volume},   {"PL", 80, &project::RoomRecord::Balance},
    {"PN", 15, &project::RoomRecord::Loudness}, {"PT", 30, &project::RoomRecord::Treble},
    {"PM", 30, &project::RoomRecord::Middle},   {"PB", 30, &project::RoomRecord::Bass},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    FuzzedDataProvider input(data, size);
    const Level &level = levels[input.ConsumeIntegralInRange<size_t>(0, std::size(levels) - 1)];
    const QString reply = fuzz::textOf(input.ConsumeRemainingBytesAsString());
    for (auto &room : project::ProjectData.Rooms)
        room.*level.field = unwritten;
    const project::ProjectDataRecord before = project::ProjectData;

    const bool taken = modProg::takeAllLevelReply(QLatin1String(level.letters), reply);

    if (!taken)
        fuzz::require(project::ProjectData == before, "a refused reply changes nothing");
    project::ProjectDataRecord others = project::ProjectData;
    for (auto &room : others.Rooms) {
        if (taken)
            fuzz::require(room.*level.field <= level.highest, "an accepted reply writes every zone in range");
        room.*level.field = unwritten;
    }
    fuzz::require(others == before, "only the level's own field changes");
    return 0;
}
