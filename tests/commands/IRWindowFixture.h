#pragma once

#include "IRLinkFixture.h"

#include "commands/frmIRControl.h"
#include "controls/TextListbox.h"
#include "harness/Harness.h"
#include "platform/ControlLookup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// The IR code manager window as a test drives it: opened on the record as it stands, shown and active on
// the offscreen screen, its controls found by name.
class IRWindowDriver {
public:
    void open();
    void close();
    frmIRControl &window() { return *m_window; }

    template <class Control> Control *control(const char *name) {
        auto *found = qobject_cast<Control *>(platform::findControl(*m_window, QLatin1String(name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TextListbox &slotList() { return *control<TextListbox>("tlbQLVIRData"); }
    TextListbox &fileList() { return *control<TextListbox>("tlbIRCFileData"); }
    QString status() { return control<QLabel>("lblIRStatus")->text(); }
    // Clicks a button with the mouse, as the user does.
    void click(const char *button);
    // Presses STOP with the mouse once `afterMs` have passed, from inside whatever wait the window is in,
    // and again until the run has ended.
    void pressStopAfter(int afterMs);
    void screenshot(const QString &name);

private:
    std::unique_ptr<frmIRControl> m_window;
};

// Without a serial port: the German texts, a record fresh from its defaults, the slot states cleared.
class IRWindowOffline : public ::testing::Test, public IRWindowDriver {
protected:
    void SetUp() override;
    void TearDown() override { close(); }
};

// Connected to the simulated controller on COM1.
class IRWindowOnline : public IRLinkTest, public IRWindowDriver {
protected:
    void TearDown() override;

    // Presses STOP with the mouse, from the timer, once the controller has got the last block of as many
    // slots written in full.
    void stopOnceSlotsWritten(QTimer &timer, int slotCount);
    // Writes all slots as the user does, Yes to the question; the requests it sent.
    QByteArrayList writeAllAnsweringYes();
};

// The German message texts by number.
[[nodiscard]] QString text(int id);

// The lines a fast write of all slots ends with: how many slots it wrote in full and how many it took as
// unchanged, and, where it took any so, what their checksum cannot tell apart.
[[nodiscard]] QString fastWriteCounts(int written, int unchanged);

// The number of slots a run asked the controller about (its requests' slot digits behind the word, "PIGD"
// or "PIP"): the highest slot plus one.
[[nodiscard]] int slotsReached(const QByteArrayList &sent, const QByteArray &word);
