#pragma once

namespace controls {

// Sets a window's flag for the length of a scope and gives it back the value it had before, as
// QSignalBlocker does for a control's signals. A window sets its suppress flag this way while its own code
// fills or selects controls, so that their handlers store and send nothing; a filling inside another
// filling leaves the flag set for the rest of the outer one.
class ScopedFlag {
public:
    [[nodiscard]] explicit ScopedFlag(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_before; }

    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
    const bool m_before;
};

} // namespace controls
