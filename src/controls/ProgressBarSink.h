#pragma once

#include "link/ProgressSink.h"

class ProgressBar;

// A ProgressBar as the progress of a long controller read: what the read writes goes straight to the bar.
class ProgressBarSink final : public ProgressSink {
public:
    explicit ProgressBarSink(ProgressBar &bar) : m_bar(bar) {}

    void setVisible(bool visible) override;
    void setMin(int min) override;
    void setMax(int max) override;
    void setPosition(int position) override;

private:
    ProgressBar &m_bar;
};
