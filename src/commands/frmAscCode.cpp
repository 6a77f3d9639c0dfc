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

QString AscCodeResult;

namespace {

constexpr int codeCount = 256;
constexpr int columnCount = 8;
constexpr int cancelButton = 0;
constexpr int copyButton = 1;
constexpr int okButton = 2;

const char *const controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                      "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                      "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                      "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

QString characterOf(int code) {
    return platform::fromAnsi(QByteArray(1, char(code)));
}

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
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString frmAscCode::entryText(int code) {
    const QString name = code < 32 ? QLatin1String(controlNames[code]) : characterOf(code);
    return QString::number(code, 16).toUpper() + QLatin1Char(' ') + name;
}

void frmAscCode::buildControls() {
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Eight columns filled from top to bottom, as a multi-column list box shows its entries.
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(List1->font());
    const QSize cell(metrics.horizontalAdvance(QStringLiteral("FF WWW")) + 12, metrics.height() + 2);
    List1->setGridSize(cell);
    const int frame = 2 * List1->frameWidth() + 4;
    List1->setFixedSize(cell.width() * columnCount + frame,
                        cell.height() * (codeCount / columnCount) + frame);

    auto *hexLabel = element<QLabel>(this, "Label1", 0);
    auto *asciiLabel = element<QLabel>(this, "Label1", 1);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    readOnlyBox::apply(*Text1);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    readOnlyBox::apply(*Text2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int index : {cancelButton, copyButton, okButton}) {
        auto *button = element<QPushButton>(this, "CmdHex", index);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        runs::connect(button, &QPushButton::clicked, this, [this, index] { CmdHex_Click(index); });
        buttons->addWidget(button);
    }
    auto *ok = qobject_cast<QPushButton *>(platform::findControl(*this, QStringLiteral("CmdHex"), okButton));
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);

    auto *grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0, 1, 2);
    grid->addWidget(hexLabel, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(asciiLabel, 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    runs::connect(List1, &QListWidget::itemClicked, this, &frmAscCode::List1_Click);
    List1->installEventFilter(this);
}

// Enter and Space pick the selected code as a click does, so the table works from the keyboard alone.
bool frmAscCode::eventFilter(QObject *watched, QEvent *event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            List1_Click();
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
    List1->clear();
    for (int code = 0; code < codeCount; ++code) {
        auto *item = new QListWidgetItem(entryText(code), List1);
        item->setData(Qt::UserRole, code);
    }
}

void frmAscCode::List1_Click() {
    const int code = List1->currentRow();
    if (List1->count() == 0 || code < 0)
        return;
    Text1->setText(Text1->text() + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
    Text2->setText(Text2->text() + characterOf(code));
}

void frmAscCode::CmdHex_Click(int index) {
    if (index == copyButton)
        QGuiApplication::clipboard()->setText(Text1->text());
    else if (index == okButton)
        AscCodeResult = Text1->text();
    close();
}
