/*
 * Builds the editor's widgets in three stacked parts: a title bar with the output combo, the rows,
 * and a footer. The rows area puts a caption and a list on each grid line of a dark panel, while
 * the test send buttons stand in a separate column beside the panel. The grid and the column share
 * rowSpacing for margins and spacing, and each caption and button takes its list's hinted height,
 * so each button stays level with its row. A fixed size constraint makes the dialog exactly as
 * large as this layout.
 */
#include "commands/frmIREIB.h"

#include "commands/CommandPictures.h"
#include "platform/ControlLookup.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The static initializer registers the irbus resource the first time; every later call does
// nothing.
static void initBusPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(irbus);
        return true;
    }();
    (void)registered;
}

namespace {

// Used both by the grid and by the button column; changing it in one place only would put the
// buttons out of line with the rows.
constexpr int rowSpacing = 1;
// Widths are given in characters and turned into pixels with the font's average character width.
constexpr int captionWidthCharacters = 14;
constexpr int listCharacters = 58;
constexpr int maxVisibleItems = 20;

using platform::named;

// Returns a bold copy of the control's font and leaves the control itself unchanged.
QFont boldFont(const QWidget &control) {
    QFont font = control.font();
    font.setBold(true);
    return font;
}

void setColours(QWidget &control, QPalette::ColorRole background, QPalette::ColorRole text) {
    // From the system's colours: a parent's own colours must not leak into its children's roles.
    const QPalette system = QApplication::palette();
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, system.color(background));
    palette.setColor(QPalette::WindowText, system.color(text));
    control.setPalette(palette);
    // Without autofill the Window colour set above would not be painted behind the control.
    control.setAutoFillBackground(true);
}

// A title bar label: the system's dark shadow behind light text, bold.
QLabel *titleLabel(QWidget *parent, const char *name) {
    auto *label = named(new QLabel(parent), name);
    setColours(*label, QPalette::Shadow, QPalette::Light);
    label->setFont(boldFont(*label));
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

// index goes to named along with name; the footer button passes platform::NoIndex.
QPushButton *pictureButton(QWidget *parent, const char *name, int index, const QString &file) {
    auto *button = named(new QPushButton(parent), name, index);
    // The icon is made for the button's device pixel ratio and shown at the picture's own size.
    button->setIcon(usercmd::icon(file, button->devicePixelRatioF()));
    button->setIconSize(usercmd::pictureSize(file));
    // With auto-default off, Enter in a list does not press one of these buttons.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Send buttons hidden while the port is closed keep their space, so the rows do not shift or
// change width.
void keepPlaceWhenHidden(QWidget &control) {
    QSizePolicy policy = control.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control.setSizePolicy(policy);
}

} // namespace

void frmIREIB::buildControls() {
    initBusPictures();
    auto *main = new QVBoxLayout(this);
    main->addWidget(buildHead());
    main->addWidget(buildRows());
    main->addWidget(buildFooter());
    // SetFixedSize sets the dialog's size to the layout's hint and keeps it there.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *frmIREIB::buildHead() {
    auto *head = new QWidget(this);
    auto *layout = new QHBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lblHead = titleLabel(head, "lblHead");
    auto *lblHeadout = titleLabel(head, "lblHeadout");
    lblHeadout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbOutput = named(new QComboBox(head), "cmbOutput");
    cmbOutput->setFont(boldFont(*cmbOutput));
    cmbOutput->setMinimumContentsLength(4);
    cmbOutput->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(lblHead, 1);
    layout->addWidget(lblHeadout);
    layout->addSpacing(6);
    layout->addWidget(cmbOutput);
    // The buddy lets the title label's mnemonic move focus to the output combo.
    lblHeadout->setBuddy(cmbOutput);
    // Both title labels take the combo's height, so the dark bar is one height along its length.
    const int height = cmbOutput->sizeHint().height();
    lblHead->setFixedHeight(height);
    lblHeadout->setFixedHeight(height);
    return head;
}

// The rows sit on the dark picture box; the test buttons stand beside it, each level with its row.
QWidget *frmIREIB::buildRows() {
    auto *area = new QWidget(this);
    auto *picEIBIRCmd = named(new QWidget(area), "picEIBIRCmd");
    // The panel shows the system's dark shadow colour in the gaps of rowSpacing between the rows.
    setColours(*picEIBIRCmd, QPalette::Shadow, QPalette::Light);
    auto *rows = new QGridLayout(picEIBIRCmd);
    rows->setContentsMargins(rowSpacing, rowSpacing, rowSpacing, rowSpacing);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(rowSpacing);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, rowSpacing, 0, rowSpacing);
    buttons->setSpacing(rowSpacing);

    for (int row = 0; row < RowCount; ++row) {
        QLabel *caption = named(new QLabel(picEIBIRCmd), "lblCaption", row);
        caption->setFont(boldFont(*caption));
        setColours(*caption, QPalette::HighlightedText, QPalette::WindowText);
        // With an average character width of 7 pixels, a caption is at least 98 pixels wide.
        caption->setMinimumWidth(caption->fontMetrics().averageCharWidth() * captionWidthCharacters);
        // The caption starts with a blank; as much room after it keeps its last letter off the list.
        caption->setContentsMargins(0, 0, caption->fontMetrics().horizontalAdvance(QLatin1Char(' ')), 0);
        lblCaption[row] = caption;

        QComboBox *list = named(new QComboBox(picEIBIRCmd), "cmbList", row);
        list->setFont(boldFont(*list));
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(listCharacters);
        list->setMaxVisibleItems(maxVisibleItems);
        // Autofill lets the Base and Button colours from showRowSelection fill the whole list.
        list->setAutoFillBackground(true);
        cmbList[row] = list;
        caption->setBuddy(list);

        // The buttons are children of the outer area, not of the dark panel, so they stand outside
        // it.
        QPushButton *send = pictureButton(area, "cmdIRSend", row, QStringLiteral("ir-send.svg"));
        keepPlaceWhenHidden(*send);
        cmdIRSend[row] = send;

        const int height = list->sizeHint().height();
        caption->setFixedHeight(height);
        // Square buttons as high as the list keep the column in step with the grid lines.
        send->setFixedSize(height, height);
        rows->addWidget(caption, row, 0);
        rows->addWidget(list, row, 1);
        buttons->addWidget(send);
    }

    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(picEIBIRCmd);
    layout->addLayout(buttons);
    return area;
}

QWidget *frmIREIB::buildFooter() {
    auto *footer = new QWidget(this);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    // This order fixes the emblem indices that Form_Load shows: 0 for the maker's bus, 1 for KNX.
    const char *emblems[] = {"bus-makers.svg", "bus-knx.svg"};
    for (int i = 0; i < 2; ++i) {
        busEmblems[i] = usercmd::pictureLabel(footer, QStringLiteral("Image1"), i, QLatin1String(emblems[i]));
        busEmblems[i]->hide();
        layout->addWidget(busEmblems[i]);
    }
    layout->addStretch();
    cmdDelList = pictureButton(footer, "cmdDelList", platform::NoIndex, QStringLiteral("list-clear.svg"));
    cmdQuit = named(new QPushButton(footer), "cmdQuit");
    cmdQuit->setAutoDefault(false);
    // The quit button is at least 22 average characters wide, and both footer buttons are 8 pixels
    // taller than its hint.
    cmdQuit->setMinimumWidth(cmdQuit->fontMetrics().averageCharWidth() * 22);
    const int height = cmdQuit->sizeHint().height() + 8;
    cmdDelList->setFixedHeight(height);
    cmdQuit->setFixedHeight(height);
    layout->addWidget(cmdDelList);
    layout->addWidget(cmdQuit);
    return footer;
}
