/*
 * Builds the map from text number to built-in German text: first the form-table entries not taken
 * from the settings, then the default and added messages, which replace any text already stored
 * under the same number.
 */
#include "BuiltInTexts.h"

#include "text/AddedMessages.h"
#include "text/DefaultMessages.h"
#include "text/FormTexts.h"

#include <span>

std::map<int, QString> builtInTexts() {
    std::map<int, QString> texts;
    for (const modLanguage::FormTextEntry &entry : modLanguage::FormTextTable())
        if (entry.fromSettings == modLanguage::SettingText::None)
            texts[entry.id] = modLanguage::builtInGermanText(entry);
    // Added messages come after the default ones, so an added message whose number is already
    // present wins.
    for (const std::span<const modLanguage::DefaultMessage> table :
         {std::span<const modLanguage::DefaultMessage>(modLanguage::DefaultMessages),
          modLanguage::AddedMessages})
        for (const modLanguage::DefaultMessage &message : table)
            texts[message.id] = QString::fromUtf16(message.text.data(), qsizetype(message.text.size()));
    return texts;
}
