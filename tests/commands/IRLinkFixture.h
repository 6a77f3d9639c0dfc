#pragma once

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

// One line of the controller's hex dumps, "0B : 01 02 ...": the line number, then each byte from column
// 6 on, three columns apart; without line end.
[[nodiscard]] QByteArray dumpLine(int number, const QByteArray &bytes);
// A slot's dump as the controller sends it, line by line: the echo, blocks 00 to 0F of the record, "OK".
[[nodiscard]] QByteArrayList slotDumpLines(const QByteArray &record, int slot);
// The lines as one reply, each ended by CR LF.
[[nodiscard]] QByteArray joinedLines(const QByteArrayList &lines);

// Presses STOP (sets CommAbort) from the event loop once `afterMs` have passed, and keeps pressing it, as a
// user would while the program waits.
class StopButton {
public:
    explicit StopButton(int afterMs);

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

// A link test for the IR commands: the controller on a pseudo-terminal, the project record and the
// German texts fresh, and ProgressBar2 recorded.
class IRLinkTest : public ControllerLinkTest {
protected:
    void SetUp() override;

    // The controller does not answer this request at all.
    void scriptSilence(const QByteArray &request) { sim().setScriptedReply(request, {}); }

    RecordingProgress progress;
};
