/*
 * Runs the simulated controller on a pseudo-terminal. open loads the state, sets the slave's line,
 * opens the log, makes the link and a wake pipe, and serve then polls the master and the wake pipe
 * in a loop. Input is cut into requests at CR. Each request is logged and checked against the line
 * settings and the strict-timing busy rule, then answered from a scripted reply, a damaged reply
 * or the controller under the current fault. Its bursts are queued with due times that sendDue
 * meets, and pressKeyWhenDue sends the learned IR code during learning. The mutex guards what the
 * public setters change from other threads, while the queue, partialRequest, lastHalfReply and
 * keyPress are used by the serving loop.
 */
#include "Simulator.h"

#include "Controller.h"
#include "LanFactoryRequests.h"
#include "ProcessingTimes.h"
#include "PseudoTerminal.h"
#include "StateFile.h"

#include "platform/SerialPort.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace qlvsim {

namespace {

using Clock = std::chrono::steady_clock;

// One burst with the time it is due. shownInLog is what the log file gets for it, with any
// password masked.
struct Scheduled {
    Clock::time_point due;
    QByteArray bytes;
    QByteArray shownInLog;
};

// While the controller stays in learning, the user presses the remote control's key again, as someone
// does whose press the program missed (it empties its input once more before it listens).
constexpr std::chrono::milliseconds keyPressAgainAfter{2000};

// For example, 9600 and 'N' give "9600,N".
QString lineText(int baudRate, char parity) {
    return QStringLiteral("%1,%2").arg(baudRate).arg(QLatin1Char(parity));
}

} // namespace

struct Simulator::Impl {
    Options options;
    PseudoTerminal pty;
    // A pipe: requestStop writes a byte to wake[1], so the poll in serve returns at once.
    int wake[2] = {-1, -1};
    std::atomic<bool> stopRequested{false};
    std::thread thread;

    mutable std::mutex mutex; // guards controller, log and fault
    Controller controller;
    RequestLog log;
    Fault fault = Fault::None;
    // Replies set for an exact request. They take precedence over damage and over the fault.
    std::map<QByteArray, std::vector<Burst>> scripted;
    // Damage by request. A key ending in '*' matches every request that starts with the rest of
    // the key.
    std::map<QByteArray, std::vector<ReplyDamage>> damaged;

    QByteArray partialRequest;
    std::deque<Scheduled> outgoing;
    std::optional<Clock::time_point> lastHalfReply;
    std::chrono::milliseconds keyPressAfterLearnRequest{500}; // guarded by mutex
    std::optional<Clock::time_point> keyPress;                // the next press while learning
    bool keyPressed = false;                                  // in this learning

    bool open(QString *error);
    bool close(QString *error);
    bool makeLink(QString *error);
    void removeLink();
    void serve();
    void takeInput();
    void handleRequest(const QByteArray &request);
    bool lostWhileBusy(const QByteArray &request);
    const std::vector<ReplyDamage> *damageFor(const QByteArray &request) const;
    std::vector<Burst> burstsFor(const QByteArray &request, const QByteArray &reply) const;
    void schedule(const QByteArray &request, const QByteArray &reply, const std::vector<Burst> &bursts);
    void sendDue();
    void pressKeyWhenDue();
    int msUntilNextSend() const;
    bool lineMatches(QString *mismatch) const;
};

bool Simulator::Impl::open(QString *error) {
    ControllerState state;
    // Without a state file the controller starts from a default ControllerState.
    if (!options.statePath.isEmpty() && !loadState(options.statePath, state, error))
        return false;
    if (!pty.open(error))
        return false;
    // A terminal program opened on the link without setting the line then talks to us as it should.
    if (!platform::serialConfigure(pty.slaveHandle(), state.line.baudRate, state.line.parity)) {
        if (error)
            *error = QStringLiteral("line settings %1 refused")
                         .arg(lineText(state.line.baudRate, state.line.parity));
        pty.close();
        return false;
    }
    // The three steps run in order and stop at the first failure. log.open and makeLink fill error
    // themselves, but pipe2 does not, so the text of errno fills it.
    if (!log.open(options.logPath, error) || !makeLink(error) || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error && error->isEmpty())
            *error = QString::fromLocal8Bit(std::strerror(errno));
        removeLink();
        pty.close();
        return false;
    }
    // The state and options are applied only after every resource is open, so a failed open leaves
    // the controller as it was.
    controller.state() = state;
    controller.setNamePages(options.namePages);
    fault = options.fault;
    // A later entry for the same request replaces an earlier one.
    for (const auto &[request, damages] : options.damage)
        damaged[request] = damages;
    // Reset so that a simulator stopped before can serve again.
    stopRequested = false;
    return true;
}

bool Simulator::Impl::makeLink(QString *error) {
    if (options.linkPath.isEmpty())
        return true;
    const QFileInfo existing(options.linkPath);
    // Only a stale link of an earlier run is replaced; anything else at that path is someone's file.
    if (existing.isSymLink())
        QFile::remove(options.linkPath);
    else if (existing.exists()) {
        if (error)
            *error = QStringLiteral("%1 exists and is not a link").arg(options.linkPath);
        return false;
    }
    if (::symlink(QFile::encodeName(pty.slavePath()).constData(),
                  QFile::encodeName(options.linkPath).constData()) != 0) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(options.linkPath, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void Simulator::Impl::removeLink() {
    // The link is removed only while it still points at this slave, so a link someone made to
    // another device stays.
    if (!options.linkPath.isEmpty() && QFileInfo(options.linkPath).symLinkTarget() == pty.slavePath())
        QFile::remove(options.linkPath);
}

bool Simulator::Impl::close(QString *error) {
    bool saved = true;
    // The state is saved under the lock. A failed save makes close return false, but the cleanup
    // below still runs.
    if (!options.statePath.isEmpty()) {
        std::lock_guard lock(mutex);
        saved = saveState(options.statePath, controller.state(), error);
    }
    removeLink();
    pty.close();
    for (int &end : wake) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    // Bursts not yet sent are dropped.
    outgoing.clear();
    partialRequest.clear();
    lastHalfReply.reset();
    return saved;
}

void Simulator::Impl::serve() {
    while (!stopRequested) {
        // The poll timeout is the time to the next burst or key press; -1 waits without limit for
        // input or a wake.
        pollfd watch[2] = {{pty.masterHandle(), POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(watch, 2, msUntilNextSend()) < 0 && errno != EINTR)
            break;
        if (watch[1].revents & POLLIN) {
            char drain[16];
            // The pipe does not block, so the read ends once the pipe is empty, and poll does not
            // see it as readable again.
            while (::read(wake[0], drain, sizeof drain) > 0) {
            }
        }
        if (watch[0].revents & POLLIN)
            takeInput();
        else if (watch[0].revents & (POLLHUP | POLLERR))
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // nobody on the line; do not spin
        // Runs on every pass, whether poll returned for input, a wake or a timeout.
        sendDue();
        pressKeyWhenDue();
    }
}

// -1 when nothing is due.
int Simulator::Impl::msUntilNextSend() const {
    // The earlier of the key press and the queue front. The queue is in due order because schedule
    // never queues a burst before the last one.
    std::optional<Clock::time_point> next = keyPress;
    if (!outgoing.empty() && (!next || outgoing.front().due < *next))
        next = outgoing.front().due;
    if (!next)
        return -1;
    // Rounded up so poll never wakes before the due time. A time already past gives 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return int(std::max<qint64>(0, wait.count()));
}

void Simulator::Impl::takeInput() {
    QByteArray input;
    // The method returns only when the read failed and nothing came; bytes read before a failure
    // are still handled.
    if (!pty.readAvailable(input) && input.isEmpty())
        return;
    for (char byte : input) {
        if (byte == '\r') {
            handleRequest(partialRequest);
            partialRequest.clear();
        } else {
            partialRequest += byte;
        }
    }
}

bool Simulator::Impl::lineMatches(QString *mismatch) const {
    int baudRate = 0;
    char parity = 'N';
    const LineSettings &expected = controller.state().line;
    // When the slave's settings cannot be read, the request is taken as matching.
    if (!platform::serialLineSettings(pty.slaveHandle(), baudRate, parity))
        return true;
    if (baudRate == expected.baudRate && parity == expected.parity)
        return true;
    *mismatch = QStringLiteral("ignored: the line is set to %1, the controller listens at %2")
                    .arg(lineText(baudRate, parity), lineText(expected.baudRate, expected.parity));
    return false;
}

void Simulator::Impl::handleRequest(const QByteArray &request) {
    std::lock_guard lock(mutex);
    // Every request is logged before any check, with a LAN password masked in the file.
    log.add(LogEntry::Kind::Request, request,
            withPasswordMasked(request, 0, request.size(), lanPasswordInRequest(request)));
    // A controller set to another speed or parity sees only noise and answers nothing.
    QString mismatch;
    if (!lineMatches(&mismatch)) {
        log.add(LogEntry::Kind::Remark, mismatch.toLatin1());
        return;
    }
    // A lost request gets no reply; lostWhileBusy has already logged the remark.
    if (lostWhileBusy(request))
        return;
    const auto script = scripted.find(request);
    if (script != scripted.end()) {
        schedule(request, {}, script->second);
        return;
    }
    if (const std::vector<ReplyDamage> *damage = damageFor(request)) {
        // A refused request is not passed to the controller, so its state does not change.
        // damagedReply then sends only the refusal.
        const QByteArray reply = refusesRequest(*damage) ? QByteArray() : controller.answer(request);
        schedule(request, reply, damagedReply(reply, *damage));
        return;
    }
    // A fault that does not act on requests leaves the state unchanged and shapes an empty reply.
    const QByteArray reply = faultActsOnRequests(fault) ? controller.answer(request) : QByteArray();
    schedule(request, reply, burstsFor(request, reply));
}

const std::vector<ReplyDamage> *Simulator::Impl::damageFor(const QByteArray &request) const {
    // An exact key is tried first. Among wildcards, the first in the map's byte order wins, so
    // "PX*" comes before "PXM*".
    const auto exact = damaged.find(request);
    if (exact != damaged.end())
        return &exact->second;
    for (const auto &[key, damages] : damaged)
        if (key.endsWith('*') && request.startsWith(key.chopped(1)))
            return &damages;
    return nullptr;
}

bool Simulator::Impl::lostWhileBusy(const QByteArray &request) {
    if (!options.strictTiming || !isUserCommandHalfRequest(request))
        return false;
    // The busy time runs from the due time of the last burst of the previous half's reply. A half
    // request 120 ms after it is lost, one 150 ms after it is taken.
    if (lastHalfReply && Clock::now() - *lastHalfReply < std::chrono::milliseconds(halfBusyAfterReplyMs)) {
        log.add(LogEntry::Kind::Remark, "lost: still busy with the previous user-command half");
        return true;
    }
    return false;
}

std::vector<Burst> Simulator::Impl::burstsFor(const QByteArray &request, const QByteArray &reply) const {
    // Processing times apply only under strict timing with no fault, and only to requests whose
    // time is above 0. Every other reply is shaped by the fault.
    const int processingMs = options.strictTiming && fault == Fault::None ? processingTimeMs(request) : 0;
    return processingMs > 0 ? processedReply(reply, processingMs) : shapeReply(fault, reply);
}

// Each burst goes out at its time; the log file shows the bursts that carry the reply's bytes without
// the password.
void Simulator::Impl::schedule(const QByteArray &request, const QByteArray &reply,
                               const std::vector<Burst> &bursts) {
    const auto password = lanPasswordInReply(request, reply);
    // New bursts queue after the last one already queued, so replies never overlap or change
    // order. With an empty queue they start now.
    Clock::time_point due = outgoing.empty() ? Clock::now() : std::max(Clock::now(), outgoing.back().due);
    qsizetype offset = 0;
    for (const Burst &burst : bursts) {
        // Delays add up: bursts with delays 0 and 300 go out now and 300 ms later.
        due += std::chrono::milliseconds(burst.delayMs);
        // A burst equal to the reply's bytes at the running offset is masked by its place in the
        // reply. Any other burst is shown as sent.
        const bool sliceOfReply = reply.mid(offset, burst.bytes.size()) == burst.bytes;
        const qsizetype end = offset + burst.bytes.size();
        outgoing.push_back({due, burst.bytes,
                            sliceOfReply ? withPasswordMasked(reply, offset, end, password) : burst.bytes});
        offset = end;
    }
    // The busy time starts only when a half's reply actually queued bursts.
    if (isUserCommandHalfRequest(request) && !bursts.empty())
        lastHalfReply = due;
    // A learn request arms a key press keyPressAfterLearnRequest after the reply. When learning
    // has ended, a pending press is dropped, with a remark if no key was pressed.
    if (controller.takeLearnedCode()) {
        keyPress = due + keyPressAfterLearnRequest;
        keyPressed = false;
    } else if (keyPress && !controller.learning()) {
        if (!keyPressed)
            log.add(LogEntry::Kind::Remark, "learning ended before a key was pressed");
        keyPress.reset();
    }
}

void Simulator::Impl::sendDue() {
    while (!outgoing.empty() && outgoing.front().due <= Clock::now()) {
        // Copied before pop_front, which would end the life of the front element.
        const Scheduled next = outgoing.front();
        outgoing.pop_front();
        // The write, which can wait up to 1 s for room, happens outside the lock, so setters and
        // log readers are not held up by it.
        const bool written = pty.writeAll(next.bytes);
        std::lock_guard lock(mutex);
        if (written)
            log.add(LogEntry::Kind::Reply, next.bytes, next.shownInLog);
        else
            log.add(LogEntry::Kind::Remark, "reply could not be written: " + next.shownInLog);
    }
}

void Simulator::Impl::pressKeyWhenDue() {
    if (!keyPress || *keyPress > Clock::now())
        return;
    QByteArray code;
    {
        std::lock_guard lock(mutex);
        code = controller.state().ir.learnedCode;
    }
    // Written outside the lock for the same reason as in sendDue.
    const bool written = pty.writeAll(code);
    std::lock_guard lock(mutex);
    if (written)
        log.add(LogEntry::Kind::Reply, code);
    else
        log.add(LogEntry::Kind::Remark, "learned code could not be written: " + code);
    keyPressed = true;
    // The press repeats every keyPressAgainAfter until schedule sees that learning has ended.
    keyPress = Clock::now() + keyPressAgainAfter;
}

Simulator::Simulator(Options options) : d(std::make_unique<Impl>()) {
    // Nothing opens here; start or run does that.
    d->options = std::move(options);
}

Simulator::~Simulator() {
    // stop joins the thread and saves the state; its result is dropped here.
    if (d->pty.isOpen())
        (void)stop();
}

bool Simulator::start(QString *error) {
    // A second start while open fails and leaves the running simulator alone.
    if (d->pty.isOpen() || !d->open(error))
        return false;
    d->thread = std::thread([this] { d->serve(); });
    return true;
}

bool Simulator::run(QString *error) {
    // serve runs on the caller's thread until requestStop is called, then close saves the state
    // and releases everything.
    if (d->pty.isOpen() || !d->open(error))
        return false;
    d->serve();
    return d->close(error);
}

void Simulator::requestStop() {
    // The flag is set before the wake byte, so serve sees it when poll returns.
    d->stopRequested = true;
    if (d->wake[1] >= 0) {
        const char byte = 's';
        // A failed write is ignored: with the pipe full, a wake byte is already pending.
        [[maybe_unused]] const ssize_t ignored = ::write(d->wake[1], &byte, 1);
    }
}

bool Simulator::stop(QString *error) {
    // Stopping a simulator that is not open succeeds and does nothing.
    if (!d->pty.isOpen())
        return true;
    requestStop();
    if (d->thread.joinable())
        d->thread.join();
    return d->close(error);
}

QString Simulator::devicePath() const {
    return d->pty.slavePath();
}

QString Simulator::portPath() const {
    return d->options.linkPath.isEmpty() ? d->pty.slavePath() : d->options.linkPath;
}

std::vector<LogEntry> Simulator::log() const {
    std::lock_guard lock(d->mutex);
    // A copy taken under the lock, so it is not changed by requests that come later.
    return d->log.entries();
}

QByteArrayList Simulator::requests() const {
    QByteArrayList requests;
    // Requests appear in the order received, without their CR, including those that were ignored
    // or lost.
    for (const LogEntry &entry : log())
        if (entry.kind == LogEntry::Kind::Request)
            requests.append(entry.bytes);
    return requests;
}

ControllerState Simulator::state() const {
    std::lock_guard lock(d->mutex);
    return d->controller.state();
}

void Simulator::setState(const ControllerState &state) {
    std::lock_guard lock(d->mutex);
    // The whole state is replaced; the next request sees the new state.
    d->controller.state() = state;
}

Fault Simulator::fault() const {
    std::lock_guard lock(d->mutex);
    return d->fault;
}

void Simulator::setFault(Fault fault) {
    std::lock_guard lock(d->mutex);
    d->fault = fault;
}

void Simulator::setKeyPressAfterLearnRequest(std::chrono::milliseconds delay) {
    std::lock_guard lock(d->mutex);
    d->keyPressAfterLearnRequest = delay;
}

void Simulator::setNamePages(NamePages pages) {
    std::lock_guard lock(d->mutex);
    d->controller.setNamePages(pages);
}

void Simulator::setScriptedReply(const QByteArray &request, std::vector<Burst> bursts) {
    std::lock_guard lock(d->mutex);
    d->scripted[request] = std::move(bursts);
}

void Simulator::clearScriptedReplies() {
    std::lock_guard lock(d->mutex);
    d->scripted.clear();
}

void Simulator::setReplyDamage(const QByteArray &request, std::vector<ReplyDamage> damages) {
    std::lock_guard lock(d->mutex);
    d->damaged[request] = std::move(damages);
}

void Simulator::clearReplyDamage() {
    std::lock_guard lock(d->mutex);
    d->damaged.clear();
}

QString usageText() {
    return QStringLiteral(
        "Usage: qlv-sim --link PATH [--log FILE] [--state FILE] "
        "[--fault none|silent|error|split|garbage|slow] [--strict-timing]\n"
        "               [--damage REQUEST=DAMAGE[;DAMAGE...]]... [--name-pages LINES+LINES[@BASE[/BASE]]]\n"
        "  DAMAGE: drop:LINE | byte:LINE:OFFSET:CHAR | split:LINE:OFFSET[:MS] |\n"
        "          cr:LINE | lose | garble | late[:MS] | refuse\n"
        "  REQUEST ending in * damages every request that begins with the rest\n"
        "  --name-pages: the lines of the model-name dumps PXA06 and PXA07 (0 to 256 each) and the\n"
        "               base of their labels in two hex digits, 96+32@00 unless given\n");
}

std::optional<Options> parseOptions(const QStringList &arguments, QString *error) {
    QCommandLineParser parser;
    const QCommandLineOption link(QStringLiteral("link"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption logFile(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption stateFile(QStringLiteral("state"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption faultMode(QStringLiteral("fault"), QString(), QStringLiteral("MODE"),
                                       QStringLiteral("none"));
    const QCommandLineOption strictTiming(QStringLiteral("strict-timing"));
    const QCommandLineOption damage(QStringLiteral("damage"), QString(), QStringLiteral("REQUEST=DAMAGE"));
    // The default is the text of the default NamePages, so a run without the option parses to the
    // defaults.
    const QCommandLineOption namePages(QStringLiteral("name-pages"), QString(),
                                       QStringLiteral("LINES+LINES[@BASE[/BASE]]"), namePagesText({}));
    parser.addOptions({link, logFile, stateFile, faultMode, strictTiming, damage, namePages});
    auto failure = [error](const QString &text) -> std::optional<Options> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // QCommandLineParser takes the first item as the program's name, so one is prepended.
    if (!parser.parse(QStringList{QStringLiteral("qlv-sim")} + arguments))
        return failure(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    if (parser.value(link).isEmpty())
        return failure(QStringLiteral("--link PATH is required"));
    const auto fault = faultFromName(parser.value(faultMode));
    if (!fault)
        return failure(QStringLiteral("Unknown fault: %1").arg(parser.value(faultMode)));
    std::vector<RequestDamage> damages;
    for (const QString &text : parser.values(damage)) {
        auto parsed = parseRequestDamage(text);
        if (!parsed)
            return failure(QStringLiteral("Unknown damage: %1").arg(text));
        damages.push_back(std::move(*parsed));
    }
    // For example "96+32@00", the form the usage text gives.
    const auto pages = namePagesFromText(parser.value(namePages));
    if (!pages)
        return failure(QStringLiteral("Unknown name pages: %1").arg(parser.value(namePages)));
    return Options{parser.value(link),
                   parser.value(logFile),
                   parser.value(stateFile),
                   *fault,
                   parser.isSet(strictTiming),
                   std::move(damages),
                   *pages};
}

} // namespace qlvsim
