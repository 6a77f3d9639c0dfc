// A learned IR code as the controller sends it, against arbitrary bytes: through the serial layer's text
// form, into the program's code form, and into a slot.
#include "FuzzSupport.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRLearning.h"
#include "commands/IRSlotCode.h"
#include "platform/Encoding.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

namespace {

constexpr int headSize = 6;
constexpr int slot = 12;
const QByteArray oldCode("\x08\x0C\x06\x00\xFF\xFF\x01\x02", 8);

// The program form: L bytes (L = byte 0), the fixed head 06 00 FF FF at bytes 2 to 5, and byte 1 the sum
// of bytes 2 to L - 1 modulo 256.
bool isProgramForm(const QByteArray &code) {
    if (code.size() < headSize || quint8(code[0]) != code.size() ||
        code.mid(2, 4) != QByteArray("\x06\x00\xFF\xFF", 4))
        return false;
    int sum = 0;
    for (qsizetype i = 2; i < code.size(); ++i)
        sum += quint8(code[i]);
    return quint8(code[1]) == sum % 256;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    (void)modIRControl::SetSlotCode(slot, oldCode);
    const QByteArray sent = fuzz::bytesOf(data, size);

    const QByteArray received = platform::toAnsi(platform::fromAnsi(sent)).value_or(QByteArray("none"));
    fuzz::require(received == sent, "the serial layer's text form keeps every byte");

    const QByteArray code = modIRControl::NormalizeLearnedCode(received, 1);
    fuzz::require(code.isEmpty() || isProgramForm(code), "a learned code is in program form or empty");

    const bool stored = modIRControl::SetSlotCode(slot, code);
    fuzz::require(stored == (code.size() <= modIRControl::IRCodeCapacity), "a code is stored when it fits");
    fuzz::require(modIRControl::GetSlotCode(slot) == (stored ? code : oldCode),
                  "a code that does not fit leaves the slot's code");
    return 0;
}
