/*
 * Puts the global project record back to the values of a new project. SetDefaultData first
 * refreshes the object values from the function table as it is loaded now. It then restamps the
 * header and resets each part of ProjectData through one helper per sub-record. Members that no
 * helper assigns keep their previous contents.
 */
#include "project/ProjectDefaults.h"

#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "project/TimeStamp.h"
#include "text/BuiltInSecrets.h"
#include "text/LanStandardValues.h"

namespace project {

namespace {

// The twelve zone values of a new project; name and spare members are not part of it.
void resetZone(RoomRecord &room) {
    room.Spare = 0;
    room.VideoChannel = 0;
    room.AudioChannel = 0;
    room.VideoMute = FlagFalse;
    room.AudioMute = FlagFalse;
    room.VideoPriority = FlagFalse;
    room.Volume = 40;
    room.Balance = 40;
    room.Loudness = 0;
    room.Bass = 15;
    room.Middle = 15;
    room.Treble = 15;
}

void resetHeader() {
    // SaveProject overwrites Magic, Version, TimeStamp and HeaderLength before it writes, so these
    // values last only until the first save.
    ProjectHeader.Magic = QStringLiteral("ZQLV");
    ProjectHeader.Version = 1;
    ProjectHeader.TimeStamp = modHelp::GetTimeStamp();
    ProjectHeader.BodyCrc = 0;
    ProjectHeader.HeaderLength = 48;
}

void resetKnx(KnxSettingsRecord &knx) {
    knx.PhysAddrAreaLine = 255;
    knx.PhysAddrMember = 255;
    knx.GroupAddrMainMiddle = 80;
    // Every function group starts out active.
    knx.FuncGroupActive.fill(FlagTrue);
    for (int n = 0; n < UserCmdCount; ++n) {
        knx.UserCmdHex[n] = QString();
        knx.UserCmdInfo[n] = QString();
    }
    knx.UserCmdOutRS232.fill(FlagFalse);
    knx.UserCmdOutLAN.fill(FlagFalse);
    knx.UserCmdOutExt.fill(FlagFalse);
    knx.UserCmdNext.fill(0);
    knx.UserCmdTimer.fill(0);
    knx.UserCmdNextDelay.fill(0);
    // Down, down-stop, up and up-stop values of each up/down group.
    knx.DUSValue.fill({1, 0, 9, 8});
    for (auto &slot : knx.ModifiedObject)
        slot.fill(255);
}

// The module's standard values, the addresses as the controller keeps them.
void resetLanFactoryValues(LanProjectSettingsRecord &lan) {
    // These are static constexpr, so the converted addresses are built once at compile time.
    // fromLatin1 reads each data() up to its first NUL.
    static constexpr auto address = lanstandard::asKept(lanstandard::Address);
    static constexpr auto mask = lanstandard::asKept(lanstandard::Mask);
    static constexpr auto gateway = lanstandard::asKept(lanstandard::Gateway);
    // The factory user and the factory password both get the same built-in login word.
    lan.FactoryUser = secrets::lanLoginWord();
    lan.FactoryPassword = secrets::lanLoginWord();
    lan.FactoryIP = QString::fromLatin1(address.data());
    lan.FactoryMask = QString::fromLatin1(mask.data());
    lan.FactoryGateway = QString::fromLatin1(gateway.data());
    lan.FactoryPort = QString::fromLatin1(lanstandard::Port);
    lan.FactoryIPMode = 0;
}

void resetInfrared(ProjectDataRecord &data) {
    for (auto &aux : data.IRAuxTable) {
        aux.ByteValues.fill(0);
        aux.WordValues.fill(0);
    }
    // The code bytes and the bus command tables stay: they are shared with other slots' assignments.
    for (int i = 0; i < IRSlotCount; ++i) {
        IRRec &slot = data.IRCode[i];
        slot.Crc = 0;
        slot.CodeLen = 0;
        // Each slot's Index is its own position, 0 to IRSlotCount - 1, stored as a byte.
        slot.Index = quint8(i);
        slot.Reserved3 = 0;
        slot.LearnMode = 1;
        slot.Model = QString();
        slot.Function = QString();
    }
}

void resetControllerState(ControllerStateRecord &state) {
    state.FrontLight = FlagTrue;
    state.MonitorChannel = 0;
    state.OutputCardFound.fill(FlagFalse);
    for (auto &row : state.ReservedTable10x256)
        row.fill(0);
    state.ReservedTable256A.fill(0);
    state.ReservedTable256B.fill(0);
}

} // namespace

void ResetObjectValues() {
    // ObjectValue[id][0] holds the object's own number, and each later column r takes
    // ObjectDefaultValue[id][r - 1]. For example, ObjectValue[7][1] comes from
    // ObjectDefaultValue[7][0]. The id also indexes the table's rows, so ObjectCount may not
    // exceed FunctionRowLast + 1.
    const auto &defaults = modDatatable::FunctionTable.ObjectDefaultValue;
    for (int id = 0; id < ObjectCount; ++id) {
        ObjectValue[id][0] = quint8(id);
        for (int r = 1; r < ObjectValueColumns; ++r)
            ObjectValue[id][r] = defaults[id][r - 1];
    }
}

void SetDefaultData() {
    // This runs first and reads whatever function table is loaded at the moment, so a table loaded
    // later does not reach the object values until the next reset.
    ResetObjectValues();
    resetHeader();

    ProjectDataRecord &data = ProjectData;
    data.HwConfig = {10, 4, 2};
    data.InputGain.fill(0);
    // Presets and live rooms share resetZone. Only the live rooms also get their name cleared, so
    // the preset room names are left as they were.
    for (auto &preset : data.RoomPresets)
        for (RoomRecord &room : preset)
            resetZone(room);
    resetInfrared(data);
    // Each live room's name is cleared and its zone values are reset.
    for (RoomRecord &room : data.Rooms) {
        room.Name = QString();
        resetZone(room);
    }
    resetKnx(data.KnxSettings);
    resetLanFactoryValues(data.LanProjectSettings);
    resetControllerState(data.ControllerState);
    data.FileDescription = QString();
}

} // namespace project
