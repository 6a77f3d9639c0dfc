#pragma once

#include <linux/capability.h>

// While it lives, the calling thread meets file permissions as an ordinary user does: root's rights to
// write into any folder and to any file are set aside (for any other user this changes nothing).
class OrdinaryFileRights {
public:
    OrdinaryFileRights();
    ~OrdinaryFileRights();
    OrdinaryFileRights(const OrdinaryFileRights &) = delete;
    OrdinaryFileRights &operator=(const OrdinaryFileRights &) = delete;

private:
    __user_cap_data_struct m_previous[_LINUX_CAPABILITY_U32S_3]{};
};
