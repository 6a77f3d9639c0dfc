#pragma once

#include <QDialog>

class QPlainTextEdit;

// The project's file description: shown from the record when the window loads, stored back by OK.
// Modeless and without an owner; it deletes itself when closed.
class frmFileInfo : public QDialog {
    Q_OBJECT

public:
    // The description holds at most this many characters, a line break counting as two (CR LF).
    static constexpr int MaxDescriptionLength = 1024;

    frmFileInfo();

    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    void refuseBeyondLimit();

    QPlainTextEdit *m_description;
    // The box's text as last accepted, to tell what a change inserted.
    QString m_acceptedText;
};
