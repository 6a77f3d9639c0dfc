// The function-table loaders against arbitrary tables: the file form and the built-in text form.
#include "FuzzSupport.h"

#include "platform/Encoding.h"
#include "project/FunctionTable.h"
#include "text/LanguageText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    const QByteArray content = fuzz::bytesOf(data, size);
    modLanguage::LanguageID = 0;
    modDatatable::FunctionTable = {};
    fuzz::writeBesideProgram("EIBFunc01.qld", content);
    modDatatable::LoadFuncTable();
    modDatatable::loadFuncTableText(platform::fromAnsi(content));
    for (qint16 row = -2; row <= 258; ++row)
        if (const qint16 group = modHelp2::GetFuncGroupOfRow(row); group < 0 || group > 30)
            __builtin_trap();
    return 0;
}
