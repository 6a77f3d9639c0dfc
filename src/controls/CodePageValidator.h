#pragma once

#include <QStringList>
#include <QValidator>

#include <functional>

// A text box's validator for texts that go to the controller or into its files: it takes only characters
// that have a byte in the program's code page (Windows-1252). An edit that brings in any other character
// is not taken, whichever way it comes (typed, pasted, composed by an input method, set by an
// accessibility tool); the box keeps its text and `refused` learns which characters the edit held.
class CodePageValidator final : public QValidator {
public:
    using Refused = std::function<void(const QStringList &characters)>;

    CodePageValidator(QObject *parent, Refused refused);

    State validate(QString &input, int &pos) const override;

private:
    Refused m_refused;
};
