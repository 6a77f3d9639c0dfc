/*
 * Checks what SetDefaultData writes into the global ProjectHeader, ProjectData and ObjectValue
 * records, and just as much what it leaves alone. Tests about untouched members first fill them
 * through fillWithLoadedValues, then call SetDefaultData and compare: a member still holding the
 * loaded value was not reset. The records are globals shared by every test, so each test calls
 * SetDefaultData itself instead of relying on earlier state.
 */
#include "project/ProjectDefaults.h"
#include "platform/Settings.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace project;

namespace {

// Every byte of the untouched members set to a recognisable value, as if a project had been loaded.
void fillWithLoadedValues() {
    ProjectHeader.FileLength = 50732;
    ProjectHeader.Reserved = QStringLiteral("loaded-reserved!");
    for (auto &room : ProjectData.Rooms) {
        room.Name = QStringLiteral("Wohnen");
        room.Volume = 90;
        room.SpareBytes.fill(7);
        room.SpareText = QStringLiteral("spare");
    }
    ProjectData.RoomPresets[3][9].Name = QStringLiteral("Preset name");
    ProjectData.RoomPresets[3][9].Treble = 2;
    ProjectData.KnxSettings.SpareText = QStringLiteral("knx spare");
    ProjectData.KnxSettings.UserCmdHex[39] = QStringLiteral("41424344");
    ProjectData.KnxSettings.UserCmdNext[5] = 6;
    auto &lan = ProjectData.LanProjectSettings;
    lan.FactoryUser = QStringLiteral("someone");
    lan.LanIPMode = 1;
    lan.LanUser = QStringLiteral("admin");
    lan.ModuleMAC = QStringLiteral("00:11:22:33:44:55");
    for (auto &slot : ProjectData.IRCode) {
        slot.CodeLen = 12;
        slot.LearnMode = 3;
        slot.KnxCmd = 17;
        slot.BusCmd = 18;
        slot.Code.fill(0xAB);
        slot.Model = QStringLiteral("TV");
    }
    ProjectData.IRAuxTable[7].ByteValues.fill(9);
    ProjectData.IRAuxTable[7].SpareBytes.fill(9);
    ProjectData.ReservedBlockA.fill(0x5A);
    auto &state = ProjectData.ControllerState;
    state.VolumeScale = FlagTrue;
    state.ModeFlag5 = FlagTrue;
    state.BoardFound.fill(FlagTrue);
    state.IRVersion = QStringLiteral("IR 1.02");
    // Loaded as false so the reset test can see FrontLight come back true.
    state.FrontLight = FlagFalse;
    // Only the last cell is set, so its return to 0 shows that the reset reaches the end of the
    // table.
    state.ReservedTable10x256[255][9] = 1;
    ProjectData.FileDescription = QStringLiteral("Haus Müller");
}

} // namespace

TEST(ProjectDefaults, newProject_zonesPresetsAndInputsHoldTheNeutralAudioSettings) {
    SetDefaultData();
    // p runs one step past the presets, and the final pass, with p equal to PresetCount, checks
    // the live Rooms against the same neutral values.
    for (int p = 0; p <= PresetCount; ++p) {
        for (int z = 0; z < ZoneCount; ++z) {
            const RoomRecord &room = p < PresetCount ? ProjectData.RoomPresets[p][z] : ProjectData.Rooms[z];
            SCOPED_TRACE(testing::Message() << "preset " << p << " zone " << z);
            EXPECT_EQ(room.VideoChannel, 0);
            EXPECT_EQ(room.AudioChannel, 0);
            EXPECT_EQ(room.VideoMute, FlagFalse);
            EXPECT_EQ(room.AudioMute, FlagFalse);
            EXPECT_EQ(room.VideoPriority, FlagFalse);
            EXPECT_EQ(room.Volume, 40);
            EXPECT_EQ(room.Balance, 40);
            EXPECT_EQ(room.Loudness, 0);
            EXPECT_EQ(room.Bass, 15);
            EXPECT_EQ(room.Middle, 15);
            EXPECT_EQ(room.Treble, 15);
        }
    }
    // Room names come back as 64 blanks, the field's full width. Preset names are not touched, as
    // resetAfterLoad shows.
    for (const RoomRecord &room : ProjectData.Rooms)
        EXPECT_EQ(room.Name.value(), QString(64, ' '));
    EXPECT_EQ(ProjectData.InputGain, (std::array<quint8, 4>{0, 0, 0, 0}));
    EXPECT_EQ(ProjectData.HwConfig, (std::array<quint8, 3>{10, 4, 2}));
}

TEST(ProjectDefaults, newProject_headerIsVersionOneWithCurrentTimeStamp) {
    SetDefaultData();
    EXPECT_EQ(ProjectHeader.Magic.value(), "ZQLV");
    // SetDefaultData writes version 1; SaveProject stamps version 3 later, as ProjectFileTest
    // checks.
    EXPECT_EQ(ProjectHeader.Version, 1);
    EXPECT_EQ(ProjectHeader.HeaderLength, 48);
    EXPECT_EQ(ProjectHeader.BodyCrc, 0);
    // The stamp depends on the clock, so only its form is checked: 14 digits starting with "20".
    EXPECT_TRUE(QRegularExpression("^20[0-9]{12}$").match(ProjectHeader.TimeStamp.value()).hasMatch());
    // Never assigned: the reserved header text stays NUL bytes.
    EXPECT_EQ(ProjectHeader.Reserved.value(), QString(16, QChar(0)));
}

TEST(ProjectDefaults, newProject_busSideHasFreeObjectsAllGroupsActiveAndUpDownValues) {
    SetDefaultData();
    const auto &knx = ProjectData.KnxSettings;
    EXPECT_EQ(knx.PhysAddrAreaLine, 255);
    EXPECT_EQ(knx.PhysAddrMember, 255);
    EXPECT_EQ(knx.GroupAddrMainMiddle, 80);
    // Every function group starts active, every DUSValue group holds 1, 0, 9, 8, and every
    // ModifiedObject slot holds 255 in all five bytes.
    for (Flag active : knx.FuncGroupActive)
        EXPECT_EQ(active, FlagTrue);
    for (const auto &group : knx.DUSValue)
        EXPECT_EQ(group, (std::array<quint8, 4>{1, 0, 9, 8}));
    for (const auto &slot : knx.ModifiedObject)
        EXPECT_EQ(slot, (std::array<quint8, 5>{255, 255, 255, 255, 255}));
    for (int n = 0; n < UserCmdCount; ++n) {
        EXPECT_EQ(knx.UserCmdInfo[n].withoutPadding(), "");
        EXPECT_EQ(knx.UserCmdHex[n].value(), QString(84, ' '));
        EXPECT_EQ(knx.UserCmdOutRS232[n], FlagFalse);
        EXPECT_EQ(knx.UserCmdOutLAN[n], FlagFalse);
        EXPECT_EQ(knx.UserCmdOutExt[n], FlagFalse);
        EXPECT_EQ(knx.UserCmdTimer[n], 0);
        EXPECT_EQ(knx.UserCmdNext[n], 0);
        EXPECT_EQ(knx.UserCmdNextDelay[n], 0);
    }
}

TEST(ProjectDefaults, newProject_lanFactoryLoginIsTheSettingWhenOneIsStored) {
    // A stored LanLoginWord replaces the built-in default for both the factory user and the
    // factory password, padded with blanks to the same 10-character width.
    platform::SaveSetting(QStringLiteral("Secrets"), QStringLiteral("LanLoginWord"),
                          QStringLiteral("installer"));
    SetDefaultData();
    const auto &lan = ProjectData.LanProjectSettings;
    EXPECT_EQ(lan.FactoryUser.value(), "installer ");
    EXPECT_EQ(lan.FactoryPassword.value(), "installer ");
}

TEST(ProjectDefaults, newProject_lanFactoryValuesAreBlankPaddedToTheirWidth) {
    SetDefaultData();
    const auto &lan = ProjectData.LanProjectSettings;
    EXPECT_EQ(lan.FactoryIPMode, 0);
    // The login texts are blank-padded to 10 characters. The address and port fields are filled to
    // their width and need no padding.
    EXPECT_EQ(lan.FactoryUser.value(), "qorvu     ");
    EXPECT_EQ(lan.FactoryPassword.value(), "qorvu     ");
    EXPECT_EQ(lan.FactoryIP.value(), "192.168.112.185");
    EXPECT_EQ(lan.FactoryMask.value(), "255.255.255.000");
    EXPECT_EQ(lan.FactoryGateway.value(), "192.168.001.001");
    EXPECT_EQ(lan.FactoryPort.value(), "6001");
}

TEST(ProjectDefaults, newProject_infraredSlotsAreEmptyButKeepCodesAndBusTables) {
    // The slots were filled first. SetDefaultData renumbers each slot, empties its length and
    // model and sets LearnMode 1, but it keeps KnxCmd, BusCmd and the code bytes. In IRAuxTable
    // only ByteValues is reset, while SpareBytes keeps its 9.
    fillWithLoadedValues();
    SetDefaultData();
    for (int i = 0; i < IRSlotCount; ++i) {
        const IRRec &slot = ProjectData.IRCode[i];
        EXPECT_EQ(slot.Index, i);
        EXPECT_EQ(slot.CodeLen, 0);
        EXPECT_EQ(slot.LearnMode, 1);
        EXPECT_EQ(slot.Model.withoutPadding(), "");
        EXPECT_EQ(slot.KnxCmd, 17);
        EXPECT_EQ(slot.BusCmd, 18);
        EXPECT_EQ(slot.Code[229], 0xAB);
    }
    EXPECT_EQ(ProjectData.IRAuxTable[7].ByteValues[95], 0);
    EXPECT_EQ(ProjectData.IRAuxTable[7].SpareBytes[95], 9);
}

TEST(ProjectDefaults, resetAfterLoad_keepsSpareReservedLanSessionAndModeFlags) {
    fillWithLoadedValues();
    SetDefaultData();
    // The header length field, the reserved header text, spare fields, preset names, the LAN
    // session and module fields, ReservedBlockA and several controller flags survive. Zone names,
    // user commands, preset audio values, the factory login, ReservedTable10x256 and
    // FileDescription are reset.
    EXPECT_EQ(ProjectHeader.FileLength, 50732);
    EXPECT_EQ(ProjectHeader.Reserved.value(), "loaded-reserved!");
    EXPECT_EQ(ProjectData.Rooms[0].Name.withoutPadding(), "");
    EXPECT_EQ(ProjectData.Rooms[0].SpareText.withoutPadding(), "spare");
    EXPECT_EQ(ProjectData.Rooms[0].SpareBytes[4], 7);
    EXPECT_EQ(ProjectData.RoomPresets[3][9].Name.withoutPadding(), "Preset name");
    EXPECT_EQ(ProjectData.RoomPresets[3][9].Treble, 15);
    EXPECT_EQ(ProjectData.KnxSettings.SpareText.withoutPadding(), "knx spare");
    EXPECT_EQ(ProjectData.KnxSettings.UserCmdHex[39].withoutPadding(), "");
    EXPECT_EQ(ProjectData.KnxSettings.UserCmdNext[5], 0);
    const auto &lan = ProjectData.LanProjectSettings;
    EXPECT_EQ(lan.FactoryUser.withoutPadding(), "qorvu");
    EXPECT_EQ(lan.LanIPMode, 1);
    EXPECT_EQ(lan.LanUser.withoutPadding(), "admin");
    EXPECT_EQ(lan.ModuleMAC.withoutPadding(), "00:11:22:33:44:55");
    EXPECT_EQ(ProjectData.ReservedBlockA[5119], 0x5A);
    const auto &state = ProjectData.ControllerState;
    EXPECT_EQ(state.VolumeScale, FlagTrue);
    EXPECT_EQ(state.ModeFlag5, FlagTrue);
    EXPECT_EQ(state.BoardFound[16], FlagTrue);
    EXPECT_EQ(state.IRVersion.withoutPadding(), "IR 1.02");
    // FrontLight was loaded false and comes back true.
    EXPECT_EQ(state.FrontLight, FlagTrue);
    EXPECT_EQ(state.MonitorChannel, 0);
    EXPECT_EQ(state.ReservedTable10x256[255][9], 0);
    EXPECT_EQ(ProjectData.FileDescription.value(), QString(1024, ' '));
}

TEST(ProjectDefaults, objectValues_takeTheFunctionTableDefaultsAndTheirOwnNumber) {
    // Only two rows of the function table are set here, and SetDefaultData reads the table as it
    // stands. Each ObjectValue entry is the row's own number followed by its four defaults, so row
    // 67 gives 67, 1, 0, 9, 8. Row 0 comes out all zero.
    modDatatable::FunctionTable.ObjectDefaultValue[67] = {1, 0, 9, 8};
    modDatatable::FunctionTable.ObjectDefaultValue[255] = {36, 36, 36, 36};
    SetDefaultData();
    EXPECT_EQ(ObjectValue[67], (std::array<quint8, 5>{67, 1, 0, 9, 8}));
    EXPECT_EQ(ObjectValue[255], (std::array<quint8, 5>{255, 36, 36, 36, 36}));
    EXPECT_EQ(ObjectValue[0], (std::array<quint8, 5>{0, 0, 0, 0, 0}));
}
