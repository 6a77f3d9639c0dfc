/*
 * Answers boxes as a user who wants nothing to happen, for as long as a NothingWanted lives. The
 * constructor installs it as the platform's box handler, and the destructor hands boxes back to
 * the harness's boxes(). Each box is noted before it is answered.
 */
#include "harness/NothingWanted.h"

#include "harness/Harness.h"
#include "platform/ScriptedBoxes.h"

namespace harness {

int nothingWanted(int style) {
    return platform::buttonsOf(style) == platform::vbYesNo ? platform::vbNo
                                                           : platform::dismissResultOf(style);
}

NothingWanted::NothingWanted() {
    platform::setBoxHandler(this);
}

NothingWanted::~NothingWanted() {
    platform::setBoxHandler(&boxes());
}

int NothingWanted::msgBox(const QString &text, int style, const QString &title) {
    m_asked << title + QStringLiteral(": ") + text;
    return nothingWanted(style);
}

QString NothingWanted::inputBox(const QString &prompt, const QString &title, const QString &,
                                platform::InputEcho) {
    m_asked << title + QStringLiteral(": ") + prompt;
    return {};
}

} // namespace harness
