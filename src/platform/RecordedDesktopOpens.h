#pragma once

#include "platform/DesktopOpen.h"

#include <QStringList>

namespace platform {

// Records every target handed to the desktop instead of opening it, for tests; installs itself for its
// lifetime.
class RecordedDesktopOpens final : public DesktopOpener {
public:
    RecordedDesktopOpens() { setDesktopOpener(this); }
    ~RecordedDesktopOpens() override { setDesktopOpener(nullptr); }
    RecordedDesktopOpens(const RecordedDesktopOpens &) = delete;
    RecordedDesktopOpens &operator=(const RecordedDesktopOpens &) = delete;

    void open(const QString &target) override { m_opened << target; }
    const QStringList &opened() const { return m_opened; }

private:
    QStringList m_opened;
};

} // namespace platform
