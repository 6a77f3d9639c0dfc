/*
 * Keeps each slot's learn outcome for as long as the program runs and turns stored LearnMode bytes
 * into row captions and back. learnModeCaption puts the mode number first in the caption, and
 * learnModeOfCaption reads that first digit back.
 */
#include "commands/IRWindowState.h"

#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace modIRControl {

// Value-initialised to zeros, so every slot starts out as SlotLearned.
std::array<qint16, IRSlotCount> IRSlotState{};

LearnModeCaption learnModeCaption(int learnMode) {
    const quint32 black = rgb(0, 0, 0);
    const quint32 red = rgb(200, 0, 0);
    const quint32 blue = rgb(0, 0, 200);
    // For example, mode 2 gives "2 " followed by the difficult-mode text, coloured red, with
    // hasColour true.
    const auto caption = [](int mode, int textId, quint32 colour) {
        return LearnModeCaption{QString::number(mode) + QLatin1Char(' ') + modLanguage::LanguageText[textId],
                                colour, true};
    };
    switch (learnMode) {
    case 0:
    case 1:
        return caption(1, msg::LearnModeNormal, black);
    case 2:
        return caption(2, msg::LearnModeDifficult, red);
    case 3:
        return caption(3, msg::LearnModeRepeated, blue);
    case 4:
        return caption(4, msg::LearnModeDifficultRepeated, red);
    default:
        return {};
    }
}

int learnModeOfCaption(const QString &caption) {
    const QString trimmed = caption.trimmed();
    if (trimmed.isEmpty() || !trimmed.front().isDigit())
        return 0;
    return trimmed.front().digitValue();
}

} // namespace modIRControl
