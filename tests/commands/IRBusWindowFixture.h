#pragma once

#include "commands/IRBusTable.h"
#include "commands/frmIREIB.h"
#include "harness/PrintQt.h"
#include "platform/ControlLookup.h"
#include "project/ProjectRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// The bus IR command window over a project record fresh from its defaults, with the built-in German texts
// and no serial port open, shown and active on the offscreen screen.
class IRBusWindow : public ::testing::Test {
public:
    // Opens the window for the bus table busType on the record as it stands now.
    void open(int busType);
    void close();
    frmIREIB &window() { return *m_window; }

    template <class Control> Control *control(const char *name, int index = platform::NoIndex) {
        auto *found = qobject_cast<Control *>(platform::findControl(*m_window, QLatin1String(name), index));
        EXPECT_NE(found, nullptr) << name << "(" << index << ")";
        return found;
    }
    QComboBox *list(int row) { return control<QComboBox>("cmbList", row); }
    QPushButton *sendButton(int row) { return control<QPushButton>("cmdIRSend", row); }
    QComboBox *outputList() { return control<QComboBox>("cmbOutput"); }

    // Picks a row's entry as the user does with the mouse: the list changes and reports the pick.
    void pick(int row, int index);
    // Chooses IR output 1 to 4 in the output list.
    void showOutput(int output);
    // Saves a picture of the window under /tmp for a look by eye.
    void screenshot(const QString &name);

    static project::IRRec &slot(int s) { return project::ProjectData.IRCode.at(size_t(s)); }
    // The stored value of output (1 to 4), row (1 to 24) in the table of busType.
    static quint8 &entry(int busType, int output, int row) {
        return modIRControl::BusTableEntry(busType, (output - 1) * 24 + row - 1);
    }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<frmIREIB> m_window;
};

// The background a row's list shows.
[[nodiscard]] QColor listBackground(const QComboBox &list);
[[nodiscard]] QColor listTextColour(const QComboBox &list);
inline const QColor lightYellow(0xFF, 0xFF, 0xC0);
