/*
 * Shows all 256 character codes in an eight-column list and collects the ones the user picks. Each
 * click, or Enter or Space in the list, appends the chosen code's two hex digits and its character
 * to two read-only boxes. The constructor builds the controls, then runs Form_Load, which empties
 * AscCodeResult and fills the list, and only then fixes the dialog's size and centres it. Each of
 * the three buttons closes the dialog: Copy first puts the hex digits on the clipboard, Ok first
 * stores them in AscCodeResult, and cancel leaves AscCodeResult empty.
 */
#include "commands/frmAscCode.h"

#include "controls/ReadOnlyBox.h"
#include "controls/RunGate.h"
#include "platform/ControlLookup.h"
#include "platform/Encoding.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

// Form_Load clears it on every construction and closeWithButton sets it only for Ok, so a caller
// reads it once the dialog has closed.
QString AscCodeResult;

namespace {

constexpr int codeCount = 256;
// 256 codes in 8 columns give 32 rows; the list's height is sized to exactly those rows.
constexpr int columnCount = 8;
// These values serve both as the index under which each button is named and as the argument of
// closeWithButton.
constexpr int cancelButton = 0;
constexpr int copyButton = 1;
constexpr int okButton = 2;

// Indexed by the code itself; entryText uses it only for codes below 32.
const char *const controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                      "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                      "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                      "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

QString characterOf(int code) {
    return platform::fromAnsi(QByteArray(1, char(code)));
}

// Several controls share one name and differ by index, so one of them can be fetched again by name
// and index, as buildControls does for Ok.
template <class Control> Control *element(QWidget *parent, const char *name, int index) {
    return platform::named(new Control(parent), QLatin1String(name), index);
}

} // namespace

frmAscCode::frmAscCode(QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAscCode"));
    buildControls();
    Form_Load();
    // The size is fixed only after Form_Load has set the language texts, so that it fits them.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Without a primary screen, the dialog keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString frmAscCode::entryText(int code) {
    const QString name = code < 32 ? QLatin1String(controlNames[code]) : characterOf(code);
    // The hex is not padded: code 5 gives "5 ENQ" and code 10 gives "A LF".
    return QString::number(code, 16).toUpper() + QLatin1Char(' ') + name;
}

void frmAscCode::buildControls() {
    codeList = new QListWidget(this);
    codeList->setObjectName(QStringLiteral("List1"));
    // Eight columns filled from top to bottom, as a multi-column list box shows its entries.
    codeList->setFlow(QListView::TopToBottom);
    codeList->setWrapping(true);
    codeList->setUniformItemSizes(true);
    codeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    codeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(codeList->font());
    // The cell fits the widest kind of entry, two hex digits, a blank and three wide letters, plus
    // 12 pixels of margin.
    const QSize cell(metrics.horizontalAdvance(QStringLiteral("FF WWW")) + 12, metrics.height() + 2);
    codeList->setGridSize(cell);
    const int frame = 2 * codeList->frameWidth() + 4;
    // Eight cells wide and 32 cells high plus the frame, so all 256 entries show with both scroll
    // bars off.
    codeList->setFixedSize(cell.width() * columnCount + frame,
                           cell.height() * (codeCount / columnCount) + frame);

    auto *hexLabel = element<QLabel>(this, "Label1", 0);
    auto *asciiLabel = element<QLabel>(this, "Label1", 1);
    collectedHex = new QLineEdit(this);
    collectedHex->setObjectName(QStringLiteral("Text1"));
    readOnlyBox::apply(*collectedHex);
    collectedCharacters = new QLineEdit(this);
    collectedCharacters->setObjectName(QStringLiteral("Text2"));
    readOnlyBox::apply(*collectedCharacters);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int index : {cancelButton, copyButton, okButton}) {
        auto *button = element<QPushButton>(this, "CmdHex", index);
        button->setCursor(Qt::PointingHandCursor);
        // No button becomes the dialog's default when it takes the focus.
        button->setAutoDefault(false);
        runs::connect(button, &QPushButton::clicked, this, [this, index] { closeWithButton(index); });
        buttons->addWidget(button);
    }
    auto *ok = qobject_cast<QPushButton *>(platform::findControl(*this, QStringLiteral("CmdHex"), okButton));
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);

    auto *grid = new QGridLayout(this);
    grid->addWidget(codeList, 0, 0, 1, 2);
    grid->addWidget(hexLabel, 1, 0);
    grid->addWidget(collectedHex, 1, 1);
    grid->addWidget(asciiLabel, 2, 0);
    grid->addWidget(collectedCharacters, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    runs::connect(codeList, &QListWidget::itemClicked, this, &frmAscCode::addChosenCode);
    runs::connect(this, &frmAscCode::codeChosenByKey, this, &frmAscCode::addChosenCode);
    // The dialog sees the list's key presses before the list does.
    codeList->installEventFilter(this);
}

// Enter and Space pick the selected code as a click does, so the table works from the keyboard alone. One
// operation at a time, at one gate: the keys go through the gate as the click does. They are taken either
// way, so that the list does not act on them too.
bool frmAscCode::eventFilter(QObject *watched, QEvent *event) {
    if (watched == codeList && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emit codeChosenByKey();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAscCode::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    AscCodeResult.clear();
    codeList->clear();
    // Items are added in code order, so an item's row equals its code; addChosenCode relies on
    // this.
    for (int code = 0; code < codeCount; ++code) {
        auto *item = new QListWidgetItem(entryText(code), codeList);
        item->setData(Qt::UserRole, code);
    }
}

void frmAscCode::addChosenCode() {
    const int code = codeList->currentRow();
    // With no selection the row is -1, and nothing is added.
    if (codeList->count() == 0 || code < 0)
        return;
    // Padded to two digits: code 10 appends "0A", while its list entry reads "A".
    collectedHex->setText(collectedHex->text() +
                          QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    collectedCharacters->setText(collectedCharacters->text() + characterOf(code));
}

void frmAscCode::closeWithButton(int button) {
    if (button == copyButton)
        QGuiApplication::clipboard()->setText(collectedHex->text());
    else if (button == okButton)
        AscCodeResult = collectedHex->text();
    close();
}
