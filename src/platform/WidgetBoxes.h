#pragma once

#include "platform/Boxes.h"

namespace platform {

// Real boxes for the running program: QMessageBox and QInputDialog over the active window. A box belongs to
// a window that outlives it: the active window, unless that is another box or a window that deletes itself
// once closed; then the nearest window under it that is neither, else the main window.
class WidgetBoxes final : public BoxHandler {
public:
    int msgBox(const QString &text, int style, const QString &title) override;
    void msgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered) override;
    void msgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     InputEcho echo) override;
};

} // namespace platform
