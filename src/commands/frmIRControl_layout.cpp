// The controls of the IR code manager and where they stand.
#include "commands/frmIRControl.h"

#include "commands/IRWindowPictures.h"
#include "controls/ProgressBar.h"
#include "controls/SharedIcons.h"
#include "controls/TextListbox.h"
#include "platform/ControlLookup.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The static local is set by a lambda that runs only on the first call, so Q_INIT_RESOURCE
// registers the ircontrol resources once however often the window is built; the cast to void only
// marks the flag as used.
static void initIRControlPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(ircontrol);
        return true;
    }();
    (void)registered;
}

namespace {

// Shared by the button column's minimum width and cmdQuit's minimum width, so the quit button
// lines up with the buttons above it.
constexpr int buttonColumnWidth = 150;
constexpr int buttonPictureSize = 24;
constexpr int statusPointSize = 10;

using platform::named;

// A button with its picture (":/commands/<picture>") before its caption.
QPushButton *button(QWidget *parent, const char *name, const char *picture) {
    // named hands back the control it was given, so the button can be set up and returned in one
    // chain.
    auto *control = named(new QPushButton(parent), name);
    // With auto-default off, the button does not become the default button when it takes focus, so
    // Enter does not press it.
    control->setAutoDefault(false);
    control->setMinimumHeight(36);
    // The picture name is joined to the resource prefix: "ir-add.svg" becomes
    // ":/commands/ir-add.svg". The path resolves only after initIRControlPictures has registered
    // the resources.
    control->setIcon(controls::sharedIcon(QStringLiteral(":/commands/") + QLatin1String(picture)));
    control->setIconSize(QSize(buttonPictureSize, buttonPictureSize));
    return control;
}

// A title bar over a list: light text on the dark shadow colour.
QLabel *titleBar(QWidget *parent, const char *name) {
    auto *label = named(new QLabel(parent), name);
    // Without auto-fill the label would not paint its Window colour, and the dark bar would not
    // show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Shadow));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Light));
    label->setPalette(palette);
    label->setContentsMargins(2, 2, 2, 2);
    return label;
}

// The label's fixed size is the pixmap's size divided by its device pixel ratio: a 48×48 pixmap at
// ratio 2 gives a 24×24 label. It starts hidden, and the caller shows it when needed.
QLabel *statusPicture(QWidget *parent, const char *name, const QPixmap &picture) {
    auto *label = named(new QLabel(parent), name);
    label->setPixmap(picture);
    label->setFixedSize(picture.deviceIndependentSize().toSize());
    label->hide();
    return label;
}

} // namespace

// Resources are registered before any button asks for its picture. In the grid, the lists sit at
// (0,0) and the buttons at (0,1); the run row spans both columns of row 1; the status row is at
// (2,0) with cmdQuit beside it.
void frmIRControl::buildControls() {
    initIRControlPictures();
    auto *contentFrame = named(new QGroupBox(this), "Frame1");
    auto *grid = new QGridLayout(contentFrame);
    grid->addWidget(buildListColumn(), 0, 0);
    grid->addWidget(buildButtonColumn(), 0, 1);
    grid->addWidget(buildRunRow(), 1, 0, 1, 2);
    grid->addWidget(buildStatusRow(), 2, 0);
    // cmdQuit is built without the button helper, so it has no picture and no minimum height.
    cmdQuit = named(new QPushButton(contentFrame), "cmdQuit");
    cmdQuit->setAutoDefault(false);
    cmdQuit->setMinimumWidth(buttonColumnWidth);
    grid->addWidget(cmdQuit, 2, 1, Qt::AlignBottom);

    // The row pictures are held outside the visible area; the slot list takes copies of them.
    auto *pictureHold = named(new QGroupBox(this), "Frame2");
    // Each of the RowPictureCount labels gets its row picture drawn for this window's pixel ratio,
    // and they are named as elements of one array.
    for (int n = 0; n < RowPictureCount; ++n) {
        picHoldListIcon[n] = new QLabel(pictureHold);
        platform::markArrayElement(*picHoldListIcon[n], QStringLiteral("picHoldListIcon"), n);
        picHoldListIcon[n]->setPixmap(irwindow::rowPicture(n, devicePixelRatioF()));
    }
    pictureHold->hide();

    tmrIRLearnAni = named(new QTimer(this), "tmrIRLearnAni");
    // This only sets the period to 500 ms; the timer is not started here.
    tmrIRLearnAni->setInterval(500);

    auto *main = new QVBoxLayout(this);
    main->addWidget(contentFrame);
    // With SetFixedSize the window takes the size its layout asks for and cannot be resized by the
    // user.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *frmIRControl::buildListColumn() {
    auto *column = new QWidget(this);
    // Zero margins and spacing keep each title bar directly on top of its list; the only gaps are
    // the 8-pixel spaces on either side of the separator.
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tlbIRCFileDataCaption = titleBar(column, "tlbIRCFileDataCaption");
    tlbIRCFileDataInfo = titleBar(column, "tlbIRCFileDataInfo");
    tlbIRCFileData = named(new TextListbox(column), "tlbIRCFileData");
    layout->addWidget(tlbIRCFileDataCaption);
    layout->addWidget(tlbIRCFileDataInfo);
    layout->addWidget(tlbIRCFileData);
    layout->addSpacing(8);
    auto *separator = new QFrame(column);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    layout->addSpacing(8);
    lblQLVIRDataCaption = titleBar(column, "lblQLVIRDataCaption");
    tlbQLVIRData = named(new TextListbox(column), "tlbQLVIRData");
    layout->addWidget(lblQLVIRDataCaption);
    layout->addWidget(tlbQLVIRData);
    return column;
}

QWidget *frmIRControl::buildButtonColumn() {
    auto *column = new QWidget(this);
    // At least this wide, and wider where a caption beside its picture needs it.
    column->setMinimumWidth(buttonColumnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    cmdIRCLoad = button(column, "cmdIRCLoad", "ir-file-load.svg");
    cmdIRCAdded = button(column, "cmdIRCAdded", "ir-add.svg");
    cmdIRCAddedAll = button(column, "cmdIRCAddedAll", "ir-add-all.svg");
    cmdIRCExport = button(column, "cmdIRCExport", "ir-export.svg");
    cmdIRCRemove = button(column, "cmdIRCRemove", "ir-remove.svg");
    cmdIRCRemoveAll = button(column, "cmdIRCRemoveAll", "ir-list-new.svg");
    cmdInfo = button(column, "cmdInfo", "ir-info.svg");
    cmdEIBIRCmd = button(column, "cmdEIBIRCmd", "ir-bus-knx.svg");
    cmdZEBBusIRCmd = button(column, "cmdZEBBusIRCmd", "ir-bus-makers.svg");
    // Only the KNX/EIB table is offered; the maker's own bus has no IR table on current controllers.
    cmdZEBBusIRCmd->hide();
    for (QPushButton *b : {cmdIRCLoad, cmdIRCAdded, cmdIRCAddedAll})
        layout->addWidget(b);
    // The stretch keeps the first three buttons at the top of the column and pushes the rest to
    // the bottom.
    layout->addStretch();
    for (QPushButton *b : {cmdIRCExport, cmdIRCRemove, cmdIRCRemoveAll, cmdInfo, cmdEIBIRCmd, cmdZEBBusIRCmd})
        layout->addWidget(b);
    chkIRCAutosaveQLV = named(new QCheckBox(column), "chkIRCAutosaveQLV");
    chkIRCAutosaveQLV->hide();
    return column;
}

QWidget *frmIRControl::buildRunRow() {
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    cmdIRCLearn = button(row, "cmdIRCLearn", "ir-learn.svg");
    cmdIRCLearnAll = button(row, "cmdIRCLearnAll", "ir-learn-all.svg");
    cmdIRCLoadQLV = button(row, "cmdIRCLoadQLV", "ir-read.svg");
    cmdIRCSaveQLV = button(row, "cmdIRCSaveQLV", "ir-write.svg");
    cmdIRCStop = button(row, "cmdIRCStop", "ir-stop.svg");
    chkFastTransfer = named(new QCheckBox(row), "chkFastTransfer");
    QFont bold = chkFastTransfer->font();
    bold.setBold(true);
    chkFastTransfer->setFont(bold);
    // The write's option sits under the write button, so that the row is no wider than the lists above it
    // need, also with a large font.
    auto *write = new QVBoxLayout;
    write->setSpacing(2);
    write->addWidget(cmdIRCSaveQLV);
    write->addWidget(chkFastTransfer);
    // The buttons are placed in this order; the write button enters through its own vertical
    // layout, so its option stays directly below it.
    for (QPushButton *b : {cmdIRCLearn, cmdIRCLearnAll, cmdIRCLoadQLV, cmdIRCSaveQLV, cmdIRCStop}) {
        // Each keeps its whole caption; the room left over goes after STOP.
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (b == cmdIRCSaveQLV)
            layout->addLayout(write);
        else
            layout->addWidget(b, 0, Qt::AlignTop);
    }
    layout->addStretch();
    return row;
}

QWidget *frmIRControl::buildStatusRow() {
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const qreal ratio = devicePixelRatioF();
    imgWarn = statusPicture(row, "imgWarn", irwindow::warnPicture(ratio));
    imgIRClick1 = statusPicture(row, "imgIRClick1", irwindow::clickPicture(1, ratio));
    imgIRClick2 = statusPicture(row, "imgIRClick2", irwindow::clickPicture(2, ratio));
    // The three pictures share one place; hidden they still keep it, so the status line does not move.
    auto *pictures = new QWidget(row);
    // The square is a fixed size and has no layout, so each label sits at its top-left corner and
    // the three overlap.
    pictures->setFixedSize(irwindow::StatusPictureSize, irwindow::StatusPictureSize);
    for (QLabel *picture : {imgWarn, imgIRClick1, imgIRClick2})
        picture->setParent(pictures);
    layout->addWidget(pictures);

    lblIRStatus = named(new QLabel(row), "lblIRStatus");
    lblIRStatus->setAlignment(Qt::AlignCenter);
    QFont bold = lblIRStatus->font();
    bold.setBold(true);
    bold.setPointSizeF(statusPointSize);
    lblIRStatus->setFont(bold);
    // A stretch of 1 gives the status text all the width the pictures and bars leave, with the
    // text centred in it.
    layout->addWidget(lblIRStatus, 1);

    auto *bars = new QVBoxLayout;
    // The loop runs over the addresses of the two fields, so one block creates and styles both
    // bars, each 240 by 13 pixels.
    for (ProgressBar **bar : {&slotProgress, &blockProgress}) {
        *bar = new ProgressBar(row);
        (*bar)->setSmooth(true);
        (*bar)->setBorderStyle(ProgressBar::ThinSunken);
        (*bar)->setFixedSize(240, 13);
        bars->addWidget(*bar);
    }
    // The object names are set after the loop because the loop treats both bars the same.
    slotProgress->setObjectName(QStringLiteral("ProgressBar1"));
    blockProgress->setObjectName(QStringLiteral("ProgressBar2"));
    layout->addLayout(bars);
    return row;
}
