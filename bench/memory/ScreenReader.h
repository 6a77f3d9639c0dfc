#pragma once

#include <QProcess>
#include <QString>

// A screen reader on the accessibility bus, as a user who relies on one has it: a process of its own
// (bench/accessibility/a11y-probe reader) that hears every event of the program and asks each event's
// source what it is, keeping what the events tell it as a screen reader's accessibility library does, and
// that walks the whole tree of every window once after it opened (role, name, description, states and
// children of every element, its cache of the window cleared first), so that the program builds every
// accessible object such a user makes it build. Only in a desktop with the accessibility bus
// (bench/accessibility/session); elsewhere there is none and walking does nothing.
class ScreenReader {
public:
    ScreenReader() = default;
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // Starts the reader once the program is on the bus: its first window shown.
    void start();
    [[nodiscard]] bool listening() const { return m_process.state() == QProcess::Running; }
    // Why there is none, when there is none.
    [[nodiscard]] const QString &absence() const { return m_absence; }

    // Has the reader walk every window that opened since it last walked, and waits for it, serving the
    // program's events meanwhile as its event loop does.
    void walkNewWindows();
    // The windows and elements walked so far.
    [[nodiscard]] long windowsWalked() const { return m_windows; }
    [[nodiscard]] long elementsWalked() const { return m_elements; }

private:
    // Serves the program's events until the reader prints a line or ends, at most ms.
    void serveUntilReaderSays(int ms);

    QProcess m_process;
    QString m_absence = QStringLiteral("not started");
    long m_windows = 0;
    long m_elements = 0;
};
