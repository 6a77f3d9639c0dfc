#include "mainwindow/RoomPageMarks.h"

#include "controls/ChoiceButtons.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLayout>

namespace wizard {

namespace {

constexpr int MarkWidth = 2;
constexpr int FrameSpace = 3;

} // namespace

void setSelectionMark(QFrame &frame, bool shown, const QColor &colour) {
    QPalette palette = frame.palette();
    palette.setColor(QPalette::WindowText, colour);
    frame.setPalette(palette);
    frame.setFrameShadow(QFrame::Plain);
    frame.setLineWidth(MarkWidth);
    frame.setFrameShape(shown ? QFrame::Box : QFrame::NoFrame);
    // The line takes its width from the space around the button, so marking moves nothing.
    if (QLayout *layout = frame.layout()) {
        const int space = shown ? FrameSpace - MarkWidth : FrameSpace;
        layout->setContentsMargins(space, space, space, space);
    }
    frame.update();
    // The button inside is the chosen one for screen readers too.
    if (auto *button = frame.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        controls::setChosen(*button, shown);
}

bool selectionMarkShown(const QFrame &frame) {
    return frame.frameShape() != QFrame::NoFrame;
}

} // namespace wizard
