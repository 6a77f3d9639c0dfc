/*
 * Clears the calling thread's effective CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER for
 * the object's lifetime, and the destructor puts back the sets saved by capget.
 */
#include "OrdinaryFileRights.h"

#include <algorithm>
#include <iterator>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The capabilities apply to the calling thread only; the raw calls keep it that way.
__user_cap_header_struct thisThread() {
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

} // namespace

OrdinaryFileRights::OrdinaryFileRights() {
    __user_cap_header_struct header = thisThread();
    syscall(SYS_capget, &header, m_previous);
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(m_previous), std::end(m_previous), std::begin(reduced));
    // Only effective bits are cleared and the permitted set stays, so the destructor's capset can
    // raise them again. CAP_TO_INDEX picks the 32-bit word and CAP_TO_MASK picks the bit.
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    syscall(SYS_capset, &header, reduced);
}

OrdinaryFileRights::~OrdinaryFileRights() {
    __user_cap_header_struct header = thisThread();
    syscall(SYS_capset, &header, m_previous);
}
