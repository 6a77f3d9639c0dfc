#pragma once

#include "WizardFixture.h"

#include "harness/SimulatedController.h"

#include <QByteArrayList>

#include <memory>

// The main window on its room/zone page, with a simulated controller on COM1 whose port the window has
// open. Requests are counted from a mark, so a test sees only what its own action sent.
class RoomPageFixture : public WizardFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    harness::SimulatedController &controller() { return *m_controller; }
    qlvsim::Simulator &simulator() { return *m_controller->simulator(); }

    // Starts the window and opens its port on the controller; the page shows the given tab.
    void startOnPage(int tab, bool portOpen = true);
    void showTab(int tab);
    void click(const QString &name, int index = platform::NoIndex);
    void markRequests();
    [[nodiscard]] QByteArrayList requestsSinceMark() const;
    // A level as the page sends it: the command's letters, the zone or input and the value, two digits each.
    [[nodiscard]] static QByteArray levelRequest(const char *command, int zone, int value) {
        return QByteArray(command) + QByteArray::number(zone).rightJustified(2, '0') +
               QByteArray::number(value).rightJustified(2, '0');
    }

private:
    std::unique_ptr<harness::SimulatedController> m_controller;
    qsizetype m_mark = 0;
};
