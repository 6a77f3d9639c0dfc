#pragma once

#include "project/FixedText.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace modDatatable {

inline constexpr int FunctionRowLast = 255;
inline constexpr int FunctionGroupLast = 31;

// The EIB/KNX function objects. A row is one object; its number (1 to 255) is the order of the object
// lines in the table. Row 0 exists but is never filled. Group g covers the rows GroupFirstObject[g] up to
// GroupFirstObject[g + 1] - 1.
struct FunctionTableRecord {
    std::array<qint16, FunctionRowLast + 1> ObjectID{};
    std::array<project::FixedText<64>, FunctionRowLast + 1> ObjectCaption;
    std::array<project::FixedText<64>, FunctionRowLast + 1> ObjectStdText;
    std::array<quint8, FunctionRowLast + 1> ObjectTypeBits{};
    std::array<quint8, FunctionRowLast + 1> ObjectSwitchType{};
    // 36 (the code of "$") marks a value the object does not have.
    std::array<std::array<quint8, 4>, FunctionRowLast + 1> ObjectDefaultValue{};
    // "$" marks a value that is not shown.
    std::array<std::array<project::FixedText<20>, 4>, FunctionRowLast + 1> ObjectValueText;
    std::array<project::FixedText<48>, FunctionGroupLast + 1> GroupName;
    std::array<qint16, FunctionGroupLast + 1> GroupFirstObject{};

    friend bool operator==(const FunctionTableRecord &, const FunctionTableRecord &) = default;
};

// Empty (zeros, and texts that were never assigned) until the start-up loads it. Loading does not clear
// it first: rows and groups a table does not reach keep what they held.
extern FunctionTableRecord FunctionTable;

// Loads the table of the current language from EIBFunc01.qld (EIBFunc02.qld for LanguageID 2) beside the
// program. When the file is missing or unreadable it warns and loads the built-in copy instead.
void LoadFuncTable();

// Loads the built-in copy of the table of the current language.
void LoadFuncTableInternal();

// Loads a table given as one text in the form of the built-in copy: lines separated by CR LF, blank lines
// skipped, the first other line the header.
void loadFuncTableText(const QString &table);

// Field n of a ';'-separated line without its double quotes; the empty text when there is no such field.
[[nodiscard]] QString GetCsvField(const QString &line, int n);

// The first character of the (trimmed) field as a value: a digit gives 0 to 9, nothing gives 0, any other
// character its single-byte code ("$" 36).
[[nodiscard]] quint8 GetCsvByte(const QString &line, int n);

} // namespace modDatatable

namespace modHelp2 {

// The function group 0 to 30 whose rows include the row; 0 when none does.
[[nodiscard]] qint16 GetFuncGroupOfRow(qint16 row);

} // namespace modHelp2
