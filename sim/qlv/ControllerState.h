#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// Everything the simulated controller remembers. Defaults are those of a controller fresh from the
// factory; the state file (StateFile.h) keeps it between runs.
namespace qlvsim {

inline constexpr int zoneCount = 10;
inline constexpr int inputCount = 4;
inline constexpr int presetsPerZone = 2;
inline constexpr int functionGroupCount = 32;
inline constexpr int upDownGroupCount = 5;
inline constexpr int changedObjectCount = 40;
inline constexpr int userCommandCount = 40;
inline constexpr int irSlotCount = 96;
inline constexpr int boardCount = 17;

template <std::size_t N, typename T> constexpr std::array<T, N> filledArray(const T &value) {
    std::array<T, N> result{};
    result.fill(value);
    return result;
}

struct ZoneSettings {
    quint8 videoInput = 0; // 0 off, 1..4
    quint8 audioInput = 0;
    bool videoMute = false;
    bool audioMute = false;
    bool videoPriority = false;
    quint8 volume = 40;  // 0..95
    quint8 balance = 40; // 0..80, 40 centre
    quint8 loudness = 0; // 0..15
    quint8 bass = 15;    // 0..30, 15 is 0 dB
    quint8 middle = 15;
    quint8 treble = 15;

    bool operator==(const ZoneSettings &) const = default;
};

struct ModeFlags {
    bool volumeScale = false;
    bool echo1 = false;
    bool echo2 = false;
    bool echo3 = false;
    bool flag5 = false;

    bool operator==(const ModeFlags &) const = default;
};

struct SystemInfo {
    QString identification = QStringLiteral("QLV A/V 730");
    QString firmware = QStringLiteral("V1.23X"); // six characters, the FD line of the system information
    std::array<bool, zoneCount> outputCards{true, true, true, true, true, true, true, true, true, true};
    // Positions 9 (EIB/KNX module), 12 (LAN card), 15 and 16 (expansion card) mean something to the program.
    std::array<bool, boardCount> boards{false, false, false, false, false, false, false, false, false,
                                        true,  false, false, true,  false, false, true,  true};

    bool operator==(const SystemInfo &) const = default;
};

// The serial line the controller listens on; it does not understand a program set to anything else.
struct LineSettings {
    int baudRate = 9600;
    char parity = 'N';

    bool operator==(const LineSettings &) const = default;
};

struct KnxState {
    quint8 physAreaLine = 17; // area x 16 + line
    quint8 physMember = 5;
    quint8 groupMainMiddle = 80; // main group x 8 + middle group
    std::array<bool, functionGroupCount> functionGroupActive = filledArray<functionGroupCount>(true);
    // Per +/- group (volume, balance, treble, middle, bass): down, down stop, up, up stop.
    std::array<std::array<quint8, 4>, upDownGroupCount> upDownValues =
        filledArray<upDownGroupCount>(std::array<quint8, 4>{1, 0, 9, 8});
    // Per slot: object number (255 free) and its four values.
    std::array<std::array<quint8, 5>, changedObjectCount> changedObjects =
        filledArray<changedObjectCount>(std::array<quint8, 5>{255, 255, 255, 255, 255});

    bool operator==(const KnxState &) const = default;
};

struct UserCommand {
    QByteArray bytes;     // what the controller sends when the command fires
    quint8 outputs = 0;   // bit 0 serial, bit 1 LAN, bit 2 external card
    quint8 timer = 0;     // 0..9
    quint8 next = 0;      // 0 none, 1..40
    quint8 nextDelay = 0; // 0..9

    bool operator==(const UserCommand &) const = default;
};

// What a remote control sends while the controller learns: its own raw form, byte 0 the total length and
// byte 2 zero. Bytes that a line or a code page could mistake (CR, LF, NUL, 0x81) are in on purpose.
inline const QByteArray sampleLearnedCode =
    QByteArray::fromHex("18A7001122330D0A0081FE8D7F80C0FF0102030405060708");

struct IrState {
    QString version = QStringLiteral("IR V2.01");
    std::array<QByteArray, irSlotCount> codes;  // the 256-byte record of each slot, empty when unused
    std::array<QByteArray, irSlotCount> models; // the 16-byte model name of each slot, empty when unused
    QByteArray learnedCode = sampleLearnedCode; // sent a moment after a learn request
    bool learnSilent = false;                   // no key is ever pressed: learning sends nothing

    bool operator==(const IrState &) const = default;
};

struct LanFactorySettings {
    bool dhcp = false;
    QString ip = QStringLiteral("192.168.001.100");
    QString mask = QStringLiteral("255.255.255.000");
    QString gateway = QStringLiteral("192.168.001.001");
    QString port = QStringLiteral("5000");
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("admin");

    bool operator==(const LanFactorySettings &) const = default;
};

struct ControllerState {
    LineSettings line;
    SystemInfo system;
    std::array<ZoneSettings, zoneCount> zones{};
    std::array<std::array<ZoneSettings, presetsPerZone>, zoneCount> presets{};
    std::array<quint8, inputCount> inputGain{}; // 0..15 dB
    quint8 monitorSource = 0;                   // 0 off, 1..10 output, 11..14 input
    ModeFlags modeFlags;
    bool frontLight = true;
    KnxState knx;
    std::array<UserCommand, userCommandCount> userCommands{};
    IrState ir;
    LanFactorySettings lanFactory;

    bool operator==(const ControllerState &) const = default;
};

} // namespace qlvsim
