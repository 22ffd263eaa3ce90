#pragma once

#include <sys/resource.h>
#include <csignal>

namespace testing_support {

// While it lives, no file this process writes may grow past `bytes`: the operating system refuses the
// write (EFBIG), as a full disk would, also for the superuser whom a read-only folder does not stop.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 16);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

}  // namespace testing_support
