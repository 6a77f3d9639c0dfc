#pragma once

#include "platform/DesktopOpen.h"

#include <QStringList>

namespace platform {

// Records every target handed to the desktop instead of opening it, for tests; installs itself for its
// lifetime. It takes every target, or plays a desktop that has no program for any.
class RecordedDesktopOpens final : public DesktopOpener {
public:
    RecordedDesktopOpens() { setDesktopOpener(this); }
    ~RecordedDesktopOpens() override { setDesktopOpener(nullptr); }
    RecordedDesktopOpens(const RecordedDesktopOpens &) = delete;
    RecordedDesktopOpens &operator=(const RecordedDesktopOpens &) = delete;

    bool open(const QString &target) override {
        m_opened << target;
        return !m_refusing;
    }
    const QStringList &opened() const { return m_opened; }
    void refuseAll() { m_refusing = true; }

private:
    QStringList m_opened;
    bool m_refusing = false;
};

} // namespace platform
