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

#include <algorithm>

namespace {

// The document separates its lines by paragraph separators, where the box shows line breaks.
QString withLineBreaks(QString text) {
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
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
    // Every edit, whichever way it came: the document says where it was, and the box once it is done.
    connect(m_description->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                m_reported = {position, removed, added};
            });
    runs::connect(m_description, &QPlainTextEdit::textChanged, this, &frmFileInfo::takeEdit);
    Form_Load();
}

void frmFileInfo::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    m_given = project::ProjectData.FileDescription;
    m_text = controls::StoredText(m_given.withoutPadding());
    m_shownGiven = m_text.shown();
    m_description->setPlainText(m_shownGiven);
}

QString frmFileInfo::boxText() const {
    return withLineBreaks(m_description->document()->toRawText());
}

// The document reports where an edit was, but may count characters around it that stayed (and a paragraph
// separator of its own behind its text): the edit is the least change within what it reports. A report in
// other terms than the text followed so far (of edits the gate refused) gives way to the least change between
// the two texts.
void frmFileInfo::takeEdit() {
    const QString now = boxText();
    const QString &before = m_text.shown();
    if (now == before)
        return;
    const qsizetype start = std::min<qsizetype>(m_reported.start, before.size());
    const qsizetype gone = std::min<qsizetype>(m_reported.removed, before.size() - start);
    const qsizetype come = std::min<qsizetype>(m_reported.inserted, now.size() - start);
    controls::TextChange change;
    if (before.left(start) + now.mid(start, come) + before.mid(start + gone) == now) {
        change = controls::changeBetween(before.mid(start, gone), now.mid(start, come));
        change.start += start;
    } else {
        change = controls::changeBetween(before, now);
    }
    m_text.replace(change.start, change.removed, now.mid(change.start, change.inserted));
    refuseBeyondLimit(change.start, change.start + change.inserted);
}

// The box takes no more than the field holds: what goes beyond it of a typed or pasted text is dropped.
void frmFileInfo::refuseBeyondLimit(qsizetype start, qsizetype end) {
    const qsizetype fit = m_text.fitEnd(start, end, MaxDescriptionLength);
    if (fit == end)
        return;
    QTextCursor cursor(m_description->document());
    cursor.setPosition(int(fit));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Left as it was shown, the description goes back as it was given, into the project in memory now.
void frmFileInfo::cmdOk_Click() {
    if (boxText() == m_shownGiven)
        project::ProjectData.FileDescription = m_given;
    else
        project::ProjectData.FileDescription = platform::trimBlanks(m_text.stored());
    close();
}

void frmFileInfo::cmdCancel_Click() {
    close();
}
