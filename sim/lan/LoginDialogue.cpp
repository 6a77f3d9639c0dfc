/*
 * Runs one telnet login session as a byte-driven state machine. feed() strips telnet commands and
 * line endings and passes each complete line to handleLine(), which reshapes or refuses the answer
 * when the line has reply damage. answerLine() moves through the user, password and logged-in
 * steps, and handleCommand() answers commands against the shared ModuleState, changing its running
 * or saved settings. Every answer comes back as a DialogueOutput: timed bursts with their masked
 * log text, the requests to log, and a close flag. Once the step is Closed, further input is
 * ignored, and the chosen Fault changes the answers at fixed points.
 */
#include "LoginDialogue.h"

#include <QRegularExpression>

namespace lansim {

namespace {

const QByteArray Prompt = "> ";
const QByteArray Masked = "********";
// Counted over the whole connection and never reset, so the third failed login closes it.
constexpr int MaxFailedLogins = 3;
// feed() drops this byte together with the two bytes after it.
constexpr unsigned char TelnetIAC = 0xFF;

// A burst sent whole and logged as its own bytes with passwords masked.
Burst burst(const QByteArray &bytes, int delayMs = 0) {
    return {delayMs, bytes, maskPasswords(bytes)};
}

// One answer in several bursts: the log shows it whole, with its passwords masked, at its first burst,
// since a cut may fall inside a password.
void pushPieces(DialogueOutput &out, const std::vector<qlvsim::Burst> &pieces) {
    QByteArray whole;
    for (const qlvsim::Burst &piece : pieces)
        whole += piece.bytes;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        out.bursts.push_back(
            {pieces[i].delayMs, pieces[i].bytes, i == 0 ? maskPasswords(whole) : QByteArray()});
}

// The answers given since `first`, damaged as one reply; a refusal is no damage to the answer here.
void damageAnswer(DialogueOutput &out, std::size_t first, const std::vector<qlvsim::ReplyDamage> &damages) {
    // The bursts from first on are joined, removed and replaced by the pieces damagedReply makes
    // of the whole. Their own delays are lost, so a Split listing is joined and then cut again.
    QByteArray answer;
    for (std::size_t i = first; i < out.bursts.size(); ++i)
        answer += out.bursts[i].bytes;
    out.bursts.resize(first);
    // handleLine deals with a refusal only once logged in; before login a Refuse entry has no
    // effect.
    std::vector<qlvsim::ReplyDamage> shaping;
    for (const qlvsim::ReplyDamage &damage : damages)
        if (damage.kind != qlvsim::ReplyDamage::Kind::Refuse)
            shaping.push_back(damage);
    pushPieces(out, qlvsim::damagedReply(answer, shaping));
}

const QByteArray HelpText = "Commands:\r\n"
                            "  get                                      show the configuration\r\n"
                            "  set admin <user> <password> <device>     login and device name\r\n"
                            "  set ip static <address> <mask> <gateway>\r\n"
                            "  set ip dhcp\r\n"
                            "  set host tcps|tcpc|tcpsc <port> <inactivity s>\r\n"
                            "  save | reboot | factorydefault | exit\r\n";

} // namespace

// Exact, case-sensitive names; anything else gives nullopt, which parseOptions reports.
std::optional<Fault> faultFromName(const QString &name) {
    if (name == QLatin1String("none"))
        return Fault::None;
    if (name == QLatin1String("silent"))
        return Fault::Silent;
    if (name == QLatin1String("split"))
        return Fault::Split;
    if (name == QLatin1String("drop"))
        return Fault::Drop;
    if (name == QLatin1String("close-on-save"))
        return Fault::CloseOnSave;
    if (name == QLatin1String("no-replies"))
        return Fault::NoReplies;
    if (name == QLatin1String("drip"))
        return Fault::Drip;
    if (name == QLatin1String("repeat-login"))
        return Fault::RepeatLogin;
    if (name == QLatin1String("repeat-password"))
        return Fault::RepeatPassword;
    if (name == QLatin1String("repeat-banner"))
        return Fault::RepeatBanner;
    if (name == QLatin1String("close-after-save"))
        return Fault::CloseAfterSave;
    if (name == QLatin1String("control-byte"))
        return Fault::ControlByte;
    return std::nullopt;
}

// Replaces a listing password (from "Password: " to the end of the line) and the word after the
// user name in a set admin command with eight asterisks. For example, "set admin u pw dev" becomes
// "set admin u ******** dev". Going through Latin-1 keeps every other byte unchanged.
QByteArray maskPasswords(const QByteArray &text) {
    static const QRegularExpression listingLine(QStringLiteral(R"((Password: )[^\r\n]*)"));
    // Commands are taken in any case, so their passwords are found in any case too.
    static const QRegularExpression adminCommand(QStringLiteral(R"((set\s+admin\s+\S+\s+)\S+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString masked = QString::fromLatin1(text);
    masked.replace(listingLine, QStringLiteral("\\1") + QLatin1String(Masked));
    masked.replace(adminCommand, QStringLiteral("\\1") + QLatin1String(Masked));
    return masked.toLatin1();
}

LoginDialogue::LoginDialogue(ModuleState &state, Fault fault, const ReplyDamages &damages, int listingPadding)
    : m_state(state), m_fault(fault), m_damages(damages), m_listingPadding(listingPadding) {}

DialogueOutput LoginDialogue::greeting() {
    DialogueOutput out;
    // Under Silent the connection gets no login prompt at all.
    if (m_fault != Fault::Silent)
        out.bursts.push_back(burst("\r\nQLV-LAN login: "));
    return out;
}

// A partial line and the telnet and CR state are kept between calls, so a line may arrive in any
// number of pieces.
DialogueOutput LoginDialogue::feed(const QByteArray &bytes) {
    DialogueOutput out;
    for (const char c : bytes) {
        if (m_step == Step::Closed)
            break;
        const auto byte = static_cast<unsigned char>(c);
        // The two skipped bytes may arrive in a later call.
        if (m_telnetSkip > 0) {
            --m_telnetSkip;
            continue;
        }
        if (byte == TelnetIAC) {
            m_telnetSkip = 2;
            continue;
        }
        const bool afterCR = m_lastWasCR;
        m_lastWasCR = c == '\r';
        // A LF or NUL right after a CR is swallowed, so CR LF, CR NUL, a lone CR and a lone LF
        // each end exactly one line; "get\r\n" yields one line "get".
        if ((c == '\n' || c == '\0') && afterCR)
            continue;
        if (c == '\r' || c == '\n') {
            const QByteArray line = m_pending;
            m_pending.clear();
            handleLine(line, out);
        } else {
            m_pending += c;
        }
    }
    return out;
}

// Undamaged lines are answered plainly. A refusal after login logs and echoes the line with an
// error and never calls answerLine, so the command has no effect.
void LoginDialogue::handleLine(const QByteArray &line, DialogueOutput &out) {
    const auto damage = m_damages.find(line);
    if (damage == m_damages.end())
        return answerLine(line, out);
    if (m_step == Step::LoggedIn && qlvsim::refusesRequest(damage->second)) {
        out.loggedRequests << maskPasswords(line);
        out.bursts.push_back(burst(line.trimmed() + "\r\nERROR: refused\r\n" + Prompt));
        return;
    }
    // Bursts already produced by earlier lines of the same input stay untouched.
    const std::size_t first = out.bursts.size();
    answerLine(line, out);
    damageAnswer(out, first, damage->second);
}

void LoginDialogue::answerLine(const QByteArray &line, DialogueOutput &out) {
    // Under Silent every line is only logged, a password-step line is logged as the mask, and the
    // step never moves.
    if (m_fault == Fault::Silent) {
        out.loggedRequests << (m_step == Step::Password ? Masked : maskPasswords(line));
        return;
    }
    switch (m_step) {
    case Step::User:
        out.loggedRequests << line;
        // RepeatLogin asks for the user name again on every line.
        if (m_fault == Fault::RepeatLogin)
            return out.bursts.push_back(burst("\r\nQLV-LAN login: "));
        m_typedUser = line;
        m_step = Step::Password;
        out.bursts.push_back(burst("\r\npassword: "));
        return;
    case Step::Password: {
        out.loggedRequests << Masked;
        if (m_fault == Fault::RepeatPassword)
            return out.bursts.push_back(burst("\r\npassword: "));
        const ModuleSettings &s = m_state.running;
        // The user name is checked only after the password, against the running settings.
        if (m_typedUser != s.user.toLatin1())
            return restart(out, "\r\ninvalid user\r\n");
        if (line != s.password.toLatin1())
            return restart(out, "\r\ninvalid password\r\n");
        m_step = Step::LoggedIn;
        out.bursts.push_back(burst(banner()));
        return;
    }
    case Step::LoggedIn:
        out.loggedRequests << maskPasswords(line);
        // Outer whitespace is trimmed before the command is read.
        return handleCommand(line.trimmed(), out);
    case Step::Closed:
        return;
    }
}

QByteArray LoginDialogue::banner() const {
    return "\r\nWelcome to " + m_state.running.deviceName.toLatin1() +
           "\r\nType 'help' to get command usages\r\n" + Prompt;
}

// Returns to the user step after a failed login. The third failure sends only the notice and
// closes the session.
void LoginDialogue::restart(DialogueOutput &out, const QByteArray &notice) {
    m_step = Step::User;
    if (++m_failedLogins >= MaxFailedLogins) {
        out.bursts.push_back(burst(notice));
        out.close = true;
        m_step = Step::Closed;
        return;
    }
    out.bursts.push_back(burst(notice + "\r\nQLV-LAN login: "));
}

// Words are split after simplified() and the command is lowercased, so " GET " lists too.
// NoReplies answers only empty lines and get; every other command goes unanswered and is not
// applied.
void LoginDialogue::handleCommand(const QByteArray &line, DialogueOutput &out) {
    const QByteArray echo = line + "\r\n";
    const QByteArrayList words = line.simplified().split(' ');
    const QByteArray command = words.value(0).toLower();
    if (command.isEmpty()) {
        out.bursts.push_back(burst("\r\n" + Prompt));
    } else if (command == "get" && m_fault == Fault::RepeatBanner) {
        out.bursts.push_back(burst(echo + banner()));
    } else if (command == "get") {
        sendListing(echo, out);
    } else if (m_fault == Fault::NoReplies) {
        return;
    } else if (command == "save" && m_fault == Fault::CloseOnSave) {
        out.close = true;
        m_step = Step::Closed;
    } else if (command == "set") {
        // set changes only the running settings; they reach saved only through save.
        const bool ok = applySetCommand(words.mid(1), m_state.running);
        out.bursts.push_back(burst(echo + (ok ? "OK\r\n" : "ERROR: invalid parameter\r\n") + Prompt));
    } else if (command == "save") {
        m_state.saved = m_state.running;
        out.bursts.push_back(burst(echo + "OK\r\n" + Prompt));
        if (m_fault == Fault::CloseAfterSave) {
            out.close = true;
            m_step = Step::Closed;
        }
    } else if (command == "reboot" || command == "factorydefault") {
        // factorydefault keeps the saved login and resets the rest. Both commands then load saved
        // into running, and a static mode makes the current IP the configured one.
        if (command == "factorydefault")
            m_state.saved = factorySettings(m_state.saved.user, m_state.saved.password);
        m_state.running = m_state.saved;
        if (m_state.running.ipMode == QLatin1String("static"))
            m_state.running.currentIP = m_state.running.ipAddress;
        out.bursts.push_back(burst(echo + "Rebooting...\r\n"));
        out.close = true;
        m_step = Step::Closed;
    } else if (command == "exit" || command == "quit") {
        out.bursts.push_back(burst(echo + "Bye\r\n"));
        out.close = true;
        m_step = Step::Closed;
    } else if (command == "help") {
        out.bursts.push_back(burst(echo + HelpText + Prompt));
    } else {
        out.bursts.push_back(burst(echo + "ERROR: unknown command\r\n" + Prompt));
    }
}

void LoginDialogue::sendListing(const QByteArray &echo, DialogueOutput &out) {
    QByteArray listing = echo + listingText(m_state.running, m_listingPadding) + Prompt;
    switch (m_fault) {
    // Inserts a NUL inside the user name in the listing, after its first length minus half the
    // length characters; a 5-character name gets it after 3. An empty name gets it right after
    // "Username: ".
    case Fault::ControlByte: {
        const QByteArray user = "Username: " + m_state.running.user.toLatin1();
        const qsizetype at = listing.indexOf(user);
        if (at >= 0)
            listing.insert(at + user.size() - m_state.running.user.size() / 2, '\0');
        out.bursts.push_back(burst(listing));
        return;
    }
    // Sends the echo first, then one burst per remaining byte, each after dripPauseMs. Only the
    // first byte carries the log text, which is the rest of the listing masked.
    case Fault::Drip:
        out.bursts.push_back(burst(echo));
        for (qsizetype i = echo.size(); i < listing.size(); ++i)
            out.bursts.push_back({dripPauseMs, listing.mid(i, 1),
                                  i == echo.size() ? maskPasswords(listing.mid(i)) : QByteArray()});
        return;
    case Fault::Split: {
        // Three pieces, each after splitPauseMs, with the last taking the remainder; 100 bytes
        // give 33, 33 and 34.
        const qsizetype third = listing.size() / 3;
        pushPieces(out, {{splitPauseMs, listing.left(third)},
                         {splitPauseMs, listing.mid(third, third)},
                         {splitPauseMs, listing.mid(2 * third)}});
        return;
    }
    case Fault::Drop:
        // Half the text, echo and prompt included and rounded down, then the session closes.
        out.bursts.push_back(burst(listing.left(listing.size() / 2)));
        out.close = true;
        m_step = Step::Closed;
        return;
    default:
        out.bursts.push_back(burst(listing));
    }
}

} // namespace lansim
