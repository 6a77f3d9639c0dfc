#pragma once

#include "controls/EntryBox.h"
#include "harness/PrintQt.h"
#include "lan/frmLAN.h"
#include "platform/ControlLookup.h"
#include "project/ProjectRecord.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// The LAN window over a project record fresh from its defaults, with the built-in German texts, an
// empty LAN module record and no serial port open, shown and active on the offscreen screen.
class LanWindowFixture : public ::testing::Test {
public:
    // Opens the window as it is now set up (port open or not).
    void open();
    // Closes it as the user does; the window stores its values on the way.
    void close();
    frmLAN &window() { return *m_window; }

    template <class Control> Control *control(const char *name, int index = platform::NoIndex) {
        auto *found = qobject_cast<Control *>(platform::findControl(*m_window, QLatin1String(name), index));
        EXPECT_NE(found, nullptr) << name << "(" << index << ")";
        return found;
    }
    EntryBox *box(const char *name) { return control<EntryBox>(name); }
    QComboBox *list(const char *name) { return control<QComboBox>(name); }
    void click(const char *name, int index = platform::NoIndex);
    // Types the text into the box key by key, as the user does.
    void type(QWidget *target, const QString &text);
    // Replaces a box's text as the user does (select all, type).
    void retype(QWidget *target, const QString &text);

    void screenshot(const QString &name);

    static project::LanProjectSettingsRecord &lan() { return project::ProjectData.LanProjectSettings; }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<frmLAN> m_window;
};
