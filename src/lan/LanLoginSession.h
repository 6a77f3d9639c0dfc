#pragma once

#include "lan/LanModuleConfig.h"
#include "lan/Winsock.h"

#include <QString>

#include <memory>
#include <vector>

// What the LAN dialog shows of the login session; the dialog implements it.
class ILanSessionView {
public:
    virtual ~ILanSessionView() = default;

    // The login boxes, read when the module asks for them.
    [[nodiscard]] virtual QString loginUser() const = 0;
    [[nodiscard]] virtual QString loginPassword() const = 0;
    // The status line, green or red.
    virtual void showStatus(const QString &text, bool isError) = 0;
    // The "Busy" mark while a chunk of text is handled.
    virtual void showBusy(bool busy) = 0;
    // Login enabled, the other session buttons disabled, address and port editable.
    virtual void showLoggedOut() = 0;
    // Login disabled, the other session buttons enabled, address and port locked.
    virtual void showConnected() = 0;
    // A listing has been read into the record: show it.
    virtual void showListing(const LanModuleConfigRecord &config) = 0;
};

// The telnet login dialogue with the LAN module: connects to its port, answers its prompts with the
// user name and password, asks for the listing with "get", collects it up to its end marker and hands
// it to the listing parser. Everything runs on the program's one thread through the socket's events.
class LanLoginSession : private IWinsockEvents {
public:
    explicit LanLoginSession(ILanSessionView &view,
                             LanModuleConfigRecord &config = modVelk10::LanModuleConfig());
    ~LanLoginSession() override;
    LanLoginSession(const LanLoginSession &) = delete;
    LanLoginSession &operator=(const LanLoginSession &) = delete;

    // Login: resets, then connects asynchronously to the address and port. A port text that is not a
    // port and an address that does not resolve end in the socket's Error event like a refusal.
    void ConnectLanModule(const QString &address, const QString &portText);
    // Ends any connection and returns to the logged-out state.
    void ResetDataSocket();
    // Sends one command line (CR is appended); false when there is no connected socket.
    [[nodiscard]] bool SendCommand(const QString &command, bool synchronous);
    // Sends the text as it stands, line end included; false when there is no connected socket.
    [[nodiscard]] bool SendText(const QString &text, bool synchronous);

    [[nodiscard]] bool LoggedIn() const { return m_LoggedIn; }
    [[nodiscard]] bool Collecting() const { return m_Collecting; }
    // The last reply outside a listing held "OK" (true) or "ERROR" (false); true after a reset.
    [[nodiscard]] bool ReplyOK() const { return m_ReplyOK; }
    // How many replies with "OK" or "ERROR" have arrived so far, so a caller can tell whether the
    // command it sent has been answered.
    [[nodiscard]] int RepliesSeen() const { return m_repliesSeen; }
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
    void listingComplete();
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
    bool m_ReplyOK = true;
    int m_repliesSeen = 0;
    modVelk10::ListingResult m_lastListing;
};
