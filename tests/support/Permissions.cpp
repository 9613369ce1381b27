#include "support/Permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace zeltest {

namespace {

// The powers an ordinary user lacks over files: to pass over their permissions,
// to act as their owner, to give them away, and to keep their set-group bit.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER) |
                               (1u << CAP_CHOWN) | (1u << CAP_FSETID);

bool capabilities(__user_cap_data_struct (&data)[2]) {
    // Version 3 splits each set into two 32-bit words, hence the array of two; pid 0 means the
    // calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

AsOrdinaryUser::AsOrdinaryUser() {
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data)) throw std::runtime_error("the process's capabilities cannot be read");
    if ((data[0].effective & kOverrides) == 0) return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    // Only the effective set shrinks; the permitted set keeps the bits, which lets the destructor
    // raise them again.
    data[0].effective &= ~kOverrides;
    if (!setCapabilities(data)) throw std::runtime_error("the process cannot give up its file overrides");
    lowered_ = true;
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!lowered_) return;
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data)) return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    setCapabilities(data);
}

}  // namespace zeltest
