#pragma once

#include <sys/types.h>

namespace harness {

// A session bus and the accessibility bus of the test process's own, with accessibility switched on as a
// screen reader switches it on, so that Qt's accessibility bridge comes up with the application and sends
// the events a screen reader hears. DBUS_SESSION_BUS_ADDRESS points at the session bus while it runs; make it
// before the application.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    [[nodiscard]] bool running() const { return m_enabled; }

private:
    pid_t m_sessionBus = -1;
    pid_t m_launcher = -1;
    bool m_enabled = false;
};

// Waits until the application's accessibility is on; false when it did not come on.
[[nodiscard]] bool waitForAccessibility();

} // namespace harness
