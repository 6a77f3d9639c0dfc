#include "link/SystemCommands.h"

#include "link/ComponentMarks.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"

#include <optional>

using project::Flag;
using project::FlagFalse;
using project::FlagTrue;

namespace {

Flag flagOf(bool value) {
    return value ? FlagTrue : FlagFalse;
}

constexpr int firmwareLength = 6;
constexpr QLatin1StringView frontLightQuery("PXL??");
constexpr QLatin1StringView modeFlagsQuery("PXM??");

// What one "PXI" reply says, kept apart until the whole reply has proved sound (whole or nothing).
struct SystemInfo {
    QString firmware;
    QString outputCards; // one digit 0/1 per zone
    QString boards;      // one digit 0/1 per board position
};

// The reply's three lines, each once and exactly as the controller writes it: "FD" and six characters of
// firmware, "AC" and a digit per zone, "IB" and a digit per board position. Other lines are passed over.
std::optional<SystemInfo> parseSystemInfo(const QString &reply) {
    const auto lines = replytext::wholeLines(replytext::fromEcho(reply, QStringLiteral("PXI")));
    if (!lines)
        return std::nullopt;
    std::optional<QString> firmware, cards, boards;
    for (const QString &line : *lines) {
        const QString kind = line.left(2);
        const QString row = line.mid(2);
        std::optional<QString> *field = nullptr;
        bool sound = false;
        if (kind == QLatin1String("FD")) {
            field = &firmware;
            sound = row.size() == firmwareLength;
        } else if (kind == QLatin1String("AC")) {
            field = &cards;
            sound = replytext::isBinaryDigits(row, project::ZoneCount);
        } else if (kind == QLatin1String("IB")) {
            field = &boards;
            sound = replytext::isBinaryDigits(row, project::BoardCount);
        }
        if (!field)
            continue;
        if (!sound || field->has_value())
            return std::nullopt;
        *field = row;
    }
    if (!firmware || !cards || !boards)
        return std::nullopt;
    return SystemInfo{*firmware, *cards, *boards};
}

void mark(ComponentMarks *marks, int element, bool present) {
    if (marks)
        marks->SetComponentMark(element, present);
}

void storeSystemInfo(const SystemInfo &info, ComponentMarks *marks) {
    auto &controller = project::ProjectData.ControllerState;
    controller.InfoFD = info.firmware;
    for (int i = 0; i < project::ZoneCount; ++i) {
        controller.OutputCardFound[i] = flagOf(info.outputCards.at(i) == u'1');
        mark(marks, i, controller.OutputCardFound[i]);
    }
    auto &found = controller.BoardFound;
    for (int i = 0; i < project::BoardCount; ++i)
        found[i] = flagOf(info.boards.at(i) == u'1');
    mark(marks, ComponentMarks::LanCard, found[12]);
    mark(marks, ComponentMarks::KnxModule, found[9]);
    mark(marks, ComponentMarks::ExpansionCard, found[15] && found[16]);
}

} // namespace

namespace modChannel {

bool GetExpertInfo(ComponentMarks *marks) {
    return takeExpertInfoReply(modDatatable::SendQuery(QStringLiteral("PXI")), marks);
}

bool takeExpertInfoReply(const QString &reply, ComponentMarks *marks) {
    const auto info = parseSystemInfo(reply);
    if (!info)
        return false;
    storeSystemInfo(*info, marks);
    return true;
}

} // namespace modChannel

namespace modProg {

modDatatable::Answer SetFrontLight(bool on) {
    return modDatatable::SendForAnswer(
        replytext::request(on ? QStringLiteral("PXLON") : QStringLiteral("PXLOF")));
}

bool GetFrontLight(Flag &state) {
    return takeFrontLightReply(modDatatable::SendQuery(frontLightQuery), state);
}

bool takeFrontLightReply(const QString &reply, Flag &state) {
    const auto line = replytext::valueLine(reply, frontLightQuery);
    if (!line || !replytext::isBinaryDigits(*line, 1))
        return false;
    state = flagOf(*line == QLatin1String("1"));
    return true;
}

bool SetModeFlags(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5) {
    if (!modRS232::PortIsOpen())
        return false;
    QString request = QStringLiteral("PXM");
    for (bool flag : {flag1, flag2, flag3, flag4, flag5})
        request += flag ? QLatin1Char('1') : QLatin1Char('0');
    // A refusal is a failure even where no "OK" is asked for.
    return modDatatable::SendForAnswer(replytext::request(request)) != modDatatable::Answer::Refused;
}

bool GetModeFlags(Flag &flag1, Flag &flag2, Flag &flag3, Flag &flag4, Flag &flag5) {
    return takeModeFlagsReply(modDatatable::SendQuery(modeFlagsQuery), flag1, flag2, flag3, flag4, flag5);
}

bool takeModeFlagsReply(const QString &reply, Flag &flag1, Flag &flag2, Flag &flag3, Flag &flag4,
                        Flag &flag5) {
    const auto line = replytext::valueLine(reply, modeFlagsQuery);
    if (!line || !line->startsWith(QLatin1String("PXM"), Qt::CaseInsensitive) ||
        !replytext::isBinaryDigits(QStringView(*line).mid(3), 5))
        return false;
    Flag *const flags[] = {&flag1, &flag2, &flag3, &flag4, &flag5};
    for (int k = 0; k < 5; ++k)
        *flags[k] = flagOf(line->at(3 + k) == u'1');
    return true;
}

bool SetControllerBaudRate(const QString &rate) {
    const QString line = QStringLiteral("PU") + rate.left(1);
    // Any reply but a refusal counts as the switch; nothing else in it is examined.
    const QString reply = modDatatable::SendQuery(line);
    return !reply.isEmpty() && !modDatatable::isRefusal(reply, replytext::request(line));
}

bool FactoryReset() {
    if (!modRS232::PortIsOpen())
        return false;
    // A refusal is a failure even where no "OK" is asked for: a controller that said no does not restart.
    return modDatatable::SendForAnswer(replytext::request(QStringLiteral("PXF"))) !=
           modDatatable::Answer::Refused;
}

} // namespace modProg
