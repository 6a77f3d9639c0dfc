#include "mainwindow/PageHost.h"
#include "mainwindow/RoomZonePage.h"

#include "link/AudioCommands.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace wizard {

namespace {

using modLanguage::LanguageText;

constexpr int FirstRoomTab = 2;
constexpr int LastRoomTab = 11;

constexpr int reportBox = platform::vbInformation | platform::vbMsgBoxSetForeground;
constexpr int errorBox = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int warningBox = platform::vbExclamation | platform::vbMsgBoxSetForeground;

// "1. Einstellungen für Raum 3 speichern ?"
bool userConfirms(int preset, int room, int question) {
    const QString text = QStringLiteral("%1. ").arg(preset + 1) + LanguageText[msg::SettingsForRoom] +
                         QStringLiteral(" %1 ").arg(room) + LanguageText[question];
    return platform::MsgBox(text, platform::vbYesNo | platform::vbQuestion |
                                      platform::vbMsgBoxSetForeground) == platform::vbYes;
}

// Count what failed: a recall whose re-read failed in part is no plain success, as the page shows old values
// for what it names. After a quit or with the port gone nothing more is said.
void reportRecall(bool recalled, const QStringList &unread) {
    if (!recalled)
        modSendcode::RunMsgBox(LanguageText[msg::NotRecalled], errorBox);
    else if (!unread.isEmpty())
        modSendcode::RunMsgBox(LanguageText[msg::RecalledNotAllRead].arg(unread.join(QStringLiteral(", "))),
                               warningBox);
    else
        modSendcode::RunMsgBox(LanguageText[msg::Recalled], reportBox);
}

} // namespace

// Storing is a single exchange once the user has said yes, its result told before it ends.
void RoomZonePage::cmdPresetSave_Click(int Index) {
    const int tab = currentZoneTab();
    // Without a room tab there is no zone to name, so nothing is asked or sent.
    if (tab < FirstRoomTab || tab > LastRoomTab)
        return;
    const int room = tab - 1;
    if (!userConfirms(Index, room, msg::StoreQuestion))
        return;
    (void)host().exchangeOnLink([room, Index] {
        // A lost port ends the run: the main window reports it once.
        if (modProg::SavePreset(static_cast<quint8>(room), static_cast<quint8>(Index)))
            modSendcode::RunMsgBox(LanguageText[msg::Stored], reportBox);
        else
            modSendcode::RunMsgBox(LanguageText[msg::NotStored], errorBox);
    });
}

// A recall is a run: the controller recalls, then every zone is read again and replaces the record's.
void RoomZonePage::cmdPresetSet_Click(int Index) {
    const int tab = currentZoneTab();
    if (tab < FirstRoomTab || tab > LastRoomTab)
        return;
    const int room = tab - 1;
    if (!userConfirms(Index, room, msg::RecallQuestion))
        return;
    (void)host().runOnLink([this, room, Index] { recallPreset(room, Index); });
}

void RoomZonePage::recallPreset(int room, int Index) {
    const bool recalled = modProg::RecallPreset(static_cast<quint8>(room), static_cast<quint8>(Index));
    const QStringList unread = recalled ? modSendcode::GetAllZoneSettings() : QStringList();
    if (recalled)
        host().refillPages();
    reportRecall(recalled, unread);
}

} // namespace wizard
