#pragma once

// The IR window's bar of the blocks of one slot, which the slot writer and the erase drive step by
// step. The window installs its bar; with none installed the steps go nowhere.
namespace modIRControl {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void SetRange(int min, int max) = 0;
    virtual void SetPosition(int position) = 0;
};

// The sink is not owned; nullptr removes it.
void SetBlockProgress(ProgressSink *bar);
[[nodiscard]] ProgressSink &BlockProgress();

} // namespace modIRControl
