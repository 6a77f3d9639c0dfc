#pragma once

namespace controls {

// Sets a flag for the length of a scope and gives it back the value it had before, as QSignalBlocker does
// for a control's signals. A window sets its suppress flag this way while its own code fills or selects
// controls, so that their handlers store and send nothing (the list of records its updating flag while it
// redraws); a filling inside another filling leaves the flag set for the rest of the outer one. A window's
// run flag is held the same way for the length of the run, so that no way out of it leaves the flag set.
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
