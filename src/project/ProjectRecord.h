#pragma once

#include "project/FixedText.h"

#include <QtGlobal>

#include <array>

// The project record: the program's one model of a controller's configuration. Everything the pages edit,
// the read-all sequence collects and a project file stores lives in the two global records ProjectHeader
// and ProjectData; every part of the program reads and writes their members directly.
//
// In memory the records are natural C++; the file layout (packed, little-endian, fixed offsets) is produced
// by ProjectFileLayout, never by the compiler's struct layout. Two-dimensional arrays are indexed in the
// order of their names: DUSValue[k][v], ModifiedObject[slot][col], RoomPresets[p][z],
// ReservedTable10x256[i][j], ObjectValue[id][r].
namespace project {

// A truth value held as a 16-bit number: -1 true, 0 false.
using Flag = qint16;
inline constexpr Flag FlagTrue = -1;
inline constexpr Flag FlagFalse = 0;

inline constexpr int ZoneCount = 10;
inline constexpr int PresetCount = 4;
inline constexpr int InputCount = 4;
inline constexpr int FuncGroupCount = 32;
inline constexpr int UpDownGroupCount = 5;
inline constexpr int UpDownValueCount = 4;
inline constexpr int ModifiedObjectSlots = 40;
inline constexpr int ModifiedObjectColumns = 5;
inline constexpr int UserCmdCount = 40;
inline constexpr int IRSlotCount = 96;
inline constexpr int IRCodeBytes = 230;
inline constexpr int IRAuxTableCount = 8;
inline constexpr int BoardCount = 17;
inline constexpr int ObjectCount = 256;
inline constexpr int ObjectValueColumns = 5;

struct ProjectHeaderRecord {
    FixedText<4> Magic;
    qint32 Version = 0;
    qint16 HeaderLength = 0;
    qint32 FileLength = 0;
    FixedText<14> TimeStamp;
    qint32 BodyCrc = 0;
    FixedText<16> Reserved;

    friend bool operator==(const ProjectHeaderRecord &, const ProjectHeaderRecord &) = default;
};

// One zone (output) with its audio and video settings.
struct RoomRecord {
    FixedText<64> Name;
    qint16 Spare = 0;
    quint8 VideoChannel = 0; // 0 none, 1 to 4
    quint8 AudioChannel = 0; // 0 none, 1 to 4
    Flag VideoMute = 0;
    Flag AudioMute = 0;
    Flag VideoPriority = 0;
    quint8 Volume = 0;   // 0 to 95
    quint8 Balance = 0;  // 0 to 80, 40 centre
    quint8 Loudness = 0; // 0 to 15
    quint8 Bass = 0;     // 0 to 30, 15 = 0 dB
    quint8 Middle = 0;   // 0 to 30, 15 = 0 dB
    quint8 Treble = 0;   // 0 to 30, 15 = 0 dB
    std::array<quint8, 5> SpareBytes{};
    FixedText<16> SpareText;

    friend bool operator==(const RoomRecord &, const RoomRecord &) = default;
};

// The controller's EIB/KNX side and the 40 user commands.
struct KnxSettingsRecord {
    quint8 PhysAddrAreaLine = 0;    // area * 16 + line
    quint8 PhysAddrMember = 0;      // device number
    quint8 GroupAddrMainMiddle = 0; // main group * 8 + middle group
    // Position g + 1 holds the flag of function group g; position 0 is always true.
    std::array<Flag, FuncGroupCount> FuncGroupActive{};
    std::array<std::array<quint8, UpDownValueCount>, UpDownGroupCount> DUSValue{};
    // Column 0 is the object number (255 = free slot), columns 1 to 4 its values.
    std::array<std::array<quint8, ModifiedObjectColumns>, ModifiedObjectSlots> ModifiedObject{};
    std::array<FixedText<64>, UserCmdCount> UserCmdInfo;
    std::array<FixedText<84>, UserCmdCount> UserCmdHex;
    std::array<Flag, UserCmdCount> UserCmdOutRS232{};
    std::array<Flag, UserCmdCount> UserCmdOutLAN{};
    std::array<Flag, UserCmdCount> UserCmdOutExt{};
    std::array<quint8, UserCmdCount> UserCmdTimer{};     // wait index 0 to 9
    std::array<quint8, UserCmdCount> UserCmdNext{};      // 0 none, 1 to 40
    std::array<quint8, UserCmdCount> UserCmdNextDelay{}; // wait index 0 to 9
    FixedText<32> SpareText;

    friend bool operator==(const KnxSettingsRecord &, const KnxSettingsRecord &) = default;
};

// The LAN module's factory values (set through the controller) and those of the last LAN dialog session.
struct LanProjectSettingsRecord {
    qint16 FactoryIPMode = 0; // 0 static, 1 DHCP
    FixedText<10> FactoryUser;
    FixedText<10> FactoryPassword;
    FixedText<15> FactoryIP; // aaa.bbb.ccc.ddd
    FixedText<15> FactoryMask;
    FixedText<15> FactoryGateway;
    FixedText<4> FactoryPort;
    std::array<quint8, 4> SpareBytes{};
    qint16 LanIPMode = 0;
    FixedText<10> LanUser;
    FixedText<10> LanPassword;
    FixedText<15> LanIP;
    FixedText<15> LanMask;
    FixedText<15> LanGateway;
    FixedText<4> LanLocalPort;
    FixedText<8> LanInactivity;
    FixedText<20> ModuleSerialNo;
    FixedText<18> ModuleMAC;
    FixedText<20> ModuleFirmware;
    FixedText<15> ModuleCurrentIP;
    FixedText<16> SpareText;

    friend bool operator==(const LanProjectSettingsRecord &, const LanProjectSettingsRecord &) = default;
};

// One infrared code slot.
struct IRRec {
    quint8 Crc = 0; // always 0 here; only the controller's copy carries the CRC-8
    quint8 Index = 0;
    quint8 CodeLen = 0; // 0 = empty slot
    quint8 Reserved3 = 0;
    quint8 LearnMode = 0; // 1 to 4
    // Taken over all 96 slots, KnxCmd and BusCmd each form one 96-entry table of their own.
    quint8 KnxCmd = 0;
    quint8 BusCmd = 0;
    std::array<quint8, 3> Spare{};
    std::array<quint8, IRCodeBytes> Code{};
    FixedText<16> Model;
    FixedText<16> Function;

    friend bool operator==(const IRRec &, const IRRec &) = default;
};

struct IRAuxRecord {
    std::array<quint8, 96> ByteValues{};
    std::array<qint16, 96> WordValues{};
    std::array<quint8, 96> SpareBytes{};

    friend bool operator==(const IRAuxRecord &, const IRAuxRecord &) = default;
};

// Mode flags, monitor source, front light and the hardware the controller reports.
struct ControllerStateRecord {
    FixedText<8> InfoFD;
    Flag VolumeScale = 0;
    Flag EchoFlag1 = 0;
    Flag EchoFlag2 = 0;
    Flag EchoFlag3 = 0;
    Flag ModeFlag5 = 0;
    std::array<quint8, 16> SpareBytesA{};
    quint8 MonitorChannel = 0; // 0 off, 1 to 10 output n, 11 to 14 input 1 to 4
    Flag FrontLight = 0;
    std::array<Flag, ZoneCount> OutputCardFound{};
    std::array<Flag, BoardCount> BoardFound{};
    std::array<quint8, 14> SpareBytesB{};
    std::array<std::array<quint8, ZoneCount>, 256> ReservedTable10x256{};
    std::array<quint8, 256> ReservedTable256A{};
    std::array<quint8, 256> ReservedTable256B{};
    FixedText<9> IRVersion;
    FixedText<15> ReservedText15;

    friend bool operator==(const ControllerStateRecord &, const ControllerStateRecord &) = default;
};

struct ProjectDataRecord {
    std::array<quint8, 3> HwConfig{};
    std::array<RoomRecord, ZoneCount> Rooms; // zone n is element n - 1
    std::array<std::array<RoomRecord, ZoneCount>, PresetCount> RoomPresets;
    std::array<quint8, InputCount> InputGain{}; // input n in element n - 1, 0 to 15 dB
    KnxSettingsRecord KnxSettings;
    LanProjectSettingsRecord LanProjectSettings;
    std::array<IRRec, IRSlotCount> IRCode;
    std::array<IRAuxRecord, IRAuxTableCount> IRAuxTable;
    std::array<quint8, 5120> ReservedBlockA{};
    std::array<quint8, 256> ReservedBlockB{};
    ControllerStateRecord ControllerState;
    FixedText<1024> FileDescription;

    friend bool operator==(const ProjectDataRecord &, const ProjectDataRecord &) = default;
};

// The current four values of every EIB/KNX object while the pages edit them: [id][0] is id itself,
// [id][1..4] the values. Never saved.
using ObjectValueTable = std::array<std::array<quint8, ObjectValueColumns>, ObjectCount>;

// The records exist once for the whole run; at program start every byte is zero.
extern ProjectHeaderRecord ProjectHeader;
extern ProjectDataRecord ProjectData;
extern ObjectValueTable ObjectValue;

} // namespace project
