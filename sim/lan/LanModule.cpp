/*
 * Runs the simulated module's TCP server on one thread. open() binds the listener, makes a wake-up
 * pipe and seeds the module state from the options. serve() polls the pipe, the listener and every
 * connection, accepts new connections and feeds each received chunk to that connection's
 * LoginDialogue; deliver() logs and sends the dialogue's bursts, pauses between them, and drops
 * the connection when the dialogue ends it. The state, log, fault, damages and count are shared
 * with the public getters and setters under one mutex. The connection map and sockets are not
 * guarded, so stop() closes them only after joining the serving thread.
 */
#include "LanModule.h"

#include "text/BuiltInSecrets.h"

#include <QCommandLineParser>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace lansim {

namespace {

// One accepted socket and the dialogue that answers it; each dialogue keeps its own step and
// partial line, so every connection logs in separately.
struct Connection {
    int fd = -1;
    std::unique_ptr<LoginDialogue> dialogue;
};

// Loops over partial sends and retries on EINTR; false when send fails or returns 0. MSG_NOSIGNAL
// stops a peer that has already closed from raising SIGPIPE, so a broken connection only yields
// false.
bool sendAll(int fd, const QByteArray &bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QString peerText(const sockaddr_in &peer) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(text)).arg(ntohs(peer.sin_port));
}

} // namespace

// Everything the server holds; the mutex covers what the public methods read and change while the
// serving thread runs.
struct LanModule::Impl {
    Options options;
    // -1 while closed; listen() checks it to decide whether open() still has to run.
    int listener = -1;
    // Read back with getsockname, so for port 0 it is the free port the kernel picked.
    int boundPort = 0;
    // serve() and pause() poll the read end; requestStop() writes to the write end to wake them.
    int wake[2] = {-1, -1};
    // Written by requestStop() from any thread and read by serve() and pause() without the mutex.
    std::atomic<bool> stopRequested{false};
    std::thread thread;

    mutable std::mutex mutex; // guards state, log, fault and the count
    ModuleState state;
    qlvsim::RequestLog log;
    Fault fault = Fault::None;
    // This and the damages are handed to each new dialogue when a connection is accepted.
    int listingPadding = 0;
    ReplyDamages damages;
    int accepted = 0;
    // Keyed by descriptor so each poll result maps back to its connection.
    std::map<int, Connection> connections;

    bool open(QString *error);
    void close();
    void serve();
    void acceptConnection();
    void takeInput(Connection &connection);
    bool deliver(Connection &connection, const DialogueOutput &output);
    void drop(int fd, const char *why);
    // A pause between two bursts that a stop cuts short; false when it did.
    bool pause(int ms);
    void remark(const QString &text);
};

// A bad address or log stops before any socket is made. A socket step that fails closes what was
// opened and puts the reason in *error.
bool LanModule::Impl::open(QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    in_addr address{};
    // inet_pton returns 1 only for dotted IPv4 text, so a host name such as localhost is refused
    // here.
    if (::inet_pton(AF_INET, options.address.toLatin1().constData(), &address) != 1)
        return fail(QStringLiteral("not an IPv4 address: %1").arg(options.address));
    if (!log.open(options.logPath, error))
        return false;
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = address;
    local.sin_port = htons(quint16(options.port));
    socklen_t length = sizeof local;
    // One check covers socket creation, bind, listen with a backlog of 8, and getsockname. errno
    // is turned into text before close() can change it.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&local), &length) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return fail(
            QStringLiteral("cannot listen on %1:%2: %3").arg(options.address).arg(options.port).arg(reason));
    }
    // With options.port 0, this is the port the kernel chose; port() and the listening remark
    // report it.
    boundPort = ntohs(local.sin_port);
    // Non-blocking, so requestStop()'s write cannot block even when the pipe is full.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        close();
        return fail(QStringLiteral("cannot make the wake-up pipe"));
    }
    // An empty user or password falls back to the built-in login word.
    const QString user = options.user.isEmpty() ? secrets::lanLoginWord() : options.user;
    const QString password = options.password.isEmpty() ? secrets::lanLoginWord() : options.password;
    // Running and saved settings both start from the factory settings.
    state.running = state.saved = factorySettings(user, password);
    // --ip fills the configured and the current address in both copies, so the address survives a
    // reboot but not a factory reset.
    if (!options.moduleAddress.isEmpty())
        state.running.ipAddress = state.running.currentIP = state.saved.ipAddress = state.saved.currentIP =
            options.moduleAddress;
    fault = options.fault;
    listingPadding = options.listingPadding;
    // A later --damage for the same line replaces an earlier one.
    for (const auto &[line, lineDamages] : options.damage)
        damages[line] = lineDamages;
    // Cleared so that a module that was stopped and closed can listen and serve again.
    stopRequested = false;
    remark(QStringLiteral("listening on %1:%2").arg(options.address).arg(boundPort));
    return true;
}

// Each descriptor is set to -1 after closing, so a second call does nothing more. This happens
// when stop() from the destructor follows LanModule::serve().
void LanModule::Impl::close() {
    for (auto &[fd, connection] : connections)
        ::close(fd);
    connections.clear();
    for (int *fd : {&listener, &wake[0], &wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

// Takes the mutex because log() may read the log from another thread.
void LanModule::Impl::remark(const QString &text) {
    std::lock_guard lock(mutex);
    log.add(qlvsim::LogEntry::Kind::Remark, text.toLatin1());
}

// The poll set is rebuilt each turn, since accepts and drops change the connections. The pipe sits
// at index 0 and the listener at 1, so connections start at 2. Any readiness on the pipe ends the
// loop, and so does a poll failure other than EINTR.
void LanModule::Impl::serve() {
    while (!stopRequested) {
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto &[fd, connection] : connections)
            watched.push_back({fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        if (watched[1].revents & POLLIN)
            acceptConnection();
        for (size_t i = 2; i < watched.size(); ++i) {
            // Any event, a hangup or error included, goes to takeInput, where a recv result of 0
            // or less drops the connection.
            if (!watched[i].revents)
                continue;
            const auto found = connections.find(watched[i].fd);
            if (found != connections.end())
                takeInput(found->second);
        }
    }
}

// A failed accept is ignored. Otherwise the connection is counted and its dialogue is built from
// the current state, fault, damages and padding under the mutex, then the greeting is sent.
void LanModule::Impl::acceptConnection() {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(listener, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    Connection connection;
    connection.fd = fd;
    DialogueOutput greeting;
    {
        std::lock_guard lock(mutex);
        ++accepted;
        connection.dialogue = std::make_unique<LoginDialogue>(state, fault, damages, listingPadding);
        greeting = connection.dialogue->greeting();
    }
    remark(QStringLiteral("connection from %1").arg(peerText(peer)));
    // The connection is stored before the greeting goes out, because deliver() and drop() work on
    // the stored entry.
    auto &stored = connections[fd] = std::move(connection);
    deliver(stored, greeting);
}

// Reads up to 1024 bytes; 0 means the peer closed and a negative value means failure, and both
// drop the connection. The dialogue runs under the mutex because it reads and changes the shared
// state. The answer is sent after the lock is released, since its bursts may pause.
void LanModule::Impl::takeInput(Connection &connection) {
    char buffer[1024];
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return drop(connection.fd, n == 0 ? "closed by the program" : "connection failed");
    DialogueOutput output;
    {
        std::lock_guard lock(mutex);
        output = connection.dialogue->feed(QByteArray(buffer, n));
    }
    deliver(connection, output);
}

bool LanModule::Impl::deliver(Connection &connection, const DialogueOutput &output) {
    // Copied first because drop() erases the Connection this reference points to.
    const int fd = connection.fd;
    {
        std::lock_guard lock(mutex);
        for (const QByteArray &line : output.loggedRequests)
            log.add(qlvsim::LogEntry::Kind::Request, line);
    }
    for (const Burst &burst : output.bursts) {
        // A stop during a delay abandons the rest of the answer and leaves the socket for close().
        if (burst.delayMs > 0 && !pause(burst.delayMs))
            return false;
        // Split answers log their text only with the first piece, so an empty logged text here is
        // skipped.
        if (!burst.logged.isEmpty()) {
            std::lock_guard lock(mutex);
            log.add(qlvsim::LogEntry::Kind::Reply, burst.logged);
        }
        if (!sendAll(fd, burst.bytes)) {
            drop(fd, "connection failed");
            return false;
        }
    }
    // A dialogue that ended the session has its socket closed only after its last burst has been
    // sent.
    if (output.close) {
        drop(fd, "closed by the module");
        return false;
    }
    return true;
}

// Waits on the wake pipe for up to ms milliseconds, so requestStop() can cut a delay short.
bool LanModule::Impl::pause(int ms) {
    pollfd woken{wake[0], POLLIN, 0};
    while (::poll(&woken, 1, ms) < 0 && errno == EINTR) {
    }
    return !stopRequested;
}

// shutdown ends the session for the peer at once. The map entry is erased here, so callers must
// not touch their Connection afterwards.
void LanModule::Impl::drop(int fd, const char *why) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    connections.erase(fd);
    remark(QString::fromLatin1(why));
}

// Only stores the options; nothing opens until listen() or start().
LanModule::LanModule(Options options) : d(std::make_unique<Impl>()) {
    d->options = std::move(options);
}

LanModule::~LanModule() {
    stop();
}

// A module that is already listening returns true without opening again.
bool LanModule::listen(QString *error) {
    return d->listener >= 0 || d->open(error);
}

bool LanModule::start(QString *error) {
    if (!listen(error))
        return false;
    // The thread runs Impl::serve, which leaves the sockets open; stop() closes them after the
    // join.
    d->thread = std::thread([this] { d->serve(); });
    return true;
}

// Runs on the caller's thread and closes every socket when the loop ends.
void LanModule::serve() {
    d->serve();
    d->close();
}

// Sets the flag, then writes one byte so that a poll in serve() or pause() returns. Before
// listen() there is no pipe, so only the flag is set.
void LanModule::requestStop() {
    d->stopRequested = true;
    if (d->wake[1] >= 0) {
        const char byte = 0;
        (void)!::write(d->wake[1], &byte, 1);
    }
}

// Joins the thread from start() before closing, so no socket is closed while that thread still
// uses it. With no thread it only closes.
void LanModule::stop() {
    if (d->thread.joinable()) {
        requestStop();
        d->thread.join();
    }
    d->close();
}

// 0 before the first successful listen().
int LanModule::port() const {
    return d->boundPort;
}

QString LanModule::address() const {
    return d->options.address;
}

// A copy taken under the mutex, so the log can be read while connections are being served.
std::vector<qlvsim::LogEntry> LanModule::log() const {
    std::lock_guard lock(d->mutex);
    return d->log.entries();
}

// The request entries only, in order, from a single copy of the log.
QByteArrayList LanModule::requests() const {
    QByteArrayList lines;
    for (const auto &entry : log())
        if (entry.kind == qlvsim::LogEntry::Kind::Request)
            lines << entry.bytes;
    return lines;
}

int LanModule::connectionsAccepted() const {
    std::lock_guard lock(d->mutex);
    return d->accepted;
}

// A copy taken under the same mutex the dialogues hold while they change the state.
ModuleState LanModule::state() const {
    std::lock_guard lock(d->mutex);
    return d->state;
}

void LanModule::setState(const ModuleState &state) {
    std::lock_guard lock(d->mutex);
    d->state = state;
}

// Each new dialogue reads this value when its connection is accepted.
void LanModule::setFault(Fault fault) {
    std::lock_guard lock(d->mutex);
    d->fault = fault;
}

void LanModule::setListingPadding(int bytes) {
    std::lock_guard lock(d->mutex);
    d->listingPadding = bytes;
}

// Replaces any damage for exactly this line. The key is the line as the dialogue assembles it,
// without its line ending.
void LanModule::setReplyDamage(const QByteArray &line, std::vector<qlvsim::ReplyDamage> damages) {
    std::lock_guard lock(d->mutex);
    d->damages[line] = std::move(damages);
}

void LanModule::clearReplyDamage() {
    std::lock_guard lock(d->mutex);
    d->damages.clear();
}

// A program name is put in front because QCommandLineParser skips the first entry. Positional
// arguments are refused, and --listen is required.
std::optional<Options> parseOptions(const QStringList &arguments, QString *error) {
    const auto fail = [error](const QString &text) -> std::optional<Options> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    QCommandLineParser parser;
    const QCommandLineOption listen(QStringLiteral("listen"), QString(), QStringLiteral("ADDR:PORT"));
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("U"));
    const QCommandLineOption password(QStringLiteral("password"), QString(), QStringLiteral("P"));
    const QCommandLineOption logFile(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption fault(QStringLiteral("fault"), QString(), QStringLiteral("KIND"));
    const QCommandLineOption damage(QStringLiteral("damage"), QString(), QStringLiteral("LINE=DAMAGE"));
    const QCommandLineOption padding(QStringLiteral("listing-padding"), QString(), QStringLiteral("BYTES"));
    const QCommandLineOption address(QStringLiteral("ip"), QString(), QStringLiteral("ADDR"));
    parser.addOptions({listen, user, password, logFile, fault, damage, padding, address});
    if (!parser.parse(QStringList{QStringLiteral("lan-sim")} + arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    if (!parser.isSet(listen))
        return fail(QStringLiteral("--listen ADDR:PORT is required"));
    Options options;
    const QString where = parser.value(listen);
    const qsizetype colon = where.lastIndexOf(u':');
    bool portOk = false;
    options.port = colon > 0 ? where.mid(colon + 1).toInt(&portOk) : 0;
    if (!portOk || options.port < 0 || options.port > 65535)
        return fail(QStringLiteral("--listen wants ADDR:PORT, got %1").arg(where));
    options.address = where.left(colon);
    options.user = parser.value(user);
    options.password = parser.value(password);
    options.logPath = parser.value(logFile);
    options.moduleAddress = parser.value(address);
    if (parser.isSet(fault)) {
        // Names are matched exactly by faultFromName.
        const auto kind = faultFromName(parser.value(fault));
        if (!kind)
            return fail(QStringLiteral("unknown fault: %1").arg(parser.value(fault)));
        options.fault = *kind;
    }
    if (parser.isSet(padding)) {
        bool ok = false;
        options.listingPadding = parser.value(padding).toInt(&ok);
        if (!ok || options.listingPadding < 0)
            return fail(QStringLiteral("--listing-padding wants a number of bytes, got %1")
                            .arg(parser.value(padding)));
    }
    // --damage may be repeated; each entry is parsed and kept in order, so in open() a later entry
    // for the same line wins.
    for (const QString &text : parser.values(damage)) {
        auto parsed = qlvsim::parseRequestDamage(text);
        if (!parsed)
            return fail(QStringLiteral("unknown damage: %1").arg(text));
        options.damage.push_back(std::move(*parsed));
    }
    return options;
}

QString usageText() {
    return QStringLiteral(
        "usage: lan-sim --listen ADDR:PORT [--user U --password P] [--log FILE] [--ip ADDR]\n"
        "               [--fault none|silent|split|drop|close-on-save|no-replies|drip|\n"
        "                        repeat-login|repeat-password|repeat-banner|close-after-save|\n"
        "                        control-byte]\n"
        "               [--damage LINE=DAMAGE[;DAMAGE...]]... [--listing-padding BYTES]\n"
        "  Simulates the QLV-LAN module's telnet login session. PORT 0 takes a free port;\n"
        "  the line \"lan-sim listening on ADDR:PORT\" tells which. --ip gives the module\n"
        "  that static IP address instead of its factory one (until a factory reset).\n"
        "  --damage spoils the answer to a line it receives (\"get\", a command, the user\n"
        "  name or password):\n"
        "  drop:START, byte:START:OFFSET:CHAR, split:START:OFFSET[:MS], cr:START, refuse.\n"
        "  --listing-padding adds exactly that many bytes of unknown settings to the listing.\n");
}

} // namespace lansim
