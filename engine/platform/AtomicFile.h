#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file as a whole or not at all: the bytes go to a temporary file in the same folder (so the
// final rename never crosses file systems), which is flushed to the disk and then renamed over the old
// file; the folder is flushed too so that the new name survives a power cut. A crash, a full disk or a
// refused rename therefore never leaves half a file: either the old file or the new one is there. The
// file keeps the permissions of the one it replaces.
class AtomicFile {
public:
    // On failure the old file is untouched, the temporary file is gone, the error "Could not write
    // <path>: <reason>; the file on disk is unchanged" is logged and false returned.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // The same without the log line: `error` says what went wrong, for callers with their own message.
    static bool TryWrite(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    // The temporary file a write to `path` goes through: a hidden file next to it.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace engine
