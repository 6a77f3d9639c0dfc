#pragma once

#include "LoginDialogue.h"
#include "ModuleSettings.h"
#include "qlv/RequestLog.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The simulated LAN module: a TCP server that runs the module's login sessions. The program `lan-sim`
// runs it on its main thread; a test runs it on a thread of its own with start()/stop().
namespace lansim {

struct Options {
    QString address = QStringLiteral("127.0.0.1"); // where it listens
    int port = 0;                                  // 0: a free port, see LanModule::port()
    QString user;                                  // empty: the factory login word
    QString password;                              // empty: the factory login word
    QString logPath;                               // empty: in memory only
    QString moduleAddress; // empty: the factory address; else the static address it holds from the start
    Fault fault = Fault::None;
    std::vector<qlvsim::RequestDamage> damage; // answers damaged from the start, see ReplyDamages
    int listingPadding = 0;                    // bytes of unknown settings in every listing
};

// The command line of `lan-sim` (arguments without the program name).
[[nodiscard]] std::optional<Options> parseOptions(const QStringList &arguments, QString *error = nullptr);
[[nodiscard]] QString usageText();

class LanModule {
public:
    explicit LanModule(Options options);
    ~LanModule();
    LanModule(const LanModule &) = delete;
    LanModule &operator=(const LanModule &) = delete;

    // Opens the listening socket (and the log); false with the reason when it cannot.
    [[nodiscard]] bool listen(QString *error = nullptr);
    // Listens and serves on a thread of its own.
    [[nodiscard]] bool start(QString *error = nullptr);
    // Serves on the calling thread until requestStop(), after listen().
    void serve();
    // Safe from a signal handler and from any thread.
    void requestStop();
    // Ends serving and closes every connection.
    void stop();

    // The port it listens on (the free one it got for port 0).
    [[nodiscard]] int port() const;
    [[nodiscard]] QString address() const;

    // What came in and went out: requests are the received lines, passwords masked.
    [[nodiscard]] std::vector<qlvsim::LogEntry> log() const;
    [[nodiscard]] QByteArrayList requests() const;
    [[nodiscard]] int connectionsAccepted() const;

    [[nodiscard]] ModuleState state() const;
    void setState(const ModuleState &state);
    void setFault(Fault fault);
    // Every listing from the next connection on holds about this many bytes of settings the program does
    // not know.
    void setListingPadding(int bytes);
    // Damages the answer to this line every time it comes, until cleared, in every connection.
    void setReplyDamage(const QByteArray &line, std::vector<qlvsim::ReplyDamage> damages);
    void clearReplyDamage();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace lansim
