#pragma once

#include "Controller.h"
#include "ControllerState.h"
#include "Faults.h"
#include "ReplyDamage.h"
#include "RequestLog.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// The simulated QLV controller behind a pseudo-terminal. The program `qlv-sim` runs it on its main
// thread; a test runs it on a thread of its own with start()/stop() and looks at its log and state.
namespace qlvsim {

struct Options {
    QString linkPath;  // made a symbolic link to the pseudo-terminal; empty: none
    QString logPath;   // one line per request and reply; empty: in memory only
    QString statePath; // loaded at start and saved at stop; empty: factory state, not saved
    Fault fault = Fault::None;
    bool strictTiming = false;         // the controller's processing times, see ProcessingTimes.h
    std::vector<RequestDamage> damage; // replies damaged from the start, see ReplyDamage.h
    NamePages namePages = {};          // how the IR model names divide between "PXA06" and "PXA07"
};

// The command line of `qlv-sim` (arguments without the program name).
[[nodiscard]] std::optional<Options> parseOptions(const QStringList &arguments, QString *error = nullptr);
[[nodiscard]] QString usageText();

class Simulator {
public:
    explicit Simulator(Options options);
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Opens the pseudo-terminal, the link, the log and the state, and serves on a thread of its own.
    [[nodiscard]] bool start(QString *error = nullptr);
    // Opens as start() does and serves on the calling thread until requestStop(); false when it could
    // not start or could not save the state at the end.
    [[nodiscard]] bool run(QString *error = nullptr);
    // Safe from a signal handler and from any thread.
    void requestStop();
    // Ends serving, saves the state, removes the link and closes the pseudo-terminal.
    [[nodiscard]] bool stop(QString *error = nullptr);

    // The slave device (/dev/pts/N) and the path a program should open: the link, or the device.
    QString devicePath() const;
    QString portPath() const;

    std::vector<LogEntry> log() const;
    QByteArrayList requests() const;
    ControllerState state() const;
    void setState(const ControllerState &state);
    Fault fault() const;
    void setFault(Fault fault);
    // How long after the reply to a learn request the user presses the remote control's key (0.5 s unless
    // set); while the controller stays in learning, the user presses it again every two seconds.
    void setKeyPressAfterLearnRequest(std::chrono::milliseconds delay);
    // How the IR model names divide between the dumps "PXA06" and "PXA07" from now on.
    void setNamePages(NamePages pages);
    // Answers this request (without its CR) with these bursts, whatever the fault and without acting on
    // it, until cleared: the replies a sound controller never gives (garbled lines, late or split ones).
    void setScriptedReply(const QByteArray &request, std::vector<Burst> bursts);
    void clearScriptedReplies();
    // Damages the controller's own reply to this request (without its CR) every time it comes, until
    // cleared; the controller still acts on the request unless a damage refuses it. A request ending in
    // "*" stands for every request that begins with the rest (an exact one goes first).
    void setReplyDamage(const QByteArray &request, std::vector<ReplyDamage> damages);
    void clearReplyDamage();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qlvsim
