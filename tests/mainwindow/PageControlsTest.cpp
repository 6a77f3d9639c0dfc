#include "mainwindow/WizardPages.h"

#include "controls/ProgressBar.h"
#include "platform/ControlLookup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::NoIndex;

struct Named {
    const QObject *control;
    const char *member;
    int index;
};

template <class Control, std::size_t Size>
void addArray(std::vector<Named> &list, const std::array<Control *, Size> &elements, const char *member) {
    for (std::size_t index = 0; index < Size; ++index)
        list.push_back({elements[index], member, int(index)});
}

// The member's own name is the control's name: a member filled with the wrong control fails here.
#define PLAIN(controls, member)                                                                              \
    Named {                                                                                                  \
        controls.member, #member, NoIndex                                                                    \
    }
#define ARRAY(list, controls, member) addArray(list, controls.member, #member)

// Each typed control is the one the form texts and the tests reach under the member's name and index.
void expectEachIsTheNamedControl(const QWidget &page, const std::vector<Named> &controls) {
    for (const Named &entry : controls) {
        const QString name = QLatin1String(entry.member);
        ASSERT_NE(entry.control, nullptr) << entry.member << "(" << entry.index << ")";
        EXPECT_EQ(entry.control, platform::findControl(page, name, entry.index))
            << entry.member << "(" << entry.index
            << ") is another control: " << entry.control->objectName().toStdString();
    }
}

TEST(PageControlsTest, welcomePageHandsOutTheControlsOfItsMembersNames) {
    QWidget page;
    const wizard::WelcomePage controls = wizard::buildWelcomePage(page);
    expectEachIsTheNamedControl(page, {
                                          PLAIN(controls, PicQLV),
                                          PLAIN(controls, PicGermany),
                                          PLAIN(controls, PicStemp),
                                          PLAIN(controls, PicIso),
                                          PLAIN(controls, PicGermanyMini),
                                          PLAIN(controls, PicGermanyShow),
                                          PLAIN(controls, lblWeb),
                                          PLAIN(controls, lblEmail),
                                          PLAIN(controls, imgFlag),
                                          PLAIN(controls, lblVersionInfo),
                                      });
}

TEST(PageControlsTest, connectionPageHandsOutTheControlsOfItsMembersNames) {
    QWidget page;
    const wizard::ConnectionPage controls = wizard::buildConnectionPage(page);
    std::vector<Named> list = {
        PLAIN(controls, FrameRS232),
        PLAIN(controls, Combo1),
        PLAIN(controls, Combo2),
        PLAIN(controls, Combo3),
        PLAIN(controls, cmdSearchCom),
        PLAIN(controls, lblRunFind),
        PLAIN(controls, cmdSearchStopCOM),
        PLAIN(controls, cmdPortClose),
        PLAIN(controls, cmdQLVLAN),
        PLAIN(controls, lblModulVersionView),
        PLAIN(controls, PBReadQLV),
        PLAIN(controls, Frame2RS232),
        PLAIN(controls, Combo5),
        PLAIN(controls, CmdFactory),
        PLAIN(controls, lblWait),
        PLAIN(controls, listQLVComponents),
        PLAIN(controls, cmdEditLAN),
        PLAIN(controls, cmdEditExpanded),
        PLAIN(controls, cmdEditZEBBus),
        PLAIN(controls, cmdService),
        PLAIN(controls, cmdReset),
        PLAIN(controls, FrameTransfer),
        PLAIN(controls, imgQLVRefreshAll),
        PLAIN(controls, imgQLVRefreshAllDisabled),
        PLAIN(controls, cmdQLVRefreshAll),
        PLAIN(controls, cmdQLVRefreshStop),
        PLAIN(controls, lblQLVRefreshAll),
        PLAIN(controls, PBTransfer),
        PLAIN(controls, lblTransferStatus),
        PLAIN(controls, lblTransferWarn),
    };
    ARRAY(list, controls, imgQLVComponents);
    ARRAY(list, controls, imgExist);
    expectEachIsTheNamedControl(page, list);
}

} // namespace
