/*
 * Converts the project header and data records to and from their little-endian file image through
 * one member list per record type. Each transferRecord lists its members in file order. Writer
 * uses the list to append bytes and Reader uses the same list to copy bytes back, so saving and
 * loading cannot disagree on the order. transfer picks the handling by type: integers become
 * little-endian numbers, FixedText becomes its raw bytes, std::array goes element by element, and
 * records go through their own transferRecord. The at() checkpoints compare the running position
 * with expected file offsets and stop the program on a mismatch.
 */
#include "project/ProjectFileLayout.h"

#include <QtEndian>

#include <concepts>
#include <cstring>
#include <type_traits>

namespace project {

namespace {

// These traits let transfer recognise FixedText of any width and std::array of any type and
// length; every other type is left to the other branches.
template <class T> struct IsFixedText : std::false_type {};
template <std::size_t N> struct IsFixedText<FixedText<N>> : std::true_type {};

template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

// This lets one member list serve both a const record, when writing, and a mutable one, when
// reading, while tying each overload to exactly one record type.
template <class Record, class Expected>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Expected>;

// The offsets named in the member lists are file offsets; a mismatch means a member list below is wrong,
// which no input can cause.
void checkOffset(int expected, qsizetype actual) {
    if (expected != actual)
        qFatal("project file layout: member expected at %d lies at %d", expected, int(actual));
}

// Appends members to a file image.
class Writer {
public:
    // firstOffset is the file offset of the first appended byte, so checkpoints stay in file
    // terms: 0 for the header image and ProjectHeaderSize for the data image. size only reserves
    // memory.
    explicit Writer(int firstOffset, int size) : m_firstOffset(firstOffset) { m_bytes.reserve(size); }

    template <std::integral T> void number(T value) {
        char le[sizeof(T)];
        // The bytes go least significant first whatever the host's order, so a qint32 of 3 is
        // written as 03 00 00 00.
        qToLittleEndian(value, le);
        m_bytes.append(le, sizeof(T));
    }
    void text(std::span<const char> bytes) { m_bytes.append(bytes.data(), qsizetype(bytes.size())); }
    void at(int offset) const { checkOffset(offset, m_firstOffset + m_bytes.size()); }

    // Moving the bytes out leaves the writer empty, so take belongs after the whole transfer.
    QByteArray take() { return std::move(m_bytes); }

private:
    int m_firstOffset;
    QByteArray m_bytes;
};

// Takes members from a file image that the caller has checked to be long enough.
class Reader {
public:
    Reader(QByteArrayView bytes, int firstOffset) : m_bytes(bytes), m_firstOffset(firstOffset) {}

    template <std::integral T> void number(T &value) {
        // There is no bounds check here, because readInto has already required the view to hold at
        // least the record's full size.
        value = qFromLittleEndian<T>(m_bytes.data() + m_position);
        m_position += sizeof(T);
    }
    void text(std::span<char> bytes) {
        // Exactly the field's width is copied, with padding and NULs as stored.
        std::memcpy(bytes.data(), m_bytes.data() + m_position, bytes.size());
        m_position += qsizetype(bytes.size());
    }
    void at(int offset) const { checkOffset(offset, m_firstOffset + m_position); }

private:
    QByteArrayView m_bytes;
    int m_firstOffset;
    qsizetype m_position = 0;
};

// This is declared ahead because transferFirstIndexFastest and the transferRecord overloads call
// it before its definition.
template <class Io, class T> void transfer(Io &io, T &value);

// A two-dimensional array A(0..a, 0..b) held as value[i][j] lies in the file with i varying fastest.
template <class Io, class Rows> void transferFirstIndexFastest(Io &io, Rows &rows) {
    // The column count is taken from row 0. For rows [[a,b],[c,d]], the order is a, c, b, d.
    const std::size_t columns = rows[0].size();
    for (std::size_t j = 0; j < columns; ++j)
        for (auto &row : rows)
            transfer(io, row[j]);
}

template <class Io, RecordOf<ProjectHeaderRecord> Header> void transferRecord(Io &io, Header &h) {
    // The checkpoints at 0, 28 and 48 fix where the header begins, where BodyCrc lies and where
    // the header ends, so Reserved has to fill up to 48.
    io.at(0);
    transfer(io, h.Magic);
    transfer(io, h.Version);
    transfer(io, h.HeaderLength);
    transfer(io, h.FileLength);
    transfer(io, h.TimeStamp);
    io.at(28);
    transfer(io, h.BodyCrc);
    transfer(io, h.Reserved);
    io.at(48);
}

// Rooms have no checkpoints of their own; the offsets around the Rooms and RoomPresets arrays in
// the data list check their total size.
template <class Io, RecordOf<RoomRecord> Room> void transferRecord(Io &io, Room &r) {
    transfer(io, r.Name);
    transfer(io, r.Spare);
    transfer(io, r.VideoChannel);
    transfer(io, r.AudioChannel);
    transfer(io, r.VideoMute);
    transfer(io, r.AudioMute);
    transfer(io, r.VideoPriority);
    transfer(io, r.Volume);
    transfer(io, r.Balance);
    transfer(io, r.Loudness);
    transfer(io, r.Bass);
    transfer(io, r.Middle);
    transfer(io, r.Treble);
    transfer(io, r.SpareBytes);
    transfer(io, r.SpareText);
}

template <class Io, RecordOf<KnxSettingsRecord> Knx> void transferRecord(Io &io, Knx &k) {
    io.at(5105);
    transfer(io, k.PhysAddrAreaLine);
    transfer(io, k.PhysAddrMember);
    transfer(io, k.GroupAddrMainMiddle);
    transfer(io, k.FuncGroupActive);
    io.at(5172);
    // DUSValue and ModifiedObject are stored first index fastest, while the other nested arrays
    // here go row by row.
    transferFirstIndexFastest(io, k.DUSValue);
    io.at(5192);
    transferFirstIndexFastest(io, k.ModifiedObject);
    io.at(5392);
    transfer(io, k.UserCmdInfo);
    io.at(7952);
    transfer(io, k.UserCmdHex);
    io.at(11312);
    transfer(io, k.UserCmdOutRS232);
    transfer(io, k.UserCmdOutLAN);
    transfer(io, k.UserCmdOutExt);
    io.at(11552);
    transfer(io, k.UserCmdTimer);
    transfer(io, k.UserCmdNext);
    transfer(io, k.UserCmdNextDelay);
    io.at(11672);
    transfer(io, k.SpareText);
}

template <class Io, RecordOf<LanProjectSettingsRecord> Lan> void transferRecord(Io &io, Lan &l) {
    io.at(11704);
    transfer(io, l.FactoryIPMode);
    transfer(io, l.FactoryUser);
    transfer(io, l.FactoryPassword);
    transfer(io, l.FactoryIP);
    transfer(io, l.FactoryMask);
    transfer(io, l.FactoryGateway);
    transfer(io, l.FactoryPort);
    transfer(io, l.SpareBytes);
    io.at(11779);
    transfer(io, l.LanIPMode);
    transfer(io, l.LanUser);
    transfer(io, l.LanPassword);
    transfer(io, l.LanIP);
    transfer(io, l.LanMask);
    transfer(io, l.LanGateway);
    transfer(io, l.LanLocalPort);
    transfer(io, l.LanInactivity);
    io.at(11858);
    transfer(io, l.ModuleSerialNo);
    transfer(io, l.ModuleMAC);
    transfer(io, l.ModuleFirmware);
    transfer(io, l.ModuleCurrentIP);
    io.at(11931);
    transfer(io, l.SpareText);
}

// IR slots and aux records are checked only by the offsets around their arrays, 11947, 38059 and
// 41131.
template <class Io, RecordOf<IRRec> Slot> void transferRecord(Io &io, Slot &s) {
    transfer(io, s.Crc);
    transfer(io, s.Index);
    transfer(io, s.CodeLen);
    transfer(io, s.Reserved3);
    transfer(io, s.LearnMode);
    transfer(io, s.KnxCmd);
    transfer(io, s.BusCmd);
    transfer(io, s.Spare);
    transfer(io, s.Code);
    transfer(io, s.Model);
    transfer(io, s.Function);
}

template <class Io, RecordOf<IRAuxRecord> Aux> void transferRecord(Io &io, Aux &a) {
    transfer(io, a.ByteValues);
    transfer(io, a.WordValues);
    transfer(io, a.SpareBytes);
}

template <class Io, RecordOf<ControllerStateRecord> State> void transferRecord(Io &io, State &c) {
    io.at(46507);
    transfer(io, c.InfoFD);
    transfer(io, c.VolumeScale);
    transfer(io, c.EchoFlag1);
    transfer(io, c.EchoFlag2);
    transfer(io, c.EchoFlag3);
    transfer(io, c.ModeFlag5);
    transfer(io, c.SpareBytesA);
    io.at(46541);
    transfer(io, c.MonitorChannel);
    transfer(io, c.FrontLight);
    transfer(io, c.OutputCardFound);
    transfer(io, c.BoardFound);
    transfer(io, c.SpareBytesB);
    io.at(46612);
    transferFirstIndexFastest(io, c.ReservedTable10x256);
    io.at(49172);
    transfer(io, c.ReservedTable256A);
    transfer(io, c.ReservedTable256B);
    io.at(49684);
    transfer(io, c.IRVersion);
    transfer(io, c.ReservedText15);
}

template <class Io, RecordOf<ProjectDataRecord> Data> void transferRecord(Io &io, Data &d) {
    // The data image has to start at file offset 48 and end exactly at ProjectFileSize.
    io.at(48);
    transfer(io, d.HwConfig);
    io.at(51);
    transfer(io, d.Rooms);
    io.at(1061);
    transferFirstIndexFastest(io, d.RoomPresets);
    io.at(5101);
    transfer(io, d.InputGain);
    transfer(io, d.KnxSettings);
    transfer(io, d.LanProjectSettings);
    io.at(11947);
    transfer(io, d.IRCode);
    io.at(38059);
    transfer(io, d.IRAuxTable);
    io.at(41131);
    transfer(io, d.ReservedBlockA);
    io.at(46251);
    transfer(io, d.ReservedBlockB);
    // ControllerState follows ReservedBlockB directly, and its first checkpoint, 46507, bounds
    // that block.
    transfer(io, d.ControllerState);
    io.at(49708);
    transfer(io, d.FileDescription);
    io.at(ProjectFileSize);
}

template <class Io, class T> void transfer(Io &io, T &value) {
    using Plain = std::remove_const_t<T>;
    // A type that is not integral, FixedText or std::array needs a transferRecord overload, or the
    // code does not compile.
    if constexpr (std::is_integral_v<Plain>)
        io.number(value);
    else if constexpr (IsFixedText<Plain>::value)
        io.text(value.bytes());
    else if constexpr (IsArray<Plain>::value)
        for (auto &element : value)
            transfer(io, element);
    else
        transferRecord(io, value);
}

template <class Record> QByteArray bytesOf(const Record &record, int firstOffset, int size) {
    Writer writer(firstOffset, size);
    transfer(writer, record);
    return writer.take();
}

template <class Record> bool readInto(QByteArrayView bytes, Record &record, int firstOffset, int size) {
    // Shorter input is refused before any byte is read, so the record stays untouched. Longer
    // input is read only up to the record's size, and the trailing bytes are ignored.
    if (bytes.size() < size)
        return false;
    Reader reader(bytes, firstOffset);
    transfer(reader, record);
    return true;
}

} // namespace

QByteArray headerBytes(const ProjectHeaderRecord &header) {
    return bytesOf(header, 0, ProjectHeaderSize);
}

QByteArray dataBytes(const ProjectDataRecord &data) {
    return bytesOf(data, ProjectHeaderSize, ProjectDataSize);
}

bool readHeader(QByteArrayView bytes, ProjectHeaderRecord &header) {
    return readInto(bytes, header, 0, ProjectHeaderSize);
}

bool readData(QByteArrayView bytes, ProjectDataRecord &data) {
    // The bytes must begin at the data, meaning the file content after the header, as LoadProject
    // slices it.
    return readInto(bytes, data, ProjectHeaderSize, ProjectDataSize);
}

} // namespace project
