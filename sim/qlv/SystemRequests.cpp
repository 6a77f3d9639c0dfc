#include "Controller.h"

// The controller as a whole: front light "ON"/"OF"/"??", mode flags "??" or five digits 0/1, the system
// information (firmware, output cards, boards), the baud rate and the factory reset.
namespace qlvsim {

namespace {

template <std::size_t N> QByteArray digitRow(const std::array<bool, N> &flags) {
    QByteArray row;
    for (bool flag : flags)
        row += flag ? '1' : '0';
    return row;
}

} // namespace

QByteArray Controller::frontLight(QByteArrayView arguments) {
    if (arguments == "??")
        return replyLines({m_state.frontLight ? "1" : "0"});
    if (arguments != "ON" && arguments != "OF")
        return refusal();
    m_state.frontLight = arguments == "ON";
    return replyLines({"OK"});
}

QByteArray Controller::modeFlags(QByteArrayView arguments) {
    ModeFlags &flags = m_state.modeFlags;
    bool *const wireOrder[] = {&flags.volumeScale, &flags.echo1, &flags.echo2, &flags.echo3, &flags.flag5};
    if (arguments == "??") {
        QByteArray reply = "PXM";
        for (const bool *flag : wireOrder)
            reply += *flag ? '1' : '0';
        return replyLines({reply});
    }
    if (arguments.size() != 5)
        return refusal();
    for (char digit : arguments)
        if (digit != '0' && digit != '1')
            return refusal();
    for (int k = 0; k < 5; ++k)
        *wireOrder[k] = arguments[k] == '1';
    return replyLines({"OK"});
}

QByteArray Controller::systemInfo(QByteArrayView arguments) {
    if (!arguments.isEmpty())
        return refusal();
    const SystemInfo &system = m_state.system;
    const QByteArray firmware = system.firmware.toLatin1().leftJustified(6, ' ', true);
    return replyLines({"FD" + firmware, "AC" + digitRow(system.outputCards), "IB" + digitRow(system.boards)});
}

QByteArray Controller::baudRate(QByteArrayView arguments) {
    struct Rate {
        char firstDigit;
        int baud;
    };
    static constexpr Rate rates[] = {{'9', 9600}, {'1', 19200}, {'3', 38400}};
    if (arguments.size() != 1)
        return refusal();
    for (const Rate &rate : rates) {
        if (arguments.front() != rate.firstDigit)
            continue;
        // The confirmation still goes out at the old rate; from the next request on the controller listens
        // at the new one, so a program that keeps its port as it was hears no more answers.
        m_state.line.baudRate = rate.baud;
        return replyLines({"OK"});
    }
    return refusal();
}

QByteArray Controller::factoryReset(QByteArrayView arguments) {
    if (!arguments.isEmpty())
        return refusal();
    // The hardware and the line it listens on stay what they are.
    ControllerState fresh;
    fresh.line = m_state.line;
    fresh.system = m_state.system;
    m_state = fresh;
    return replyLines({"OK"});
}

} // namespace qlvsim
