#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// IR code files (.irc): fixed records of 273 bytes, record 1 a header with the tag "IRC_", then one entry
// per named IR code (name, code-length byte, 230-byte code field). Texts are single-byte and blank-padded,
// numbers 16-bit little-endian. The last successful import stays in IrcHeader, IrcRecords and IrcCount.
namespace modIRControl {

inline constexpr int IrcRecordSize = 273;
// IrcRecords elements 0 to 255; element 0 is not used, so a file holds at most 255 entries.
inline constexpr int IrcRecordSlots = 256;

using IrcRecord = std::array<quint8, IrcRecordSize>;

struct IrcField {
    int offset;
    int width;
};

namespace IrcHeaderField {
inline constexpr IrcField Maker{0, 30};
inline constexpr IrcField Family{33, 30};
inline constexpr IrcField Model{63, 30};
inline constexpr IrcField Info{93, 80};
inline constexpr IrcField Date{173, 20};
inline constexpr IrcField EntryCount{193, 2};
inline constexpr IrcField Tag{195, 4};
inline constexpr IrcField FileName{199, 12};
inline constexpr IrcField SecondFamily{211, 20};
} // namespace IrcHeaderField

namespace IrcEntryField {
inline constexpr IrcField Name{0, 30};
inline constexpr IrcField CodeLength{32, 1};
inline constexpr IrcField Code{33, 230};
} // namespace IrcEntryField

extern IrcRecord IrcHeader;
// Entry k of the last import (k = 1 to IrcCount) is element k.
extern std::array<IrcRecord, IrcRecordSlots> IrcRecords;
extern qint16 IrcCount;

// The slots with a function name whose code no entry can hold faithfully: an entry keeps a code's length
// only in the code's own first byte, so a code whose first byte is not its length would read back cut
// short or padded. Ascending.
[[nodiscard]] std::vector<int> SlotsNotExportable();

// Writes the header and one entry per slot with a function name, in slot order, leaving out the slots of
// SlotsNotExportable. The file at the path is replaced only once the new one is complete. False when no
// slot is left to write (no file, no message) or when the file could not be written (after a message
// with the reason, titled "Error" in the current language).
[[nodiscard]] bool ExportIRCFile(const QString &path);

// Reads the file into IrcHeader, IrcRecords and IrcCount. A missing file, one shorter than a record, one
// without the tag "IRC_" (titled "Laden"), and one that cannot be read (with the reason: not a regular
// file, no permission) or holds more than 255 entries (titled "Error") give a message and false, and the
// previous import stays as it was. A last incomplete record is ignored.
[[nodiscard]] bool ImportIRCFile(const QString &path);

// A field as its single-byte characters, blanks and all.
[[nodiscard]] QString IrcText(const IrcRecord &record, IrcField field);

// An entry's code: the first n bytes of its code field, n its code-length byte. Nothing for a damaged entry,
// whose code is unknown: n above the 230 bytes of the field, or a code whose first byte, which the format
// makes the same length byte, says otherwise.
[[nodiscard]] std::optional<QByteArray> IrcEntryCode(const IrcRecord &entry);

// The number of entries the header says follow; files of other tools may leave it unset.
[[nodiscard]] int IrcStatedCount(const IrcRecord &header);

} // namespace modIRControl
