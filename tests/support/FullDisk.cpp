#include "support/FullDisk.h"

namespace testing_support {

FullDisk::FullDisk(rlim_t bytes) {
    // Past the limit the system sends SIGXFSZ, which would end the test program; ignored, the write fails.
    _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &_old);
    rlimit small = _old;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldHandler);
}

}  // namespace testing_support
