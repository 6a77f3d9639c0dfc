#pragma once

// The main window's progress bar as a long read shows its way through it. The main window implements it
// over its ProgressBar; the link library knows no widgets.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void setVisible(bool visible) = 0;
    virtual void setMin(int min) = 0;
    virtual void setMax(int max) = 0;
    virtual void setPosition(int position) = 0;
};
