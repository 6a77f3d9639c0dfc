#include "controls/TextListboxHelpers.h"

#include <QLabel>
#include <QLineEdit>

namespace textListbox {

namespace {
// A line edit keeps this many pixels free on each side of its text inside its contents.
constexpr int lineEditInnerMargin = 2;
} // namespace

QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

int captionTextRoom(const QLabel &caption) {
    return caption.contentsRect().width();
}

int lineEditTextRoom(const QLineEdit &box) {
    const QMargins margins = box.textMargins();
    return box.contentsRect().width() - margins.left() - margins.right() - 2 * lineEditInnerMargin;
}

} // namespace textListbox
