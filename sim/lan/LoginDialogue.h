#pragma once

#include "ModuleSettings.h"
#include "qlv/ReplyDamage.h"

#include <QByteArray>
#include <QByteArrayList>

#include <map>
#include <optional>
#include <vector>

// One telnet login session of the simulated LAN module: the prompts "login:" and "password:", the
// banner, and the commands "get", "set ...", "save", "reboot", "factorydefault", "help" and "exit".
// Every command line is echoed before its answer; a password never is.
namespace lansim {

enum class Fault {
    None,           // answers as the module does
    Silent,         // takes the connection and never says anything
    Split,          // sends the listing in three chunks with pauses between them
    Drop,           // closes the connection in the middle of the listing
    CloseOnSave,    // closes the connection when told to save, without an answer
    NoReplies,      // logs in and lists, but never answers a command other than "get"
    Drip,           // echoes "get", then sends the listing one byte a second
    RepeatLogin,    // answers every user name with the login prompt again
    RepeatPassword, // takes the user name, then answers every password with the password prompt again
    RepeatBanner,   // answers "get" with its echo and the banner again instead of the listing
    CloseAfterSave, // saves and confirms "save", then closes the connection before "reboot" can come
    ControlByte,    // the listing's user name carries a NUL byte in its middle
};

[[nodiscard]] std::optional<Fault> faultFromName(const QString &name);

// Between the chunks of a split listing: longer than a read of the program takes.
inline constexpr int splitPauseMs = 60;
// Between the bytes of a dripping listing.
inline constexpr int dripPauseMs = 1000;

struct ModuleState {
    ModuleSettings running; // what "get" shows and "set" changes
    ModuleSettings saved;   // what "save" kept; a restart goes back to it
};

struct Burst {
    int delayMs = 0;   // after the burst before it
    QByteArray bytes;  // what goes on the wire
    QByteArray logged; // the same with passwords masked; empty for a burst that continues the one before
};

// Damage to the module's answer to one line it receives (the line without its line end: a user name, a
// password or a command), every time that line comes; see qlv/ReplyDamage.h. "refuse" answers a command
// with its echo and "ERROR" without acting on it.
using ReplyDamages = std::map<QByteArray, std::vector<qlvsim::ReplyDamage>>;

struct DialogueOutput {
    QByteArrayList loggedRequests; // the complete lines received, passwords masked
    std::vector<Burst> bursts;
    bool close = false;
};

class LoginDialogue {
public:
    // The damages are looked up as each line comes, so they must outlive the dialogue. listingPadding:
    // about this many bytes of lines with keys the program does not know go into every listing.
    LoginDialogue(ModuleState &state, Fault fault, const ReplyDamages &damages, int listingPadding = 0);

    [[nodiscard]] DialogueOutput greeting();
    [[nodiscard]] DialogueOutput feed(const QByteArray &bytes);

private:
    enum class Step { User, Password, LoggedIn, Closed };

    void handleLine(const QByteArray &line, DialogueOutput &out);
    void answerLine(const QByteArray &line, DialogueOutput &out);
    void handleCommand(const QByteArray &line, DialogueOutput &out);
    void sendListing(const QByteArray &echo, DialogueOutput &out);
    void restart(DialogueOutput &out, const QByteArray &notice);
    [[nodiscard]] QByteArray banner() const;

    ModuleState &m_state;
    Fault m_fault;
    const ReplyDamages &m_damages;
    int m_listingPadding = 0;
    Step m_step = Step::User;
    QByteArray m_typedUser;
    int m_failedLogins = 0;
    QByteArray m_pending;
    bool m_lastWasCR = false;
    int m_telnetSkip = 0;
};

// The text with the values of "Password:" lines and the password of "set admin" masked.
[[nodiscard]] QByteArray maskPasswords(const QByteArray &text);

} // namespace lansim
