#pragma once

#include "commands/IRDeviceRecord.h"

#include <QString>
#include <QtGlobal>

#include <array>

// What the IR code manager window keeps between two openings while the program runs (never saved), and
// the learn-mode captions its slot rows show.
namespace modIRControl {

inline constexpr int IRLastSlot = IRSlotCount - 1;

// The outcome of the last learn of each slot; a slot no learn run touched counts as learned.
enum IRSlotStates : qint16 { SlotLearned = 0, SlotLearnFailed = 1, SlotLearning = 2 };
extern std::array<qint16, IRSlotCount> IRSlotState;

// Colours as the list controls keep them: RGB with red in the low byte.
[[nodiscard]] constexpr quint32 rgb(int red, int green, int blue) {
    return quint32(red) | quint32(green) << 8 | quint32(blue) << 16;
}

struct LearnModeCaption {
    QString text; // empty for a byte that is no learn mode
    quint32 colour = 0;
    bool hasColour = false; // false: the list's default colour
};

// The caption of a stored LearnMode byte: 0 shows as mode 1, 5 and above as nothing.
[[nodiscard]] LearnModeCaption learnModeCaption(int learnMode);

// The learn mode a row's caption stands for: the number of its first character, 0 when there is none.
[[nodiscard]] int learnModeOfCaption(const QString &caption);

} // namespace modIRControl
