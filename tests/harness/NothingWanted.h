#pragma once

#include "platform/Boxes.h"

#include <QStringList>

namespace harness {

// The answer of a user who wants nothing to happen: No to a question, else what dismisses the box.
[[nodiscard]] int nothingWanted(int style);

// Boxes answered as by such a user for as long as it lives, in place of the scripted ones; each box is noted
// ("title: text").
class NothingWanted final : public platform::BoxHandler {
public:
    NothingWanted();
    ~NothingWanted() override;
    NothingWanted(const NothingWanted &) = delete;
    NothingWanted &operator=(const NothingWanted &) = delete;

    [[nodiscard]] const QStringList &asked() const { return m_asked; }

    int msgBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     platform::InputEcho echo) override;

private:
    QStringList m_asked;
};

} // namespace harness
