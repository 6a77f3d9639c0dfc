#include "commands/IRLearning.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRSlotCode.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace modIRControl {

namespace {

constexpr int afterLearnRequestMs = 100;
constexpr int afterLearnEndMs = 500;
// The code is complete once no byte has come for 50 ms plus this.
constexpr int codeQuietExtraMs = 750;
constexpr int headSize = 6;

bool isLearnMode(int mode) {
    return mode >= 1 && mode <= 4;
}

// The learn requests are confirmed in many ways; only an explicit refusal tells that one failed.
bool refused(const QString &request) {
    return modDatatable::isRefusal(
        modRS232::SendReceive(replytext::request(request), modRS232::UsualTries, 0), request);
}

struct LearnExchange {
    QByteArray code;
    QString refusedRequest; // set: no code is given
};

LearnExchange learnExchange(int mode) {
    if (!isLearnMode(mode))
        return {};
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return {};
    const QString start = QStringLiteral("PIL%1").arg(mode);
    const bool learning = !refused(start);
    modRS232::LinkPause(afterLearnRequestMs);
    modRS232::PurgeCommBuffers(modRS232::ComHandle);

    // Every wait ends: this one has no time limit, as the user may take long to aim the remote, and ends
    // with STOP. A controller that refused to learn sends no code, so it is not waited for at all.
    QByteArray code;
    if (learning) {
        const QString received = modRS232::WaitReceive(codeQuietExtraMs);
        // What came was read from its bytes, so it has them again.
        if (!received.isEmpty())
            code = NormalizeLearnedCode(platform::toAnsi(received).value_or(QByteArray()), mode);
    }

    // The controller leaves learning only on this request, so it goes out after STOP and a refused start
    // as well. A refusal leaves the controller's state unknown, so the code that came is not trusted.
    const QString end = QStringLiteral("PIL5");
    const bool ended = !refused(end);
    modRS232::LinkPause(afterLearnEndMs);
    modRS232::PurgeCommBuffers(modRS232::ComHandle);
    if (!learning)
        return {{}, start};
    if (!ended)
        return {{}, end};
    return {code, {}};
}

} // namespace

QByteArray LearnIRCode(int mode) {
    return learnExchange(mode).code;
}

QByteArray NormalizeLearnedCode(const QByteArray &received, int /*mode*/) {
    if (received.size() < 3 || received[2] != '\0')
        return {};
    const int length = quint8(received[0]);
    if (length < headSize || received.size() < length)
        return {};
    QByteArray code = received.left(length);
    code[0] = char(length);
    code[1] = '\0';
    code[2] = '\x06';
    code[3] = '\0';
    code[4] = '\xFF';
    code[5] = '\xFF';
    int sum = 0;
    for (int i = 2; i < length; ++i)
        sum += quint8(code[i]);
    code[1] = char(sum % 256);
    return code;
}

IRLearnResult LearnIRSlot(int slot, int mode) {
    if (!IsIRSlot(slot))
        return {};
    // A failed read keeps the old value: the slot's code is replaced only by a code that came whole and
    // fits; a refusal, STOP or a code too long leave the slot as it was.
    const LearnExchange learned = learnExchange(mode);
    if (!learned.refusedRequest.isEmpty())
        return {IRLearnResult::Refused, 0, learned.refusedRequest};
    const QByteArray &code = learned.code;
    const int length = int(code.size());
    if (code.isEmpty())
        return {IRLearnResult::NoCode, length, {}};
    return {SetSlotCode(slot, code) ? IRLearnResult::Learned : IRLearnResult::TooLong, length, {}};
}

QString GetLearnModeInfo(int mode) {
    const auto &text = modLanguage::LanguageText;
    using platform::vbCrLf;
    switch (mode) {
    case 1:
        return text[msg::NormalModeUse] + vbCrLf + text[msg::ToggleBitsHandled];
    case 2:
        return text[msg::DifficultModeUse];
    case 3:
        return text[msg::RepeatedModeUse] + vbCrLf + text[msg::RepeatedModeExamples];
    case 4:
        return text[msg::DifficultRepeatedModeUse] + vbCrLf + text[msg::DifficultRepeatedModeExamples];
    default:
        return {};
    }
}

} // namespace modIRControl
