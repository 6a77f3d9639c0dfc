#include "controls/TextListboxHelpers.h"

#include <QLabel>
#include <QLineEdit>

namespace textListbox {

namespace {
// A line edit keeps this many pixels free on each side of its text inside its contents.
constexpr int lineEditInnerMargin = 2;
} // namespace

int captionTextRoom(const QLabel &caption) {
    return caption.contentsRect().width();
}

int lineEditTextRoom(const QLineEdit &box) {
    const QMargins margins = box.textMargins();
    return box.contentsRect().width() - margins.left() - margins.right() - 2 * lineEditInnerMargin;
}

} // namespace textListbox
