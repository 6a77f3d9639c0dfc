#include "controls/OleColor.h"

namespace {

constexpr quint32 systemColourFlag = 0x80000000;

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexes follow the platform's numbering of its system colours.
bool systemRole(quint32 index, SystemRole &out) {
    using P = QPalette;
    switch (index) {
    case 0: // scroll bar
        out = {P::Active, P::Mid};
        return true;
    case 1:  // desktop
    case 12: // application workspace
        out = {P::Active, P::Dark};
        return true;
    case 2:  // active caption
    case 13: // highlight
    case 27: // gradient of the active caption
    case 29: // menu highlight
        out = {P::Active, P::Highlight};
        return true;
    case 3:  // inactive caption
    case 28: // gradient of the inactive caption
        out = {P::Inactive, P::Highlight};
        return true;
    case 4:  // menu
    case 10: // active border
    case 11: // inactive border
    case 30: // menu bar
        out = {P::Active, P::Window};
        return true;
    case 5: // window background
        out = {P::Active, P::Base};
        return true;
    case 6: // window frame
        out = {P::Active, P::Shadow};
        return true;
    case 7: // menu text
        out = {P::Active, P::WindowText};
        return true;
    case 8: // window text
        out = {P::Active, P::Text};
        return true;
    case 9:  // caption text
    case 14: // highlight text
        out = {P::Active, P::HighlightedText};
        return true;
    case 15: // button face
        out = {P::Active, P::Button};
        return true;
    case 16: // button shadow
        out = {P::Active, P::Dark};
        return true;
    case 17: // grey (disabled) text
        out = {P::Disabled, P::Text};
        return true;
    case 18: // button text
        out = {P::Active, P::ButtonText};
        return true;
    case 19: // inactive caption text
        out = {P::Inactive, P::HighlightedText};
        return true;
    case 20: // button highlight
        out = {P::Active, P::Light};
        return true;
    case 21: // 3-D dark shadow
        out = {P::Active, P::Shadow};
        return true;
    case 22: // 3-D light
        out = {P::Active, P::Midlight};
        return true;
    case 23: // tooltip text
        out = {P::Active, P::ToolTipText};
        return true;
    case 24: // tooltip background
        out = {P::Active, P::ToolTipBase};
        return true;
    case 26: // hot-tracked item
        out = {P::Active, P::Link};
        return true;
    default:
        return false;
    }
}

} // namespace

QColor oleColorToQColor(quint32 value, const QPalette &palette) {
    if (value & systemColourFlag) {
        if ((value & 0x7FFFFF00u) != 0)
            return {};
        SystemRole role{};
        if (!systemRole(value & 0xFFu, role))
            return {};
        return palette.color(role.group, role.role);
    }
    if ((value >> 24) != 0)
        return {};
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
