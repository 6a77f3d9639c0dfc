#include "ConnectedController.h"

#include "harness/Harness.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"
#include "qlv/Controller.h"
#include "text/LanguageText.h"

namespace {

qlvsim::ControllerState configuredState() {
    qlvsim::ControllerState state;
    for (int z = 0; z < qlvsim::zoneCount; ++z) {
        qlvsim::ZoneSettings &zone = state.zones[z];
        zone.videoInput = quint8(z % 4 + 1);
        zone.audioInput = quint8((z + 1) % 4 + 1);
        zone.videoMute = z == 2;
        zone.audioMute = z == 3;
        zone.videoPriority = z == 4;
        zone.volume = quint8(50 + z);
        zone.balance = quint8(30 + z);
        zone.loudness = quint8(z);
        zone.bass = quint8(10 + z);
        zone.middle = quint8(12 + z);
        zone.treble = quint8(14 + z);
    }
    state.inputGain = {3, 6, 9, 12};
    state.monitorSource = 12;
    state.modeFlags = {.volumeScale = true, .flag5 = true};
    state.frontLight = false;
    state.knx.physAreaLine = 33;
    state.knx.physMember = 7;
    state.knx.groupMainMiddle = 90;
    return state;
}

QByteArray twoDigits(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

} // namespace

void ConnectedController::SetUp() {
    modLanguage::SetDefaultMessages(true);
    project::ProjectData.ControllerState.FrontLight = project::FlagTrue;
    for (int j = 0; j < project::UserCmdCount; ++j)
        project::ProjectData.KnxSettings.UserCmdHex[j] = oldUserCommand(j);

    m_controller = std::make_unique<harness::SimulatedController>();
    ASSERT_TRUE(m_controller->isRunning());
    qlvsim::ControllerState state = configuredState();
    for (int j = 0; j < qlvsim::userCommandCount; ++j) {
        qlvsim::UserCommand &command = state.userCommands[j];
        command.bytes = userCommandBytes(j);
        command.outputs = quint8(j % 8);
        command.timer = quint8(j % 10);
        command.next = quint8((j + 1) % 41);
        command.nextDelay = quint8(9 - j % 10);
    }
    m_controller->simulator()->setState(state);

    QString parity = QStringLiteral("None");
    ASSERT_TRUE(modRS232::OpenPort(m_controller->portName(), QStringLiteral("9600"), parity));
}

void ConnectedController::TearDown() {
    modRS232::ClosePort();
    m_controller.reset();
}

void ConnectedController::refuse(const QByteArray &request) {
    answer(request, qlvsim::Controller::refusal());
}

void ConnectedController::silence(const QByteArray &request) {
    m_controller->simulator()->setScriptedReply(request, {});
}

void ConnectedController::answer(const QByteArray &request, const QByteArray &reply) {
    m_controller->simulator()->setScriptedReply(request, {{0, reply}});
}

QString oldUserCommand(int j) {
    return QStringLiteral("OLD%1").arg(j);
}

QByteArray userCommandBytes(int j) {
    if (j == 9)
        return {};
    QByteArray bytes = "User" + QByteArray::number(j);
    if (j % 2)
        bytes += "-and-its-long-tail";
    return bytes;
}

std::vector<ProgressStep> readAllOrderUpToHalf(const QByteArray &modeFlags, int lastHalf) {
    std::vector<ProgressStep> order = {
        {0, {"PXI", "PXM??"}},
        {1, modeFlags.isEmpty() ? QByteArrayList{} : QByteArrayList{modeFlags}},
        {2, {"CB11??"}},
        {3, {"CB11IM"}},
        {4, {"CB11IP"}},
        {5, {"CM??"}},
        {6, {"PG01??", "PG02??", "PG03??", "PG04??"}},
        {7, {"PV11??"}},
        {8, {"PL11??"}},
        {9, {"PN11??"}},
        {10, {"PT11??"}},
        {11, {"PM11??"}},
        {12, {"PB11??"}},
        {13, {"PXL??"}},
        {14, {"PKI"}},
        {15, {"PKFG"}},
        {16, {"PKTG"}},
        {17, {"PKNG"}},
        {18, {"PKDG"}},
    };
    for (int half = 0; half <= lastHalf; ++half)
        order.push_back({18 + half, {"PKUG" + twoDigits(half)}});
    return order;
}

std::vector<ProgressStep> readAllOrder(const QByteArray &modeFlags) {
    return readAllOrderUpToHalf(modeFlags, 79);
}

QByteArrayList requestsOf(const std::vector<ProgressStep> &order) {
    QByteArrayList requests;
    for (const ProgressStep &step : order)
        requests += step.requests;
    return requests;
}

void RecordedProgress::setVisible(bool visible) {
    m_writes << QStringLiteral("Visible %1").arg(visible);
}

void RecordedProgress::setMin(int min) {
    m_writes << QStringLiteral("Min %1").arg(min);
}

void RecordedProgress::setMax(int max) {
    m_writes << QStringLiteral("Max %1").arg(max);
}

void RecordedProgress::setPosition(int position) {
    m_writes << QStringLiteral("Position %1").arg(position);
    m_positions.emplace_back(position, m_requestCount());
}

QStringList RecordedProgress::writesFor(const std::vector<ProgressStep> &order) {
    QStringList writes{QStringLiteral("Visible 1"), QStringLiteral("Min 0"), QStringLiteral("Max 102")};
    for (const ProgressStep &step : order)
        writes << QStringLiteral("Position %1").arg(step.position);
    writes << QStringLiteral("Visible 0");
    return writes;
}

std::vector<std::pair<int, qsizetype>>
RecordedProgress::positionsFor(const std::vector<ProgressStep> &order) {
    std::vector<std::pair<int, qsizetype>> positions;
    qsizetype sent = 0;
    for (const ProgressStep &step : order) {
        positions.emplace_back(step.position, sent);
        sent += step.requests.size();
    }
    return positions;
}
