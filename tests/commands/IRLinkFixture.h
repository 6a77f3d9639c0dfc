#pragma once

#include "IRSlotDumps.h"

#include "commands/IRProgress.h"
#include "link/ControllerLinkTest.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QTimer>

#include <vector>

// What the slot writer and the erase show on the IR window's second progress bar.
class RecordingProgress final : public modIRControl::ProgressSink {
public:
    void SetRange(int min, int max) override { ranges.emplace_back(min, max); }
    void SetPosition(int position) override { positions.push_back(position); }

    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
};

// Presses STOP (asks the run to stop) from the event loop once `afterMs` have passed, and keeps pressing it, as a
// user would while the program waits.
class StopButton {
public:
    explicit StopButton(int afterMs);

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

// A link test for the IR commands: the controller on a pseudo-terminal, the project record and the
// German texts fresh, and the block progress bar recorded.
class IRLinkTest : public ControllerLinkTest {
protected:
    void SetUp() override;

    // The controller does not answer this request at all.
    void scriptSilence(const QByteArray &request) { sim().setScriptedReply(request, {}); }

    RecordingProgress progress;
};
