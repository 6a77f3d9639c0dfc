#include "mainwindow/WizardTabOrder.h"

#include "platform/ControlLookup.h"

namespace wizard {

namespace {

using platform::NoIndex;

ControlRef plain(const char *name) {
    return {QLatin1String(name), NoIndex};
}

void addPlain(QList<ControlRef> &list, std::initializer_list<const char *> names) {
    for (const char *name : names)
        list << plain(name);
}

void addArray(QList<ControlRef> &list, const char *name, int first, int last) {
    for (int index = first; index <= last; ++index)
        list << ControlRef{QLatin1String(name), index};
}

QList<ControlRef> fileButtons() {
    return {plain("cmdNew"),
            {QStringLiteral("cmdLoadSave"), 0},
            plain("cmdRecentFileList"),
            {QStringLiteral("cmdLoadSave"), 1},
            plain("CmdFileInfo")};
}

QList<ControlRef> connectionPage() {
    QList<ControlRef> list;
    addPlain(list, {"cmdSearchCom", "cmdPortClose", "cmdSearchStopCOM", "cmdQLVLAN", "Combo5", "CmdFactory",
                    "cmdQLVRefreshAll", "cmdQLVRefreshStop", "listQLVComponents", "cmdEditLAN",
                    "cmdEditZEBBus", "cmdEditExpanded", "cmdService"});
    return list;
}

QList<ControlRef> roomZonePage() {
    QList<ControlRef> list;
    addPlain(list, {"txtRoomName", "TabRoomZone"});
    for (int input = 0; input < 4; ++input) {
        list << ControlRef{QStringLiteral("faderInputGain"), input}
             << ControlRef{QStringLiteral("cmdInputGainPlus"), input}
             << ControlRef{QStringLiteral("cmdInputGainMinus"), input};
    }
    addPlain(list, {"cmdInputZerodB"});
    addArray(list, "cmdMonitorInput", 0, 14);
    addArray(list, "optVolCntl", 0, 1);
    addArray(list, "chkEcho", 0, 2);
    addPlain(list, {"chkFrontlight"});
    addArray(list, "cmdInputSelect", 1, 4);
    addPlain(list, {"chkPriVideo"});
    addArray(list, "cmdPlayer", 0, 11);
    addPlain(list,
             {"cmdBalanceLeft", "faderBalance",    "cmdBalanceRight",  "faderVolume",   "cmdVolumePlus",
              "cmdVolumeMinus", "faderBass",       "cmdBassPlus",      "cmdBassMinus",  "faderMiddle",
              "cmdMiddlePlus",  "cmdMiddleMinus",  "faderTreble",      "cmdTreblePlus", "cmdTrebleMinus",
              "faderLoudness",  "cmdLoudnessPlus", "cmdLoudnessMinus", "chkMuteVideo",  "chkMuteAudio"});
    list << ControlRef{QStringLiteral("cmdPresetSet"), 0} << ControlRef{QStringLiteral("cmdPresetSave"), 0}
         << ControlRef{QStringLiteral("cmdPresetSet"), 1} << ControlRef{QStringLiteral("cmdPresetSave"), 1};
    addPlain(list, {"cmdSetZerodB", "cmdExFilter"});
    return list;
}

QList<ControlRef> busGroupPage() {
    QList<ControlRef> list;
    addPlain(list,
             {"txtAdrArea", "VSAdrArea", "txtAdrLine", "VSAdrLine", "txtAdrAreaPhy", "VSAdrAreaPhy",
              "txtAdrLinePhy", "VSAdrLinePhy", "txtAdrMemberPhy", "VSAdrMemberPhy", "listQLVFuncGroupActiv"});
    addArray(list, "cmdQLVFuncGroupActivSelect", 0, 2);
    addPlain(list, {"cmdUserCmdEdit"});
    addArray(list, "cmbNewValue", 0, 3);
    addPlain(list, {"cmdQLVRefreshFuncGrp"});
    return list;
}

QList<ControlRef> busObjectPage() {
    QList<ControlRef> list;
    addPlain(list, {"cmbQLVFunc", "listQLVFunc", "cmdAddList", "cmdRemoveList", "listQLVModified"});
    addArray(list, "cmbOptionValue", 0, 3);
    addPlain(list, {"cmdRefreshFuncValue"});
    return list;
}

QList<ControlRef> overviewPage() {
    QList<ControlRef> list;
    addPlain(list, {"txtEIBList", "cmdPrintEIBList", "cmdEIBListSave"});
    return list;
}

QList<ControlRef> pageControls(int page) {
    switch (page) {
    case 1:
        return connectionPage();
    case 2:
        return roomZonePage();
    case 3:
        return busGroupPage();
    case 4:
        return busObjectPage();
    case 5:
        return overviewPage();
    default:
        return {};
    }
}

// The controls that are dragged or scrolled rather than clicked keep the default pointer.
bool keepsDefaultPointer(const ControlRef &control) {
    return control.name == QLatin1String("TabRoomZone") || control.name.startsWith(QLatin1String("fader")) ||
           control.name == QLatin1String("txtEIBList");
}

} // namespace

QList<ControlRef> pageTabControls(int page) {
    return fileButtons() + pageControls(page);
}

QList<ControlRef> handCursorControls() {
    QList<ControlRef> list = fileButtons();
    list << plain("CmdHelp");
    addArray(list, "cmdNavi", 0, 2);
    addPlain(list, {"lblWeb", "lblEmail"});
    for (int page = 1; page <= 5; ++page) {
        for (const ControlRef &control : pageControls(page)) {
            if (!keepsDefaultPointer(control))
                list << control;
        }
    }
    return list;
}

} // namespace wizard
