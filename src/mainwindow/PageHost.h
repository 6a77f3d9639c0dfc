#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace wizard {

// What a page of the main window needs of the window that holds it: the run on the link, the form flags, the
// port state, the autosave, the lamp of the bottom bar, the work that spans every page (refilling them from
// the record). The window implements it; a page knows the window only through it, and what another page must
// learn of it, it says by a signal that the window connects.
class PageHost {
public:
    // One run on the link at a time: false when it could not start because another run goes or another
    // exchange holds the link; a run inside a run is part of the outer one. The run holds every control but
    // what the window and its pages leave at hand (WizardPage::atHandDuringRuns).
    [[nodiscard]] virtual bool runOnLink(const std::function<void()> &run) = 0;
    // A single exchange (a switch, a level, a preset stored, the priority poll) as a short run on the link:
    // the same gate, but it holds no control and leaves the focus where the user is.
    [[nodiscard]] virtual bool exchangeOnLink(const std::function<void()> &exchange) = 0;
    // The window's form flags, which every page's handlers heed: while SuppressEvents is set they ignore
    // what code changes in the controls; SuppressValueEvents does the same for the bus pages' value combos
    // alone. A page sets them for a scope with controls::ScopedFlag.
    [[nodiscard]] virtual bool &suppressEvents() = 0;
    [[nodiscard]] virtual bool &suppressValueEvents() = 0;
    // The shutdown has ended the program.
    [[nodiscard]] virtual bool programEnded() const = 0;

    virtual void autoSave() = 0;
    // The connection lamp of the bottom bar.
    virtual void showLamp(bool connected) = 0;
    // The flag on the welcome page opens the language menu of the window, at the given place on the screen.
    virtual void showLanguageMenu(QPoint at) = 0;

    // Every page shows the record again after it was replaced (a read, a recall).
    virtual void refillPages() = 0;

protected:
    PageHost() = default;
    ~PageHost() = default;
    PageHost(const PageHost &) = delete;
    PageHost &operator=(const PageHost &) = delete;
};

} // namespace wizard
