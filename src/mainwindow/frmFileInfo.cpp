#include "mainwindow/frmFileInfo.h"

#include "mainwindow/WizardControls.h"

#include "controls/RunGate.h"
#include "controls/TextChange.h"

#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

using platform::vbCrLf;
const QChar lineBreak = QLatin1Char('\n');

// The record keeps line breaks as CR LF; the box shows them as its own line breaks.
QString boxTextOf(const QString &stored) {
    QString text = stored;
    return text.replace(vbCrLf, QString(lineBreak));
}

QString storedTextOf(const QString &boxText) {
    QString text = boxText;
    return text.replace(lineBreak, vbCrLf);
}

qsizetype storedLength(const QString &boxText) {
    return boxText.size() + boxText.count(lineBreak);
}

} // namespace

frmFileInfo::frmFileInfo()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmFileInfo"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *frame = wizard::frame(this, QStringLiteral("FrameDescription"));
    m_description = wizard::make<QPlainTextEdit>(frame, QStringLiteral("txtDescription"));
    m_description->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to OK and Cancel, as in every other box; the description takes no tab characters.
    m_description->setTabChangesFocus(true);
    m_description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->setMinimumSize(420, 220);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_description);

    auto *ok = wizard::make<QPushButton>(this, QStringLiteral("cmdOk"));
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);
    ok->setDefault(true);
    auto *cancel = wizard::make<QPushButton>(this, QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK stores the description in the record.
    runs::connect(ok, &QPushButton::clicked, this, &frmFileInfo::cmdOk_Click);
    runs::connectAtHand(cancel, &QPushButton::clicked, this, &frmFileInfo::cmdCancel_Click);
    runs::connect(m_description, &QPlainTextEdit::textChanged, this, &frmFileInfo::refuseBeyondLimit);
    Form_Load();
}

void frmFileInfo::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    m_description->setPlainText(boxTextOf(project::ProjectData.FileDescription.withoutPadding()));
}

// The box takes no more than the field holds: what goes beyond it of a typed or pasted text is dropped.
void frmFileInfo::refuseBeyondLimit() {
    const QString text = m_description->toPlainText();
    qsizetype excess = storedLength(text) - MaxDescriptionLength;
    if (excess <= 0) {
        m_acceptedText = text;
        return;
    }
    const controls::TextChange change = controls::changeBetween(m_acceptedText, text);
    const qsizetype start = change.start;
    const qsizetype end = change.start + change.inserted;
    qsizetype cut = end;
    while (excess > 0 && cut > start) {
        --cut;
        excess -= text[cut] == lineBreak ? 2 : 1;
    }
    QTextCursor cursor(m_description->document());
    cursor.setPosition(int(cut));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void frmFileInfo::cmdOk_Click() {
    project::ProjectData.FileDescription = storedTextOf(platform::trimBlanks(m_description->toPlainText()));
    close();
}

void frmFileInfo::cmdCancel_Click() {
    close();
}
