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
//
// Each write gets a temporary name of its own, created exclusively and never through a link: two writers
// never share one temporary file, and a link planted at such a name cannot redirect the bytes to a file
// elsewhere. A temporary left behind by a run that was killed mid-write is removed by
// RemoveStaleTemporaries, which the holder of the data folder's lock calls.
class AtomicFile {
public:
    struct Failure {
        std::string message;
        int errorNumber = 0;  // the system's error code (errno), 0 when it is not a system error
    };

    // On failure the old file is untouched, the temporary file is gone, the error "Could not write
    // <path>: <reason>; the file on disk is unchanged" is logged and false returned.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // The same without the log line: `error` says what went wrong, for callers with their own message.
    static bool TryWrite(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    static bool TryWrite(const std::filesystem::path& path, std::string_view bytes, Failure& failure);
    // Whether `name` (a file name without folder) is one of the temporary names a write to a file named
    // `fileName` goes through: ".<fileName>.<16 hex digits>.tmp".
    static bool IsTemporaryFor(std::string_view fileName, std::string_view name);
    // Removes what killed writes left in the folder: every temporary name of any file there (links are
    // removed, never followed). Only the one writer of the folder may call it. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace engine
