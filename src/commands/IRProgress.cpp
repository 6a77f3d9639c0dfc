/*
 * Keeps one installed progress bar, not owned, and sends every block step to it.
 */
#include "commands/IRProgress.h"

namespace modIRControl {

namespace {

class NoProgress final : public ProgressSink {
public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
};

NoProgress noProgress;
ProgressSink *installed = nullptr;

} // namespace

void SetBlockProgress(ProgressSink *bar) {
    installed = bar;
}

ProgressSink &BlockProgress() {
    // With no bar installed, callers still get a sink whose steps go nowhere.
    return installed ? *installed : noProgress;
}

} // namespace modIRControl
