/*
 * Replaces a file by writing the new bytes under a temporary name in the same folder and renaming
 * that over the target; it also clears away temporaries left by killed runs. The TryWrite that
 * fills a Failure does the work, and the other writers wrap it. On POSIX the order is create,
 * write, copy the mode, flush, close, rename, and TemporaryFile deletes its file on any earlier
 * exit. TemporaryName and IsTemporaryFor must keep to the same name pattern, or the cleanup misses
 * files.
 */
#include "engine/platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PersistentSync.h"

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

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryDigits = 16;
constexpr int kNameAttempts = 32;

// Reads errno, so it must run right after the call that failed, before anything else can change
// it.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// A fresh temporary name for one write: random per process, counted within it.
std::string TemporaryName(const fs::path& path) {
    // Drawn once per process; two 32-bit draws fill the upper and lower halves.
    static const std::uint64_t processPart = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    static std::atomic<std::uint64_t> counter{0};
    // The multiplier is odd, so different counts give different products modulo 2^64, and the XOR
    // with a fixed part keeps them different: names do not repeat within a process until the
    // counter wraps.
    std::uint64_t value = processPart ^ (++counter * 0x9E3779B97F4A7C15ull);
    char digits[kTemporaryDigits + 1];
    for (std::size_t i = 0; i < kTemporaryDigits; ++i) {
        // Digits are filled from the right, lowest four bits first: 0x2F ends in "2f" with zeros
        // before it.
        digits[kTemporaryDigits - 1 - i] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
    digits[kTemporaryDigits] = '\0';
    std::string name = ".";
    name += path.filename().string();
    name += '.';
    name.append(digits, kTemporaryDigits);
    name += kTemporarySuffix;
    return name;
}

#if !defined(_WIN32)

// Closes the descriptor and removes the temporary file unless the write got all the way through.
class TemporaryFile {
public:
    TemporaryFile() = default;
    // Only a file this object created is unlinked, and not once Keep has been called. After
    // FlushAndClose _fd is -1, so nothing is closed twice.
    ~TemporaryFile() {
        if (_fd >= 0) ::close(_fd);
        if (_created && !_kept) ::unlink(_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates a new file next to `target` under a name nobody else uses: an existing file or link of the
    // name is never opened, truncated or followed.
    bool Open(const fs::path& target, std::string& error) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            fs::path candidate = folder / TemporaryName(target);
            _fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (_fd >= 0) {
                _path = std::move(candidate);
                _created = true;
                return true;
            }
            // Only a taken name is worth another try; a missing folder or a refused permission
            // would not be cured by a new name.
            if (errno != EEXIST) break;
        }
        error = SystemError("cannot create the temporary file");
        return false;
    }
    const fs::path& path() const { return _path; }
    bool WriteAll(std::string_view bytes, std::string& error) {
        const char* data = bytes.data();
        size_t left = bytes.size();
        while (left > 0) {
            ssize_t written = ::write(_fd, data, left);
            // A signal that arrives before any byte is written is not a failure, so the same write
            // is repeated.
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                // A return of zero sets no errno, so EIO gives the message a definite code.
                if (written == 0) errno = EIO;
                error = SystemError("writing failed");
                return false;
            }
            // write may take fewer bytes than asked: with 10 left and 4 written, the loop goes on
            // with 6 from offset 4.
            data += written;
            left -= static_cast<size_t>(written);
        }
        return true;
    }
    bool CopyModeOf(const fs::path& original) {
        struct stat info {};
        if (::stat(original.c_str(), &info) != 0) return true;  // no old file: the default mode is right
        // fchmod ignores the umask, unlike the mode given to open, so the old permission bits are
        // copied exactly.
        return ::fchmod(_fd, info.st_mode & 07777) == 0;
    }
    bool FlushAndClose(std::string& error) {
        if (::fsync(_fd) != 0) {
            error = SystemError("flushing to disk failed");
            return false;
        }
        int fd = _fd;
        // Cleared before the close, so the destructor cannot close the number again even if close
        // fails; by then it might belong to another file.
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
    bool _created = false;
    bool _kept = false;
};

void FlushFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

#endif

// A bare file name has an empty parent path, so "." stands for the current folder.
fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

bool AtomicFile::IsTemporaryFor(std::string_view fileName, std::string_view name) {
    // For "save" the prefix is 1 + 4 + 1 = 6, and the whole name is 6 + 16 + 4 = 26 characters.
    // The length test comes first, so the indexing after it stays in range.
    const std::size_t prefix = 1 + fileName.size() + 1;  // ".<fileName>."
    if (name.size() != prefix + kTemporaryDigits + kTemporarySuffix.size()) return false;
    if (name[0] != '.' || name.substr(1, fileName.size()) != fileName || name[prefix - 1] != '.')
        return false;
    if (!name.ends_with(kTemporarySuffix)) return false;
    for (char c : name.substr(prefix, kTemporaryDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

int AtomicFile::RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    // If the folder cannot be opened, the error code overload yields an empty range and the result
    // is 0.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // ".<file>.<digits>.tmp": the file's name is what lies between the first dot and the digits.
        if (name.size() < 2 + kTemporaryDigits + kTemporarySuffix.size() + 1) continue;
        // For a name of 26 characters this takes 26 - 2 - 16 - 4 = 4 from index 1, such as "save";
        // IsTemporaryFor then checks the dots, digits and suffix.
        const std::string_view fileName =
            std::string_view(name).substr(1, name.size() - 2 - kTemporaryDigits - kTemporarySuffix.size());
        if (!IsTemporaryFor(fileName, name)) continue;
        std::error_code status;
        // symlink_status describes the link itself, not its target. Folders and special files with
        // a matching name stay.
        const fs::file_type type = entry.symlink_status(status).type();
        if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
        if (fs::remove(entry.path(), status)) ++removed;
    }
    return removed;
}

bool AtomicFile::TryWrite(const fs::path& path, std::string_view bytes, std::string& error) {
    Failure failure;
    const bool written = TryWrite(path, bytes, failure);
    error = std::move(failure.message);
    return written;
}

bool AtomicFile::TryWrite(const fs::path& path, std::string_view bytes, Failure& failure) {
    failure = {};
    std::string& error = failure.message;
    // For failures with a system code; a plain return false leaves errorNumber at 0.
    auto fail = [&failure](int code) {
        failure.errorNumber = code;
        return false;
    };
    if (path.empty() || !path.has_filename()) {
        error = "not a file name";
        return false;
    }
    std::error_code status;
    if (fs::is_directory(path, status)) {
        error = "a folder of that name is in the way";
        return fail(EISDIR);
    }
#if defined(_WIN32)
    fs::path temporary = FolderOf(path) / TemporaryName(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            error = "writing the temporary file failed";
            out.close();
            // The stream is closed first because Windows does not normally delete an open file. On
            // success the end of the block closes it before the rename.
            fs::remove(temporary, status);
            return false;
        }
    }
    fs::rename(temporary, path, status);
    if (status) {
        error = "renaming failed: " + status.message();
        fs::remove(temporary, status);
        return fail(status.value());
    }
    return true;
#else
    TemporaryFile file;
    if (!file.Open(path, error) || !file.WriteAll(bytes, error)) return fail(errno);
    // Done while the descriptor is open and before the rename, so the new file never appears under
    // its real name with other permissions.
    if (!file.CopyModeOf(path)) {
        error = SystemError("cannot keep the file's permissions");
        return fail(errno);
    }
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete content.
    if (!file.FlushAndClose(error)) return fail(errno);
    if (::rename(file.path().c_str(), path.c_str()) != 0) {
        error = SystemError("renaming over the old file failed");
        return fail(errno);
    }
    // From here the temporary name is gone, so the destructor must not unlink it.
    file.Keep();
    FlushFolder(FolderOf(path));
    StartPersistentSync();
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
