#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

// Another copy of the game running on a data folder: it holds the folder's advisory lock while it lives.
class OtherCopy {
public:
    explicit OtherCopy(const std::filesystem::path& folder)
        : _fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        held = _fd >= 0 && ::flock(_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherCopy() {
        if (_fd >= 0) ::close(_fd);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool held = false;

private:
    int _fd;
};

}  // namespace testing_support
