#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

#if defined(_WIN32)
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

#if !defined(_WIN32)

// Closes the descriptor and removes the temporary file unless the write got all the way through.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : _path(std::move(path)) {}
    ~TemporaryFile() {
        if (_fd >= 0) ::close(_fd);
        if (!_kept) ::unlink(_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Open(std::string& error) {
        _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (_fd < 0) error = SystemError("cannot create the temporary file");
        return _fd >= 0;
    }
    bool WriteAll(std::string_view bytes, std::string& error) {
        const char* data = bytes.data();
        size_t left = bytes.size();
        while (left > 0) {
            ssize_t written = ::write(_fd, data, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                if (written == 0) errno = EIO;
                error = SystemError("writing failed");
                return false;
            }
            data += written;
            left -= static_cast<size_t>(written);
        }
        return true;
    }
    bool CopyModeOf(const fs::path& original) {
        struct stat info {};
        if (::stat(original.c_str(), &info) != 0) return true;  // no old file: the default mode is right
        return ::fchmod(_fd, info.st_mode & 07777) == 0;
    }
    bool FlushAndClose(std::string& error) {
        if (::fsync(_fd) != 0) {
            error = SystemError("flushing to disk failed");
            return false;
        }
        int fd = _fd;
        _fd = -1;
        if (::close(fd) != 0) {
            error = SystemError("closing the temporary file failed");
            return false;
        }
        return true;
    }
    void Keep() { _kept = true; }

private:
    fs::path _path;
    int _fd = -1;
    bool _kept = false;
};

void FlushFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

#endif

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

fs::path AtomicFile::TemporaryPathFor(const fs::path& path) {
    return FolderOf(path) / ("." + path.filename().string() + ".tmp");
}

bool AtomicFile::TryWrite(const fs::path& path, std::string_view bytes, std::string& error) {
    error.clear();
    if (path.empty() || !path.has_filename()) {
        error = "not a file name";
        return false;
    }
    std::error_code status;
    if (fs::is_directory(path, status)) {
        error = "a folder of that name is in the way";
        return false;
    }
    fs::path temporary = TemporaryPathFor(path);
#if defined(_WIN32)
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            error = "writing the temporary file failed";
            out.close();
            fs::remove(temporary, status);
            return false;
        }
    }
    fs::rename(temporary, path, status);
    if (status) {
        error = "renaming failed: " + status.message();
        fs::remove(temporary, status);
        return false;
    }
    return true;
#else
    TemporaryFile file(temporary);
    if (!file.Open(error) || !file.WriteAll(bytes, error)) return false;
    if (!file.CopyModeOf(path)) {
        error = SystemError("cannot keep the file's permissions");
        return false;
    }
    if (!file.FlushAndClose(error)) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemError("renaming over the old file failed");
        return false;
    }
    file.Keep();
    FlushFolder(FolderOf(path));
    return true;
#endif
}

bool AtomicFile::Write(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (TryWrite(path, bytes, error)) return true;
    Log::Error("Could not write " + path.string() + ": " + error + "; the file on disk is unchanged");
    return false;
}

}  // namespace engine
