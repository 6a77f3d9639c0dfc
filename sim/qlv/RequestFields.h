#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Small readers and writers of the fields of the controller's command lines.
namespace qlvsim {

inline constexpr int allZonesTarget = 11;

// Two decimal digits, nothing else.
[[nodiscard]] std::optional<int> twoDigits(QByteArrayView field);
[[nodiscard]] QByteArray twoDigitText(int value);
// A zone 1 to 10, or 11 for all zones.
[[nodiscard]] std::optional<int> zoneTarget(QByteArrayView field);
// The zone indexes (0 to 9) a zone target stands for.
template <typename Visit> void forEachZone(int target, Visit visit) {
    const int first = target == allZonesTarget ? 0 : target - 1;
    const int last = target == allZonesTarget ? allZonesTarget - 2 : target - 1;
    for (int i = first; i <= last; ++i)
        visit(i);
}

} // namespace qlvsim
