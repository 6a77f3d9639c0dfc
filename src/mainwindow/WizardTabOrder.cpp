/*
 * Turns the page control structs into flat lists of widget pointers for the page navigation. A
 * page's tab sequence is always the five file buttons followed by the page's own controls, in the
 * order listed here. The hand-pointer list takes the file buttons, help, navigation buttons and
 * the two welcome labels unfiltered. From pages 1 to 5 it takes every control but tab strips,
 * faders and multi-line text boxes. Each call builds its lists anew from the WindowControls
 * references; nothing is cached.
 */
#include "mainwindow/WizardTabOrder.h"

#include "controls/Fader.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>
#include <iterator>

namespace wizard {

namespace {

// Appends elements from index first to the end. first must not exceed Size, since std::next would
// otherwise step past end().
template <class Control, std::size_t Size>
void addArray(QList<QWidget *> &list, const std::array<Control *, Size> &elements, std::size_t first = 0) {
    list.append(QList<QWidget *>(std::next(elements.begin(), first), elements.end()));
}

QList<QWidget *> fileButtons(const WindowFrame &frame) {
    // The recent file list sits between the two cmdLoadSave elements, so Tab reaches it between
    // them.
    return {frame.cmdNew, frame.cmdLoadSave[0], frame.cmdRecentFileList, frame.cmdLoadSave[1],
            frame.CmdFileInfo};
}

QList<QWidget *> connectionPage(const ConnectionPageControls &page) {
    // The list order is the Tab order on page 1.
    return {page.cmdSearchCom,
            page.cmdPortClose,
            page.cmdSearchStopCOM,
            page.cmdQLVLAN,
            page.Combo5,
            page.CmdFactory,
            page.cmdQLVRefreshAll,
            page.cmdQLVRefreshStop,
            page.listQLVComponents,
            page.cmdEditLAN,
            page.cmdEditZEBBus,
            page.cmdEditExpanded,
            page.cmdService};
}

QList<QWidget *> roomZonePage(const RoomZonePageControls &page) {
    // Each input's gain group is kept together: input 0's fader, plus and minus come before input
    // 1's fader.
    QList<QWidget *> list{page.txtRoomName, page.TabRoomZone};
    for (int input = 0; input < RoomZonePageControls::Inputs; ++input)
        list << page.faderInputGain[input] << page.cmdInputGainPlus[input] << page.cmdInputGainMinus[input];
    list << page.cmdInputZerodB;
    addArray(list, page.cmdMonitorInput);
    addArray(list, page.optVolCntl);
    addArray(list, page.chkEcho);
    list << page.chkFrontlight;
    // The "off" choice is not offered.
    addArray(list, page.cmdInputSelect, 1);
    list << page.chkPriVideo;
    addArray(list, page.cmdPlayer);
    // Each fader sits between its own buttons or just before them, so Tab moves through one
    // setting before the next.
    list << page.cmdBalanceLeft << page.faderBalance << page.cmdBalanceRight << page.faderVolume
         << page.cmdVolumePlus << page.cmdVolumeMinus << page.faderBass << page.cmdBassPlus
         << page.cmdBassMinus << page.faderMiddle << page.cmdMiddlePlus << page.cmdMiddleMinus
         << page.faderTreble << page.cmdTreblePlus << page.cmdTrebleMinus << page.faderLoudness
         << page.cmdLoudnessPlus << page.cmdLoudnessMinus << page.chkMuteVideo << page.chkMuteAudio;
    // Each preset's set and save buttons follow one another: set 0, save 0, set 1, save 1 and so
    // on.
    for (int preset = 0; preset < RoomZonePageControls::Presets; ++preset)
        list << page.cmdPresetSet[preset] << page.cmdPresetSave[preset];
    list << page.cmdSetZerodB << page.cmdExFilter;
    return list;
}

QList<QWidget *> busGroupPage(const BusGroupPageControls &page) {
    QList<QWidget *> list{
        page.txtAdrArea,      page.VSAdrArea,      page.txtAdrLine,           page.VSAdrLine,
        page.txtAdrAreaPhy,   page.VSAdrAreaPhy,   page.txtAdrLinePhy,        page.VSAdrLinePhy,
        page.txtAdrMemberPhy, page.VSAdrMemberPhy, page.listQLVFuncGroupActiv};
    addArray(list, page.cmdQLVFuncGroupActivSelect);
    list << page.cmdUserCmdEdit;
    addArray(list, page.cmbNewValue);
    list << page.cmdQLVRefreshFuncGrp;
    return list;
}

QList<QWidget *> busObjectPage(const BusObjectPageControls &page) {
    QList<QWidget *> list{page.cmbQLVFunc, page.listQLVFunc, page.cmdAddList, page.cmdRemoveList,
                          page.listQLVModified};
    addArray(list, page.cmbOptionValue);
    list << page.cmdRefreshFuncValue;
    return list;
}

QList<QWidget *> overviewPage(const OverviewPageControls &page) {
    return {page.txtEIBList, page.cmdPrintEIBList, page.cmdEIBListSave};
}

QList<QWidget *> pageControls(const WindowControls &window, int page) {
    // Pages are numbered 1 to 5 here. Page 0 and any other number give an empty list, so
    // pageTabControls returns only the file buttons there.
    switch (page) {
    case 1:
        return connectionPage(window.connection);
    case 2:
        return roomZonePage(window.roomZone);
    case 3:
        return busGroupPage(window.busGroups);
    case 4:
        return busObjectPage(window.busObjects);
    case 5:
        return overviewPage(window.overview);
    default:
        return {};
    }
}

// The controls that are dragged or scrolled rather than clicked keep the default pointer.
bool keepsDefaultPointer(const QWidget &control) {
    // Each listed control is dereferenced, so every pointer in the page structs must be set before
    // these lists are built.
    return qobject_cast<const RegisterTab *>(&control) || qobject_cast<const Fader *>(&control) ||
           qobject_cast<const QPlainTextEdit *>(&control);
}

} // namespace

QList<QWidget *> pageTabControls(const WindowControls &window, int page) {
    // The file buttons come first, so Tab always starts at them whatever the page.
    return fileButtons(window.frame) + pageControls(window, page);
}

QList<QWidget *> handCursorControls(const WindowControls &window) {
    // The frame's buttons and the welcome labels are added without the pointer test.
    QList<QWidget *> list = fileButtons(window.frame);
    list << window.frame.CmdHelp;
    addArray(list, window.frame.cmdNavi);
    list << window.welcome.lblWeb << window.welcome.lblEmail;
    // Pages 1 to 5 are all collected at once, so the list holds the hand-pointer controls of every
    // page, not only the one in view.
    for (int page = 1; page <= 5; ++page) {
        for (QWidget *control : pageControls(window, page)) {
            if (!keepsDefaultPointer(*control))
                list << control;
        }
    }
    return list;
}

} // namespace wizard
