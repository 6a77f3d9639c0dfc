#pragma once

#include <QPointer>
#include <QStringList>
#include <QValidator>

#include <functional>

// A text box's validator for texts that go to the controller or into its files: it takes only characters
// that have a byte in the program's code page (Windows-1252). An edit that brings in any other character
// (typed, pasted, dropped, composed by an input method, set as the box's value by an accessibility tool)
// is not taken; the box keeps its text and `refused` learns which characters the edit held. A validator the
// box had before stays in force behind it.
class CodePageValidator final : public QValidator {
public:
    using Refused = std::function<void(const QStringList &characters)>;

    CodePageValidator(QObject *parent, Refused refused, const QValidator *before = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    Refused m_refused;
    QPointer<const QValidator> m_before;
};
