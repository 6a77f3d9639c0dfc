// The readers of the zones' inputs ("CB11??"), mutes ("CB11IM") and video priorities ("CB11IP") and of the
// monitor source ("CM??") against arbitrary replies. The last input byte chooses the reader.
#include "FuzzSupport.h"

#include "link/ZoneCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>

namespace {

// No zone field holds this as a value, so a zone that still holds it was not written.
constexpr quint8 unwritten = 0x55;

struct Reader {
    std::function<bool(const QString &)> take;
    // Whether the zone's fields of this reader hold a value it may write; the unwritten mark is none.
    std::function<bool(const project::RoomRecord &)> inRange;
    // The zone with this reader's fields as they were before.
    std::function<void(project::RoomRecord &, const project::RoomRecord &)> restore;
};

bool isFlag(project::Flag flag) {
    return flag == project::FlagTrue || flag == project::FlagFalse;
}

const Reader readers[] = {
    {modHelp2::takeAllChannelReply,
     [](const project::RoomRecord &r) { return r.VideoChannel <= 4 && r.AudioChannel <= 4; },
     [](project::RoomRecord &r, const project::RoomRecord &old) {
         r.VideoChannel = old.VideoChannel;
         r.AudioChannel = old.AudioChannel;
     }},
    {modHelp2::takeAllChannelMuteReply,
     [](const project::RoomRecord &r) { return isFlag(r.VideoMute) && isFlag(r.AudioMute); },
     [](project::RoomRecord &r, const project::RoomRecord &old) {
         r.VideoMute = old.VideoMute;
         r.AudioMute = old.AudioMute;
     }},
    {modHelp2::takeAllChannelPriorityReply,
     [](const project::RoomRecord &r) { return isFlag(r.VideoPriority); },
     [](project::RoomRecord &r, const project::RoomRecord &old) { r.VideoPriority = old.VideoPriority; }},
};

void checkZones(const Reader &reader, const QString &reply) {
    for (auto &room : project::ProjectData.Rooms) {
        room.VideoChannel = room.AudioChannel = unwritten;
        room.VideoMute = room.AudioMute = room.VideoPriority = unwritten;
    }
    const project::ProjectDataRecord before = project::ProjectData;
    const bool taken = reader.take(reply);

    if (!taken)
        fuzz::require(project::ProjectData == before, "a refused reply changes nothing");
    project::ProjectDataRecord others = project::ProjectData;
    for (int i = 0; i < project::ZoneCount; ++i) {
        const auto &room = project::ProjectData.Rooms[size_t(i)];
        if (taken)
            fuzz::require(reader.inRange(room), "an accepted reply writes every zone, each in range");
        reader.restore(others.Rooms[size_t(i)], before.Rooms[size_t(i)]);
    }
    fuzz::require(others == before, "only the reader's own fields change");
}

void checkMonitor(const QString &reply) {
    project::ProjectData.ControllerState.MonitorChannel = 0xEE;
    const project::ProjectDataRecord before = project::ProjectData;
    const bool taken = modChannel::takeMonitorChannelReply(reply);
    const quint8 source = project::ProjectData.ControllerState.MonitorChannel;
    fuzz::require(taken ? source <= 99 : source == 0xEE, "the source is written exactly when taken");
    project::ProjectDataRecord others = project::ProjectData;
    others.ControllerState.MonitorChannel = before.ControllerState.MonitorChannel;
    fuzz::require(others == before, "only the monitor source changes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    FuzzedDataProvider input(data, size);
    const int choice = input.ConsumeIntegralInRange<int>(0, int(std::size(readers)));
    const QString reply = fuzz::textOf(input.ConsumeRemainingBytesAsString());
    if (choice < int(std::size(readers)))
        checkZones(readers[choice], reply);
    else
        checkMonitor(reply);
    return 0;
}
