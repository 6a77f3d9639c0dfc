#include "mainwindow/BusGroupPageControls.h"
#include "mainwindow/BusObjectPageControls.h"
#include "mainwindow/ConnectionPageControls.h"
#include "mainwindow/OverviewPageControls.h"
#include "mainwindow/RoomZonePageControls.h"
#include "mainwindow/WelcomePageControls.h"
#include "mainwindow/WindowFrameControls.h"

#include "controls/Fader.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"
#include "platform/ControlLookup.h"

#include <QAbstractScrollArea>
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
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

// The window's code reaches a page's controls through the struct its page builder hands back; the form
// texts, the language tables and the tests reach the same controls by name. Every member must be the
// control that bears the member's name, or the name listed beside a member named after its role (and, in an
// array, its index).

namespace {

using platform::NoIndex;

struct Member {
    const char *name;
    bool array;
    // The member's control, or for an array its elements in index order.
    std::vector<const QObject *> controls;
};

template <class Control> Member member(const char *name, const Control *control) {
    return {name, false, {control}};
}

template <class Control, std::size_t Size>
Member member(const char *name, const std::array<Control *, Size> &elements) {
    return {name, true, {elements.begin(), elements.end()}};
}

// A member of the struct `page`, named by its own name so that name and member cannot drift apart.
#define MEMBER(name) member(#name, page.name)
// A member whose control keeps the object name the language file knows it by.
#define NAMED_MEMBER(name, objectName) member(objectName, page.name)

// Checks every listed member against the control of its name on the panel, and that the list covers the
// whole struct: a page struct holds control pointers only, so its size counts them.
template <class Page>
void expectMembersAreTheirNamedControls(const QWidget &panel, const std::vector<Member> &members) {
    std::set<std::string> listed;
    std::size_t checked = 0;
    for (const Member &member : members) {
        EXPECT_TRUE(listed.insert(member.name).second) << member.name << " listed twice";
        const std::vector<const QObject *> &controls = member.controls;
        for (std::size_t element = 0; element < controls.size(); ++element) {
            const int index = member.array ? int(element) : NoIndex;
            const QObject *named = platform::findControl(panel, QLatin1String(member.name), index);
            EXPECT_NE(controls[element], nullptr) << member.name << "(" << index << ") not filled";
            EXPECT_EQ(controls[element], named) << member.name << "(" << index << ")";
        }
        checked += controls.size();
    }
    EXPECT_EQ(checked, sizeof(Page) / sizeof(void *)) << "a member of the struct is not listed here";
}

TEST(PageControlsTest, welcomePage_everyMemberIsTheControlOfItsName) {
    QWidget panel;
    const wizard::WelcomePageControls page = wizard::buildWelcomePage(panel);
    // clang-format off
    const std::vector<Member> members = {
        MEMBER(PicQLV), MEMBER(PicGermany), MEMBER(PicStemp), MEMBER(PicIso), MEMBER(PicGermanyMini),
        MEMBER(PicGermanyShow), MEMBER(lblWeb), MEMBER(lblEmail), MEMBER(imgFlag), MEMBER(lblVersionInfo)};
    // clang-format on
    expectMembersAreTheirNamedControls<wizard::WelcomePageControls>(panel, members);
}

TEST(PageControlsTest, connectionPage_everyMemberIsTheControlOfItsName) {
    QWidget panel;
    const wizard::ConnectionPageControls page = wizard::buildConnectionPage(panel);
    // clang-format off
    const std::vector<Member> members = {
        MEMBER(FrameRS232), NAMED_MEMBER(portList, "Combo1"), NAMED_MEMBER(baudList, "Combo2"),
        NAMED_MEMBER(parityList, "Combo3"), MEMBER(cmdSearchCom),
        MEMBER(lblRunFind), MEMBER(cmdSearchStopCOM), MEMBER(cmdPortClose), MEMBER(cmdQLVLAN),
        MEMBER(lblModulVersionView), MEMBER(PBReadQLV), NAMED_MEMBER(controllerFrame, "Frame2RS232"),
        NAMED_MEMBER(controllerBaudList, "Combo5"), MEMBER(CmdFactory),
        MEMBER(lblWait), MEMBER(listQLVComponents), MEMBER(imgQLVComponents), MEMBER(imgExist),
        MEMBER(lblInfo1), MEMBER(lblInfo2),
        MEMBER(cmdEditLAN), MEMBER(cmdEditExpanded), MEMBER(cmdEditZEBBus), MEMBER(cmdService), MEMBER(cmdReset),
        MEMBER(FrameTransfer), MEMBER(imgQLVRefreshAll), MEMBER(imgQLVRefreshAllDisabled),
        MEMBER(cmdQLVRefreshAll), MEMBER(cmdQLVRefreshStop), MEMBER(lblQLVRefreshAll), MEMBER(PBTransfer),
        MEMBER(lblTransferStatus), MEMBER(lblTransferWarn)};
    // clang-format on
    expectMembersAreTheirNamedControls<wizard::ConnectionPageControls>(panel, members);
}

TEST(PageControlsTest, roomZonePage_everyMemberIsTheControlOfItsName) {
    QWidget panel;
    const wizard::RoomZonePageControls page = wizard::buildRoomZonePage(panel);
    // clang-format off
    const std::vector<Member> members = {
        MEMBER(TabRoomZone), MEMBER(shpRoomName), MEMBER(txtRoomName), MEMBER(imgWarnNoOutputCard),
        MEMBER(lblWarnNoOutputCard), MEMBER(lblChangeStatus), MEMBER(picInput), MEMBER(picInputGain), MEMBER(faderInputGain),
        MEMBER(lblInputGain), MEMBER(cmdInputGainPlus), MEMBER(cmdInputGainMinus), MEMBER(cmdInputZerodB),
        MEMBER(FrameMonitor), NAMED_MEMBER(lblMonitor, "Label6"), MEMBER(shpMonitorInput), MEMBER(cmdMonitorInput), MEMBER(optVolCntl),
        MEMBER(chkEcho), MEMBER(chkFrontlight), MEMBER(picRoomZone), MEMBER(lblRoomNumber),
        MEMBER(shpInputSelect), MEMBER(cmdInputSelect), MEMBER(chkMuteVideo), MEMBER(chkMuteAudio),
        MEMBER(chkPriVideo), MEMBER(cmdPlayer), MEMBER(tmrPriVideo), MEMBER(picAudio), MEMBER(cmdBalanceLeft),
        MEMBER(cmdBalanceRight), MEMBER(faderBalance), MEMBER(faderVolume), MEMBER(lblVolume),
        MEMBER(cmdVolumePlus), MEMBER(cmdVolumeMinus), MEMBER(faderBass), MEMBER(lblBass),
        MEMBER(cmdBassPlus), MEMBER(cmdBassMinus), MEMBER(faderMiddle), MEMBER(lblMiddle),
        MEMBER(cmdMiddlePlus), MEMBER(cmdMiddleMinus), MEMBER(faderTreble), MEMBER(lblTreble),
        MEMBER(cmdTreblePlus), MEMBER(cmdTrebleMinus), MEMBER(faderLoudness), MEMBER(lblLoudness),
        MEMBER(cmdLoudnessPlus), MEMBER(cmdLoudnessMinus), MEMBER(cmdPresetSet), MEMBER(cmdPresetSave),
        MEMBER(cmdSetZerodB), MEMBER(cmdExFilter)};
    // clang-format on
    expectMembersAreTheirNamedControls<wizard::RoomZonePageControls>(panel, members);
}

TEST(PageControlsTest, busGroupPage_everyMemberIsTheControlOfItsName) {
    QWidget panel;
    const wizard::BusGroupPageControls page = wizard::buildBusGroupPage(panel);
    // clang-format off
    const std::vector<Member> members = {
        MEMBER(FrameGrpAdr), MEMBER(VSAdrArea), MEMBER(txtAdrArea), MEMBER(VSAdrLine), MEMBER(txtAdrLine),
        MEMBER(FramePhyAdr), MEMBER(VSAdrAreaPhy), MEMBER(txtAdrAreaPhy), MEMBER(VSAdrLinePhy),
        MEMBER(txtAdrLinePhy), MEMBER(VSAdrMemberPhy), MEMBER(txtAdrMemberPhy), MEMBER(FrameFuncGrp),
        MEMBER(listQLVFuncGroupActiv), MEMBER(lblAdr1), MEMBER(cmdQLVFuncGroupActivSelect),
        MEMBER(cmdUserCmdEdit), MEMBER(picHoldValue2), MEMBER(lblNewValueCaption), MEMBER(imgArrow),
        MEMBER(lblNewValue), MEMBER(shpNewValue), MEMBER(cmbNewValue), MEMBER(lblNewValueStd),
        MEMBER(cmdQLVRefreshFuncGrp), MEMBER(lblQLVRefreshFuncGrp), MEMBER(imgQLVRefreshFuncGrp),
        MEMBER(imgQLVRefreshFuncGrp2), MEMBER(PBDUS)};
    // clang-format on
    expectMembersAreTheirNamedControls<wizard::BusGroupPageControls>(panel, members);
}

TEST(PageControlsTest, busObjectPage_everyMemberIsTheControlOfItsName) {
    QWidget panel;
    const wizard::BusObjectPageControls page = wizard::buildBusObjectPage(panel);
    // clang-format off
    const std::vector<Member> members = {
        MEMBER(FrameFuncValue), MEMBER(cmbQLVFunc), MEMBER(listQLVFunc), MEMBER(imgQLVFuncEdit),
        MEMBER(lblFuncCaption2), MEMBER(lblOptionValueStd2), MEMBER(cmdAddList), MEMBER(cmdRemoveList),
        MEMBER(listQLVModified), MEMBER(picHoldValue), MEMBER(lblFuncCaption), MEMBER(lblOptionValueStd),
        MEMBER(imSwitchShow), MEMBER(lblOptionValue), MEMBER(shpNewFuncValue), MEMBER(cmbOptionValue),
        MEMBER(imgSwitch), MEMBER(cmdRefreshFuncValue), MEMBER(lblQLVRefreshMod), MEMBER(imgRefreshFuncValue),
        MEMBER(imgRefreshFuncValue2), MEMBER(PBarFuv)};
    // clang-format on
    expectMembersAreTheirNamedControls<wizard::BusObjectPageControls>(panel, members);
}

TEST(PageControlsTest, overviewPage_everyMemberIsTheControlOfItsName) {
    QWidget panel;
    const wizard::OverviewPageControls page = wizard::buildOverviewPage(panel);
    // clang-format off
    const std::vector<Member> members = {
        MEMBER(txtEIBList), MEMBER(cmdEIBListSave), MEMBER(cmdPrintEIBList)};
    // clang-format on
    expectMembersAreTheirNamedControls<wizard::OverviewPageControls>(panel, members);
}

} // namespace

// A control takes its place in the tab sequence of its page only through the page's tabOrder list; one
// left out of it would be reached last, after the controls of the other pages.
// The parts of a composed control (the edit field of a list, a list's scroll bars, its pop-up) go with it.
// Left out on purpose are the connection page's reset button, which the Tab key reaches after the listed
// ones and which keeps the default pointer, and the zone page's "off" input, which Tab does not offer.
TEST(PageControlsTest, everyFocusableControlOfAPage_hasAPlaceInItsPagesTabOrder) {
    std::array<QWidget, wizard::WindowFrame::PageCount> panels;
    const wizard::WelcomePageControls welcome = wizard::buildWelcomePage(panels[0]);
    const wizard::ConnectionPageControls connection = wizard::buildConnectionPage(panels[1]);
    const wizard::RoomZonePageControls roomZone = wizard::buildRoomZonePage(panels[2]);
    const wizard::BusGroupPageControls busGroups = wizard::buildBusGroupPage(panels[3]);
    const wizard::BusObjectPageControls busObjects = wizard::buildBusObjectPage(panels[4]);
    const wizard::OverviewPageControls overview = wizard::buildOverviewPage(panels[5]);
    // The file buttons lead every page's sequence but are no page's own.
    const QList<QWidget *> sequences[wizard::WindowFrame::PageCount] = {
        wizard::tabOrder(welcome),   wizard::tabOrder(connection), wizard::tabOrder(roomZone),
        wizard::tabOrder(busGroups), wizard::tabOrder(busObjects), wizard::tabOrder(overview)};

    const auto reachedByTab = [](const QWidget &control) {
        return bool(control.focusPolicy() & Qt::TabFocus);
    };
    // Controls made of others; the tab strip holds controls of its own and is none of them.
    const auto composed = [](const QWidget &control) {
        return qobject_cast<const QComboBox *>(&control) ||
               qobject_cast<const QAbstractScrollArea *>(&control);
    };
    for (int page = 0; page < wizard::WindowFrame::PageCount; ++page) {
        const QList<QWidget *> &sequence = sequences[page];
        for (QWidget *control : panels[page].findChildren<QWidget *>()) {
            bool partOfAnother = false;
            for (const QWidget *outer = control->parentWidget(); outer != &panels[page];
                 outer = outer->parentWidget())
                partOfAnother = partOfAnother || composed(*outer);
            if (reachedByTab(*control) && !partOfAnother && control->window() == &panels[page] &&
                control != connection.cmdReset && control != roomZone.cmdInputSelect[0]) {
                EXPECT_TRUE(sequence.contains(control))
                    << control->objectName().toStdString() << "("
                    << control->property(platform::ControlIndexProperty).toInt() << ") on page " << page;
            }
        }
    }
}
