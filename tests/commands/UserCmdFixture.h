#pragma once

#include "commands/PictureToggle.h"
#include "commands/frmUserCmd.h"
#include "controls/EntryBox.h"
#include "harness/PrintQt.h"
#include "harness/SimulatedController.h"
#include "platform/ControlLookup.h"
#include "project/ProjectRecord.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The user-command editor over a project record fresh from its defaults, with the built-in German texts
// and no serial port open, shown and active on the offscreen screen.
class UserCmdFixture : public ::testing::Test {
public:
    // Opens the editor on the record as it stands now.
    void open();
    frmUserCmd &window() { return *m_window; }
    // Destroys the window as it stands, without closing it first.
    void destroyWindow() { m_window.reset(); }

    template <class Control> Control *control(const char *name, int index = platform::NoIndex) {
        auto *found = qobject_cast<Control *>(platform::findControl(*m_window, QLatin1String(name), index));
        EXPECT_NE(found, nullptr) << name << "(" << index << ")";
        return found;
    }
    EntryBox *info(int r) { return control<EntryBox>("txtInfo", r); }
    EntryBox *ascii(int r) { return control<EntryBox>("txtUserASC", r); }
    EntryBox *hex(int r) { return control<EntryBox>("txtUserHEX", r); }
    PictureToggle *rs232(int r) { return control<PictureToggle>("chkOutRS232", r); }
    PictureToggle *lan(int r) { return control<PictureToggle>("chkOutLAN", r); }
    PictureToggle *ext(int r) { return control<PictureToggle>("chkOutExt", r); }
    QFrame *warnBar(int r) { return control<QFrame>("shpCOMWarn", r); }
    QComboBox *waitList(int r) { return control<QComboBox>("cboWaitNextUsrCmd", r); }
    QComboBox *nextList(int r) { return control<QComboBox>("cboNextUsrCmd", r); }
    QComboBox *nextWaitList(int r) { return control<QComboBox>("cboNextUsrCmdWait", r); }

    // Picks an entry of a choice list as the user does: the list changes and reports the pick.
    static void pick(QComboBox &list, int index);
    // Shows the page through the scroll bar.
    void showPage(int page);
    // Saves a picture of the window under /tmp for a look by eye.
    void screenshot(const QString &name);

    static project::KnxSettingsRecord &knx() { return project::ProjectData.KnxSettings; }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<frmUserCmd> m_window;
};

// The editor connected to the simulated controller on COM1, as after a search.
class UserCmdOnline : public UserCmdFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    harness::SimulatedController &controller() { return m_controller; }

private:
    harness::SimulatedController m_controller;
};

// The background a choice list shows: light yellow with an entry chosen, white at entry 0.
[[nodiscard]] QColor listColour(const QComboBox &list);
inline const QColor lightYellow(255, 255, 224);
inline const QColor white(255, 255, 255);
