/*
 * Finds the texts that a window does not give enough room. The window and each of its visible
 * descendants are sorted by type to a check that measures the room the text needs, from font
 * metrics, size hints and style metrics. That figure is compared with the room the control has,
 * and for labels, push buttons and check or radio buttons also with the part its parents let show.
 * Labels are also tested against siblings to their right. Row captions inside a TextListbox are
 * skipped. Each finding is one line from cut, and cutTexts returns them all in the order the
 * controls were walked.
 */
#include "TextFit.h"

#include "controls/RegisterTab.h"
#include "controls/TextListbox.h"
#include "platform/ControlLookup.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace textfit {

namespace {

// Only the nearest named ancestor below the window is added, because the loop breaks there, giving
// for example "Combo1 in Frame2(1)".
QString nameOf(const QWidget &control) {
    QString name = control.objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(control.metaObject()->className());
    const QVariant index = control.property(platform::ControlIndexProperty);
    if (index.isValid())
        name += QStringLiteral("(%1)").arg(index.toInt());
    for (const QWidget *parent = control.parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty()) {
            name += QStringLiteral(" in ") + parent->objectName();
            const QVariant parentIndex = parent->property(platform::ControlIndexProperty);
            if (parentIndex.isValid())
                name += QStringLiteral("(%1)").arg(parentIndex.toInt());
            break;
        }
    }
    return name;
}

// For example, a 60-pixel button "Save\nAll" that needs 80 gives `cmdX "Save\nAll": needs 80, has
// 60`, with the line break written out so each finding stays on one line.
QString cut(const QWidget &control, const QString &text, int needed, int room) {
    return QStringLiteral("%1 \"%2\": needs %3, has %4")
        .arg(nameOf(control), QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")))
        .arg(needed)
        .arg(room);
}

// The width of a caption as a button or a label draws it: an ampersand marks the access key and takes no
// room, each line on its own.
int captionWidth(const QFontMetrics &metrics, const QString &text) {
    // Qt::TextShowMnemonic measures the text as drawn with the ampersands of access keys, and a
    // multi-line caption gives the width of its widest line.
    return metrics.size(Qt::TextShowMnemonic, text).width();
}

// Row captions of the text list show data and say so in their tooltip when they are cut; its column
// headers are texts of the program and must fit.
bool rowOfATextList(const QWidget &control) {
    // The name is tested before the parents, so a control named lblCaption is checked wherever it
    // sits.
    if (control.objectName() == QLatin1String("lblCaption"))
        return false;
    for (const QWidget *parent = control.parentWidget(); parent; parent = parent->parentWidget())
        if (qobject_cast<const TextListbox *>(parent))
            return true;
    return false;
}

// The part of the control that its parents let show, in its own coordinates; a scrolled view's content
// counts as whole.
QRect unclippedArea(const QWidget &control) {
    // The loop builds up the control's offset within each ancestor in turn. Each parent's
    // rectangle is shifted back by that offset into the control's own coordinates and intersected.
    // For example, a 60-pixel-wide control at x 10 in a 50-pixel parent keeps x 0 to 39. The walk
    // stops at the window, or when the next parent is a scroll area.
    QRect area = control.rect();
    QPoint offset(0, 0);
    for (const QWidget *child = &control, *parent = control.parentWidget(); parent && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(parent))
            break;
        offset += child->pos();
        area &= parent->rect().translated(-offset);
    }
    return area;
}

void checkClipping(const QWidget &control, const QString &text, const QRect &needed, QStringList &found) {
    const QRect shown = unclippedArea(control);
    // needed is in the control's coordinates; the reported room is the width of the part of it
    // that shows.
    if (!shown.contains(needed))
        found << cut(control, text, needed.width(), shown.intersected(needed).width()) +
                     QStringLiteral(" (cut off by its parent: %1x%2 of %3x%4 shown)")
                         .arg(shown.intersected(needed).width())
                         .arg(shown.intersected(needed).height())
                         .arg(needed.width())
                         .arg(needed.height());
}

// A text that runs up to the control beside it reads as cut even when every pixel of it is drawn.
constexpr int LeastGap = 2;

void checkNeighbours(const QWidget &control, const QString &text, const QRect &textArea, QStringList &found) {
    const QWidget *parent = control.parentWidget();
    if (!parent)
        return;
    // Moved into the parent's coordinates, where sibling geometry is given.
    const QRect area = textArea.translated(control.pos());
    for (const QObject *object : parent->children()) {
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (!sibling || sibling == &control || !sibling->isVisible() || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        const bool besideOnTheRight =
            other.left() > area.left() && other.top() <= area.bottom() && other.bottom() >= area.top();
        // For example, a text ending at x 99 with a sibling starting at x 101 leaves a gap of 1
        // and is reported as needing 102 with 101.
        if (besideOnTheRight && other.left() - area.right() - 1 < LeastGap)
            found << cut(control, text, area.right() + 1 + LeastGap, other.left()) +
                         QStringLiteral(" (touches %1)").arg(nameOf(*sibling));
    }
}

void checkLabel(const QLabel &label, QStringList &found) {
    // Labels with no text or showing a pixmap are skipped.
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return;
    // Where the text stands: its size (the size hint less the contents margins) aligned in the contents.
    const QMargins margins = label.contentsMargins();
    // Bounding by the contents rectangle keeps the aligned rectangle inside the label, so clipping
    // is measured only where the text can stand.
    const QSize textSize = label.sizeHint().shrunkBy(margins).boundedTo(label.contentsRect().size());
    const QRect textArea =
        QStyle::alignedRect(label.layoutDirection(), label.alignment(), textSize, label.contentsRect());
    checkClipping(label, label.text(), textArea, found);
    checkNeighbours(label, label.text(), textArea, found);
    // Wrapped or rich text can break into more lines, so only the height needed at the label's
    // current width is checked.
    if (label.wordWrap() || Qt::mightBeRichText(label.text())) {
        const int needed = label.heightForWidth(label.width());
        if (needed > label.height())
            found << cut(label, label.text(), needed, label.height()) + QStringLiteral(" (height)");
        return;
    }
    // A plain label's size hint is its text's size with its frame, margin and indent.
    const QSize needed = label.sizeHint();
    // The height is tested only when the width fits and the text has a line break, so a single
    // line taller than its label is not reported.
    if (needed.width() > label.width())
        found << cut(label, label.text(), needed.width(), label.width());
    else if (needed.height() > label.height() && label.text().contains(QLatin1Char('\n')))
        found << cut(label, label.text(), needed.height(), label.height()) + QStringLiteral(" (height)");
}

void checkPushButton(const QPushButton &button, QStringList &found) {
    if (button.text().isEmpty())
        return;
    checkClipping(button, button.text(), button.rect(), found);
    const QStyle &style = *button.style();
    QStyleOptionButton option;
    option.initFrom(&button);
    int needed = captionWidth(button.fontMetrics(), button.text());
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4;
    // The margin and frame the style keeps between the caption and the button's edge.
    needed += style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
              2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    // The default indicator takes room on both sides.
    if (button.autoDefault() || button.isDefault())
        needed += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
    if (needed > button.width())
        found << cut(button, button.text(), needed, button.width());
}

void checkIndicatorButton(const QAbstractButton &button, QStringList &found) {
    if (button.text().isEmpty())
        return;
    checkClipping(button, button.text(), button.rect(), found);
    // The size hint of a check box or radio button covers its indicator, the spacing and the
    // caption.
    const int needed = button.sizeHint().width();
    if (needed > button.width())
        found << cut(button, button.text(), needed, button.width());
}

void checkGroupBox(const QGroupBox &box, QStringList &found) {
    if (box.title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.textAlignment = box.alignment();
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // needed runs from the box's edge to the caption's end, and room from the title's left to the
    // box's right edge. For example, with the title at 8 and width 100, an 85-pixel title needs 93
    // with 92 and is reported.
    const int needed = label.left() + captionWidth(box.fontMetrics(), box.title());
    // The style keeps the same margin on the title's right as on its left.
    const int room = box.width() - label.left();
    if (needed > room)
        found << cut(box, box.title(), needed, room);
}

void checkComboBox(const QComboBox &list, QStringList &found) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    int room = list.style()
                   ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
                   .width();
    // An editable list measures its line edit instead of the style's edit field.
    if (const QLineEdit *editor = list.lineEdit()) {
        // The editor's own frame-less margins (two pixels on each side) come off as well.
        const QMargins margins = editor->textMargins();
        room = editor->contentsRect().width() - margins.left() - margins.right() - 4;
    }
    // Every item is measured, not only the one shown, since any can be chosen.
    for (int item = 0; item < list.count(); ++item) {
        const QString text = list.itemText(item);
        const int needed = list.fontMetrics().horizontalAdvance(text);
        if (needed > room)
            found << cut(list, text, needed, room);
    }
    // Edited text that matches no item is measured as well; text that matches an item was measured
    // in the loop above.
    if (list.isEditable() && list.findText(list.currentText()) < 0) {
        const int needed = list.fontMetrics().horizontalAdvance(list.currentText());
        if (needed > room)
            found << cut(list, list.currentText(), needed, room);
    }
}

// The strip draws each caption five pixels into its head.
void checkTabStrip(const RegisterTab &strip, QStringList &found) {
    const QFontMetrics metrics(strip.captionFont());
    for (int tab = 1; tab <= strip.TabCount(); ++tab) {
        const QString caption = strip.GetTabCaption(tab);
        if (caption.isEmpty())
            continue;
        const QRect head = strip.headArea(tab);
        // The 10 is the five-pixel inset counted on both sides of the caption.
        const int needed = metrics.horizontalAdvance(caption) + 10;
        if (needed > head.width())
            found << cut(strip, caption, needed, head.width());
        else if (head.right() >= strip.width())
            found << cut(strip, caption, head.right() + 1, strip.width()) +
                         QStringLiteral(" (beyond the strip)");
    }
}

} // namespace

QStringList cutTexts(const QWidget &window) {
    QStringList found;
    // The window itself is checked first, then every descendant found.
    QList<const QWidget *> controls{&window};
    for (const QWidget *child : window.findChildren<QWidget *>())
        controls << child;
    for (const QWidget *control : controls) {
        // In the dispatch below the first type that matches decides the check, and controls of
        // other types are not checked.
        if (!control->isVisible() || rowOfATextList(*control))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            checkLabel(*label, found);
        else if (const auto *button = qobject_cast<const QPushButton *>(control))
            checkPushButton(*button, found);
        else if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
            checkIndicatorButton(*qobject_cast<const QAbstractButton *>(control), found);
        else if (const auto *box = qobject_cast<const QGroupBox *>(control))
            checkGroupBox(*box, found);
        else if (const auto *list = qobject_cast<const QComboBox *>(control))
            checkComboBox(*list, found);
        else if (const auto *strip = qobject_cast<const RegisterTab *>(control))
            checkTabStrip(*strip, found);
    }
    return found;
}

} // namespace textfit
