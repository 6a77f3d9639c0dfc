#pragma once

#include <QByteArray>

#include <vector>

// Names as a controller may hold them in its 16 bytes: of every length 0 to 16, with every byte value 0x00
// to 0xFF at the name's start, in its middle and at its end, the other bytes letters, the rest of the 16
// bytes blanks, NULs or the 0xFF bytes of unused memory in turn.
namespace generatednames {

inline constexpr int width = 16;

[[nodiscard]] inline std::vector<QByteArray> all() {
    static const char padding[] = {' ', '\0', '\xFF'};
    std::vector<QByteArray> names;
    const auto add = [&names](QByteArray name) {
        names.push_back(name.leftJustified(width, padding[names.size() % 3]));
    };
    add({});
    for (int length = 1; length <= width; ++length) {
        QByteArray letters;
        for (int i = 0; i < length; ++i)
            letters += char('a' + i);
        // Start, middle and end: one place for a name of one byte, two for one of two.
        std::vector<int> places{0};
        for (int place : {length / 2, length - 1})
            if (place != places.back())
                places.push_back(place);
        for (int place : places)
            for (int value = 0; value < 256; ++value) {
                QByteArray name = letters;
                name[place] = char(value);
                add(name);
            }
    }
    return names;
}

// The names in groups of `count`, the last group filled up from the start.
[[nodiscard]] inline std::vector<std::vector<QByteArray>> groupsOf(int count) {
    const std::vector<QByteArray> names = all();
    std::vector<std::vector<QByteArray>> groups;
    for (size_t first = 0; first < names.size(); first += size_t(count)) {
        std::vector<QByteArray> group;
        for (size_t i = first; i < first + size_t(count); ++i)
            group.push_back(names[i % names.size()]);
        groups.push_back(group);
    }
    return groups;
}

} // namespace generatednames
