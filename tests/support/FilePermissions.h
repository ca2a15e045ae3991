#pragma once
// Folder and file permissions that hold for root too, so that the cases about them run for any
// user: the body runs on a thread of its own without the capabilities that override them.
// Capabilities belong to a thread on Linux; the rest of the test keeps its own. For a user
// without those capabilities nothing changes.

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

template <typename TBody>
void RunWithFilePermissionsEnforced(TBody&& Body) {
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
        ASSERT_EQ(::syscall(SYS_capget, &header, sets), 0);
        // Out of the permitted set as well: access() measures root against that one.
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            __user_cap_data_struct& set = sets[CAP_TO_INDEX(capability)];
            set.effective &= ~CAP_TO_MASK(capability);
            set.permitted &= ~CAP_TO_MASK(capability);
            set.inheritable &= ~CAP_TO_MASK(capability);
        }
        ASSERT_EQ(::syscall(SYS_capset, &header, sets), 0) << "the capabilities cannot be dropped";
        Body();
    }).join();
}
