// The language-file loader against arbitrary files, in every language column.
#include "FuzzSupport.h"

#include "text/LanguageText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    if (size == 0)
        return 0;
    const qint16 language = qint16(1 + data[0] % 5);
    fuzz::writeBesideProgram("Language.dat", fuzz::bytesOf(data + 1, size - 1));
    modLanguage::LoadLanguage(language);
    if (modLanguage::LanguageID != language)
        __builtin_trap();
    return 0;
}
