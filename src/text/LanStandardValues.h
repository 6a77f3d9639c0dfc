#pragma once

#include <array>
#include <cstddef>

// The LAN module's standard values, as it leaves the factory: what the LAN window's standard buttons enter
// and its lists offer first, what the texts that name the module's address show, and a new project's
// factory values. Each is written here once, as the user reads and types it. The controller keeps an
// address with every part as three digits, and so does the project record: asKept gives that form.
namespace lanstandard {

inline constexpr char Address[] = "192.168.112.185";
inline constexpr char Mask[] = "255.255.255.0";
inline constexpr char Gateway[] = "192.168.1.1";
inline constexpr char Port[] = "6001";

// An address of four parts 0 to 255 as the controller keeps it, NUL-ended: "192.168.1.1" gives
// "192.168.001.001". Made while the program is built; an address of any other form does not build.
template <std::size_t N> consteval std::array<char, 16> asKept(const char (&address)[N]) {
    std::array<char, 16> kept{};
    std::size_t from = 0;
    std::size_t to = 0;
    for (int part = 0; part < 4; ++part) {
        int value = 0;
        int digits = 0;
        for (; from + 1 < N && address[from] >= '0' && address[from] <= '9'; ++from, ++digits)
            value = value * 10 + (address[from] - '0');
        if (digits == 0 || digits > 3 || value > 255)
            throw "an address part is 1 to 3 digits, 0 to 255";
        if (part < 3 && address[from++] != '.')
            throw "an address has four parts joined by dots";
        kept[to++] = char('0' + value / 100);
        kept[to++] = char('0' + value / 10 % 10);
        kept[to++] = char('0' + value % 10);
        if (part < 3)
            kept[to++] = '.';
    }
    if (from + 1 != N)
        throw "an address ends after its fourth part";
    return kept;
}

} // namespace lanstandard
