#pragma once

#include "controls/StoredText.h"
#include "controls/TextChange.h"
#include "project/FixedText.h"

#include <QDialog>

class QPlainTextEdit;

// The project's file description: shown from the record when the window loads, stored back by OK. A
// description the user left as it was shown goes back byte for byte; an edited one keeps every character the
// user did not change, a lone CR or LF and a no-break space among them. Modeless and without an owner; it
// deletes itself when closed.
class frmFileInfo : public QDialog {
    Q_OBJECT

public:
    // The description holds at most this many bytes, a line break the user makes counting as two (CR LF).
    static constexpr int MaxDescriptionLength = 1024;

    frmFileInfo();

    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    // The box's text as the user leaves it, every line break as '\n'.
    [[nodiscard]] QString boxText() const;
    // Follows an edit of the box.
    void takeEdit();
    void refuseBeyondLimit(qsizetype start, qsizetype end);

    QPlainTextEdit *m_description;
    // The description as the window was given it, and what the box showed of it.
    project::FixedText<MaxDescriptionLength> m_given;
    QString m_shownGiven;
    // What the box shows, with the stored form of each character.
    controls::StoredText m_text;
    // Where the document last reported an edit.
    controls::TextChange m_reported;
};
