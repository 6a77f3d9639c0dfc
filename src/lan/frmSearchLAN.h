#pragma once

#include "controls/RunGate.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class EntryBox;
class OctetBar;
class ProgressBar;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class Winsock;
class clsICMP;
namespace lanSearch {
class PingListener;
class ProbeListener;
} // namespace lanSearch

// The address chosen by a double-click in the last LAN search window; an earlier choice stays when the
// window is closed in another way.
extern QString SearchSelectedIP;
// The result lines of the last LAN search window, "" for an unused entry; shown again when it reopens.
extern std::array<QString, 256> SearchResultList;

// Finds the controller's LAN module on the local network: a ping run with a login probe of every
// responder, or a run that asks for the hardware address behind every address of the range.
class frmSearchLAN : public QDialog {
    Q_OBJECT

public:
    static constexpr int OctetBoxCount = 5;
    static constexpr int MacBoxCount = 6;

    // address, hardware address text (out), delimiter; true when a hardware address was found.
    using MacLookup = std::function<bool(const QString &, QString &, const QString &)>;

    explicit frmSearchLAN(QWidget *owner = nullptr);
    ~frmSearchLAN() override;

    // Opens the window modally over owner and gives SearchSelectedIP once it has closed.
    static QString showModal(QWidget *owner);

    [[nodiscard]] bool CheckIPRange();
    void EnableMacInput(bool enabled);

    void chkFindAllVelk_Click();
    void cmdDHCPServer_Click();
    void cmdStop_Click();
    void listIPAdr_DblClick();
    void cmdSearchPing_Click();
    void cmdSearchMAC_Click();
    bool ProbeLogin(const QString &address);

    // Where the login probe connects; the module's login service listens on 23.
    void setProbePort(int port) { m_probePort = port; }
    // Where the hardware-address run asks; modMacAdr::GetRemoteMacAddress unless replaced.
    void setMacLookup(MacLookup lookup) { m_macLookup = std::move(lookup); }

    [[nodiscard]] bool running() const { return runs::goingIn(*this); }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectControls();
    void Form_Load();
    void nameBoxesByTheirCaptions();
    void Form_Unload();
    void restoreSettings();
    void saveSettings();

    int txtDot_KeyPress(int keyAscii);
    int txtMACAdr_KeyPress(int index, int keyAscii);
    void txtMACAdr_KeyUp(int index);
    void txtMACAdr_LostFocus();
    void moveToMacBox(int index);

    [[nodiscard]] bool beginRun();
    void endRun();
    void showStep(int number);
    [[nodiscard]] QString stepAddress(int number) const;
    [[nodiscard]] QString rangePrefix() const;
    void probeResponders();

    void objICMP_PingResponce(const QString &strRespondingHost);
    void search_DataSocket_DataArrival();
    void search_DataSocket_CloseConnection();

    std::array<EntryBox *, OctetBoxCount> m_octetBoxes{};
    std::array<OctetBar *, OctetBoxCount> m_octetBars{};
    std::array<EntryBox *, MacBoxCount> txtMACAdr{};
    // The captions of the address row and of the MAC row, and the hint under the MAC row.
    QLabel *addressCaption = nullptr;
    QLabel *macCaption = nullptr;
    QLabel *macHint = nullptr;
    QPushButton *cmdDHCPServer = nullptr;
    QCheckBox *chkFindAllVelk = nullptr;
    ProgressBar *searchProgress = nullptr;
    QLabel *lblNumber = nullptr;
    QLabel *lblInfo = nullptr;
    QListWidget *listIPAdr = nullptr;
    QListWidget *pingResponders = nullptr;
    QPushButton *cmdSearchMAC = nullptr;
    QPushButton *cmdSearchPing = nullptr;
    QPushButton *cmdStop = nullptr;

    std::unique_ptr<lanSearch::PingListener> m_pingListener;
    std::unique_ptr<lanSearch::ProbeListener> m_probeListener;
    std::unique_ptr<clsICMP> objICMP;
    std::unique_ptr<Winsock> search_DataSocket;

    MacLookup m_macLookup;
    int m_probePort = 23;
    // What the probed host sent so far: its login prompt may come in pieces.
    QString m_probeReceived;
    // The search as the one operation going, from its start to its end, and the range it takes as it begins.
    std::optional<runs::Run> m_gate;
    struct Range {
        QString prefix;
        int first = 0;
        int last = -1;
    } m_range;
    bool m_unloaded = false;
};
