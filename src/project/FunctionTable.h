#pragma once

#include "project/FixedText.h"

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
};

// Empty (zeros, and texts that were never assigned) until the start-up loads it.
extern FunctionTableRecord FunctionTable;

} // namespace modDatatable
