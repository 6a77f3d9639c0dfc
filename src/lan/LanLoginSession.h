#pragma once

#include "lan/LanModuleConfig.h"
#include "lan/Winsock.h"

#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

// What the LAN dialog shows of the login session; the dialog implements it.
class ILanSessionView {
public:
    virtual ~ILanSessionView() = default;

    // The login boxes, read as the connect begins.
    [[nodiscard]] virtual QString loginUser() const = 0;
    [[nodiscard]] virtual QString loginPassword() const = 0;
    // The status line, green or red.
    virtual void showStatus(const QString &text, bool isError) = 0;
    // The "Busy" mark while a chunk of text is handled.
    virtual void showBusy(bool busy) = 0;
    // The login begins: it goes on in the socket's events until the listing is shown or the session ends
    // (showListing, showLoggedOut).
    virtual void loginStarted() {}
    // Login enabled, the other session buttons disabled, address and port editable.
    virtual void showLoggedOut() = 0;
    // Login disabled, the buttons that act on the connection enabled, address and port locked.
    virtual void showConnected() = 0;
    // A whole listing has been read into the record: show it; now the window's values may be written back.
    virtual void showListing(const LanModuleConfigRecord &config) = 0;
};

// How long each step of the dialogue may take.
struct LanTimeLimits {
    // The connect, name lookup included.
    int connectMs = Winsock::DefaultConnectTimeoutMs;
    // Each answer of the module: a prompt, the banner, the listing's next piece, a command's reply.
    int answerMs = 10000;
    // The whole listing, from "get" to its end: a module that keeps sending a little at a time never runs
    // into the answer limit. A module sends its listing of about 1 KB within a second, about a second even
    // through a 9600-baud serial bridge; three answer limits leave room for a busy module that sends its 26
    // lines a second apart, and still end a listing that trickles in without end.
    int listingMs = 30000;
};

// What became of a command line sent in a session.
enum class CommandOutcome {
    Confirmed,        // "OK" behind the echo
    Refused,          // "ERROR" behind the echo
    NoReply,          // the module stayed silent past the time limit
    Unreadable,       // the module answered, but neither its echo with "OK" nor with "ERROR" came in time
    ConnectionClosed, // the module closed the connection before its verdict
    NotSent,          // no connection, or the system did not take the bytes
};

// A note of the program's own in the status line, after the status line's "TCP/IP-System: ".
[[nodiscard]] QString lanStatusNote(const QString &text);

// The telnet login dialogue with the LAN module: connects to its port, answers its prompts with the
// user name and password, asks for the listing with "get", collects it up to its end marker and hands
// it to the listing parser. Everything runs on the program's one thread through the socket's events.
// Every login ends: a module that stops answering ends it after the answer time limit, a listing that
// does not arrive whole within the listing time limit or grows beyond its bound ends it, and so does a
// listing that is not whole, which the view then never sees. Each prompt and the banner are answered once:
// one that comes back means the module did not take the answer, and the login has failed. Every failure
// closes the connection and says why. A module that closes the connection after its listing leaves the
// view logged out, showing what it listed.
class LanLoginSession : private IWinsockEvents {
public:
    explicit LanLoginSession(ILanSessionView &view,
                             LanModuleConfigRecord &config = modVelk10::LanModuleConfig());
    ~LanLoginSession() override;
    LanLoginSession(const LanLoginSession &) = delete;
    LanLoginSession &operator=(const LanLoginSession &) = delete;

    // Login: resets, then connects asynchronously to the address and port. A port text that is not a
    // port and an address that does not resolve end in the socket's Error event like a refusal. An error
    // before the connection stands says that the module could not be reached and what to check, in the
    // status line and in a box.
    void ConnectLanModule(const QString &address, const QString &portText);
    // Ends any connection and returns to the logged-out state.
    void ResetDataSocket();
    // Sends one command line (CR is appended); false when there is no connected socket or the send
    // failed. The next reply is looked for behind this line's echo.
    [[nodiscard]] bool SendCommand(const QString &command, bool synchronous);
    // Sends the text as it stands, line end included; otherwise as SendCommand.
    [[nodiscard]] bool SendText(const QString &text, bool synchronous);
    // Sends the text and waits for the module's verdict on it: at least pauseMs, at most the answer time
    // limit (or pauseMs when that is longer). Events are processed meanwhile, user input included, so that
    // a close request gets through; the caller keeps its controls from starting anything. Ending the
    // session ends the wait.
    [[nodiscard]] CommandOutcome SendAwaitingReply(const QString &text, int pauseMs);

    void setTimeLimits(const LanTimeLimits &limits) { m_limits = limits; }

    [[nodiscard]] bool LoggedIn() const { return m_LoggedIn; }
    [[nodiscard]] bool Collecting() const { return m_Collecting; }
    // The module's last verdict on a command: "OK" (true) or "ERROR" (false); true after a reset.
    [[nodiscard]] bool ReplyOK() const { return m_ReplyOK; }
    // A whole listing was read since the last Login: the window's values are the module's.
    [[nodiscard]] bool ListingTaken() const { return m_listingTaken; }
    // A socket exists and is connected.
    [[nodiscard]] bool IsConnected() const;
    // Null after the module dropped the connection.
    [[nodiscard]] const Winsock *DataSocket() const { return m_DataSocket.get(); }
    [[nodiscard]] const modVelk10::ListingResult &LastListingResult() const { return m_lastListing; }

private:
    void Connect(Winsock &Caller) override;
    void DataArrival(Winsock &Caller, qint32 BytesTotal) override;
    void CloseConnection(Winsock &Caller) override;
    void Error(Winsock &Caller, qint64 Number, const QString &Description) override;

    void handleChunk(const QString &chunk);
    void answerPrompt(bool &answered, const QString &answer, int refusedTextId);
    void askForListing();
    // Logged in and "get" sent, but the listing's echo not yet seen.
    [[nodiscard]] bool awaitingListing() const;
    void collectListing(const QString &chunk);
    void noteReply(const QString &chunk);
    void listingComplete();
    void listingRefused();
    // A failed login, the login words refused among them: reset, then a box says why and the status line
    // too, in short where a status is given.
    void loginFailed(const QString &text, const QString &status = {});
    void listingTooLong();
    void warnLoginFailed(const QString &text);
    // Every wait ends: the module is to answer within the time limit, restarted at every step of the
    // dialogue.
    void expectAnswer();
    void answerTimedOut();
    void listingTimedOut();
    void newSocket();
    // A socket is never destroyed while one of its own calls may be on the stack; it goes here and is
    // freed once control is back in the event loop.
    void retireSocket();
    void freeRetiredSockets();

    ILanSessionView &m_view;
    LanModuleConfigRecord &m_config;
    std::unique_ptr<Winsock> m_DataSocket;
    std::vector<std::unique_ptr<Winsock>> m_retired;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_LoggedIn = false;
    bool m_Collecting = false;
    QString m_ListingBuffer;
    // What came outside the listing since the dialogue's last step: a prompt may come in pieces.
    QString m_received;
    bool m_listingTaken = false;
    // From the module's Connect event until its listing is taken: a close meanwhile fails the login.
    bool m_loginRunning = false;
    // The address a login connects to, until the module's Connect event: an error meanwhile means the
    // module could not be reached there.
    std::optional<QString> m_connectingTo;
    bool m_userAnswered = false;
    bool m_passwordAnswered = false;
    // The login the prompts are answered with, as the view gave it when the connect began.
    QString m_loginUser;
    QString m_loginPassword;
    bool m_ReplyOK = true;
    // Counts the verdicts, so a waiting sender can tell that its line has been answered.
    int m_repliesSeen = 0;
    // The command line whose reply is awaited, and what came since it was sent.
    QString m_awaitedLine;
    QString m_replyText;
    modVelk10::ListingResult m_lastListing;
    LanTimeLimits m_limits;
    QTimer m_answerTimer;
    QTimer m_listingTimer;
};
