#include "link/SystemCommands.h"

#include "link/ComponentMarks.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"

using project::Flag;
using project::FlagFalse;
using project::FlagTrue;
using replytext::columns;

namespace {

QString exchange(const QString &text) {
    return modRS232::SendReceive(replytext::request(text), 100, 0);
}

Flag flagOf(bool value) {
    return value ? FlagTrue : FlagFalse;
}

// Position i of a row of digits after the two letters of its line: column i + 3.
bool digitIsOne(const QString &line, int i) {
    return columns(line, i + 3, 1) == QLatin1String("1");
}

void mark(ComponentMarks *marks, int element, bool present) {
    if (marks)
        marks->SetComponentMark(element, present);
}

void takeOutputCards(const QString &line, ComponentMarks *marks) {
    auto &found = project::ProjectData.ControllerState.OutputCardFound;
    for (int i = 0; i < project::ZoneCount; ++i) {
        found[i] = flagOf(digitIsOne(line, i));
        mark(marks, i, found[i]);
    }
}

void takeBoards(const QString &line, ComponentMarks *marks) {
    auto &found = project::ProjectData.ControllerState.BoardFound;
    for (int i = 0; i < project::BoardCount; ++i)
        found[i] = flagOf(digitIsOne(line, i));
    mark(marks, ComponentMarks::LanCard, found[12]);
    mark(marks, ComponentMarks::KnxModule, found[9]);
    mark(marks, ComponentMarks::ExpansionCard, found[15] && found[16]);
}

} // namespace

namespace modChannel {

bool GetExpertInfo(ComponentMarks *marks) {
    return takeExpertInfoReply(exchange(QStringLiteral("PXI")), marks);
}

bool takeExpertInfoReply(const QString &reply, ComponentMarks *marks) {
    if (!reply.contains(QLatin1String("IB"), Qt::CaseInsensitive))
        return false;
    for (const QString &line : replytext::lines(reply)) {
        const QString kind = columns(line, 1, 2);
        if (kind == QLatin1String("FD"))
            project::ProjectData.ControllerState.InfoFD = columns(line, 3, 6);
        else if (kind == QLatin1String("AC"))
            takeOutputCards(line, marks);
        else if (kind == QLatin1String("IB"))
            takeBoards(line, marks);
    }
    return true;
}

} // namespace modChannel

namespace modProg {

bool SetFrontLight(bool on) {
    return modDatatable::SendCheck(replytext::request(on ? QStringLiteral("PXLON") : QStringLiteral("PXLOF")),
                                   modDatatable::CheckMode::OkEr);
}

bool GetFrontLight(Flag &state) {
    return takeFrontLightReply(exchange(QStringLiteral("PXL??")), state);
}

bool takeFrontLightReply(const QString &reply, Flag &state) {
    const QString first = reply.left(1);
    if (first == QLatin1String("1"))
        state = FlagTrue;
    else if (first == QLatin1String("0"))
        state = FlagFalse;
    else
        return false;
    return true;
}

void SetModeFlags(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5) {
    QString request = QStringLiteral("PXM");
    for (bool flag : {flag1, flag2, flag3, flag4, flag5})
        request += flag ? QLatin1Char('1') : QLatin1Char('0');
    (void)exchange(request);
}

bool GetModeFlags(Flag &flag1, Flag &flag2, Flag &flag3, Flag &flag4, Flag &flag5) {
    return takeModeFlagsReply(exchange(QStringLiteral("PXM??")), flag1, flag2, flag3, flag4, flag5);
}

bool takeModeFlagsReply(const QString &reply, Flag &flag1, Flag &flag2, Flag &flag3, Flag &flag4,
                        Flag &flag5) {
    if (!reply.contains(QLatin1String("PXM"), Qt::CaseInsensitive))
        return false;
    Flag *const flags[] = {&flag1, &flag2, &flag3, &flag4, &flag5};
    for (int k = 0; k < 5; ++k)
        *flags[k] = flagOf(columns(reply, k + 4, 1) == QLatin1String("1"));
    return true;
}

bool FactoryReset() {
    if (modRS232::ComHandle == -1 || modRS232::ComHandle == 0)
        return false;
    (void)exchange(QStringLiteral("PXF"));
    return true;
}

} // namespace modProg
