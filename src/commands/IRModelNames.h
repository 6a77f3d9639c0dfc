#pragma once

#include <QString>

#include <vector>

// The model names of all 96 slots from the controller's two dumps "PXA06" and "PXA07". What the read
// leaves of each slot's name, read or kept unread, goes to IRNamesRead.h.
namespace modIRControl {

// What a read of the model names gives: the slots that kept their names, ascending (none when every name
// was read), and whether the replies left open where names stand that came whole.
struct ModelNamesRead {
    std::vector<int> unread;
    bool splitUnknown = false;
};

// Reads the model names of all slots into IRCode(slot).Model from the two dumps "PXA06" and "PXA07"; all
// 96 slots stay unread when "PXA06" got no reply ("PXA07" is then not asked).
[[nodiscard]] ModelNamesRead ReadIRModelNames();

// What ReadIRModelNames does with the two replies (the second empty when it got none). "PXA06" holds the
// IR module's settings on its first 32 lines and then the names from slot 0; "PXA07" holds the names that
// follow, up to slot 95. How many lines each page holds differs from controller to controller, and either
// may hold more lines than there are names. Each name goes to the slot its line's place gives (IRNamePage.h);
// a slot whose line is missing, damaged or came twice with different bytes keeps its name. Where the
// replies do not establish how many places "PXA06" holds (its end cut, noise behind its last line, the rest
// of it in front of "PXA07"), or where a page's lines start, that page's names are not taken. Where they
// admit two readings that place a name in different slots (labels whose bases are one apart), a slot
// takes a name only when both readings give it the same.
[[nodiscard]] ModelNamesRead takeModelNameDumps(const QString &first, const QString &second);

} // namespace modIRControl
