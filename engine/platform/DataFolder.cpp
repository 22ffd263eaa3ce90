/*
 * Decides whether this run may write into the data folder, and keeps count of the writes that were
 * lost. ClaimForWriting tries a FolderLock once per folder and leaves it in PlatformState, where
 * later claims read the outcome. ReportLostWrite and the query methods work on that same state.
 * When no engine runs there is no state: claims are granted, reports are dropped and the queries
 * answer with nothing lost.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformState.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace engine {

FolderLock::~FolderLock() {
#if !defined(_WIN32)
    if (_fd >= 0) ::close(_fd);  // closing the folder's descriptor lets the lock go
#endif
}

FolderLock::Outcome FolderLock::Take(const std::string& folder) {
#if defined(_WIN32)
    (void)folder;
    return Outcome::Held;
#else
    // flock needs no write access, so a read-only descriptor will do. O_CLOEXEC keeps a program
    // started from this one from inheriting the descriptor and holding the lock after the game
    // ends.
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) return Outcome::Unsupported;  // no folder to lock; writing into it fails on its own
    // LOCK_NB makes a taken lock fail at once instead of waiting for the other copy to end.
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return Outcome::Held;
    // Read before close, which may overwrite errno.
    const int error = errno;
    ::close(_fd);
    // Back to -1 so that held() is false and the destructor does not close a number that may by
    // then belong to another file.
    _fd = -1;
    // Only EWOULDBLOCK means somebody else holds the lock; any other error means locking does not
    // work here.
    return error == EWOULDBLOCK ? Outcome::Taken : Outcome::Unsupported;
#endif
}

bool DataFolder::ClaimForWriting() {
    PlatformState* state = PlatformState::Current();
    if (!state) return true;
    const std::string folder = Application::persistentDataPath();
    // The first outcome stands for the folder: a run that found it taken stays refused even if the
    // other copy ends later.
    if (state->folderLock && state->lockedFolder == folder) return state->folderLock->held();
    // For a new folder this destroys the previous lock object, which releases the old folder.
    state->folderLock = std::make_unique<FolderLock>();
    state->lockedFolder = folder;
    switch (state->folderLock->Take(folder)) {
        case FolderLock::Outcome::Held:
            // Not done for Unsupported, where another copy could be in the middle of writing one
            // of those temporaries.
            if (int removed = AtomicFile::RemoveStaleTemporaries(folder); removed > 0) {
                Log::Info("Removed " + std::to_string(removed) + " temporary files left in " + folder +
                          " by an earlier run that ended mid-write");
            }
            return true;
        case FolderLock::Outcome::Unsupported:
            // A folder system without locks (some network shares): the game still writes, as it always did.
            state->folderLock->MarkHeld();
            return true;
        case FolderLock::Outcome::Taken:
            break;
    }
    state->folderInUse = true;
    Log::Error("The data folder " + folder +
               " is in use by another copy of Bowline; this copy runs without saving anything");
    // The refusal counts as one lost write; repeated claims for this folder return earlier and do
    // not add to it.
    ReportLostWrite(Problem::InUse);
    return false;
}

bool DataFolder::inUseElsewhere() {
    PlatformState* state = PlatformState::Current();
    return state && state->folderInUse;
}

void DataFolder::ReportLostWrite(Problem problem) {
    if (PlatformState* state = PlatformState::Current()) {
        ++state->lostWrites;
        state->lastWriteProblem = problem;
    }
}

int DataFolder::lostWrites() {
    PlatformState* state = PlatformState::Current();
    return state ? state->lostWrites : 0;
}

std::optional<DataFolder::Problem> DataFolder::lastProblem() {
    PlatformState* state = PlatformState::Current();
    return state ? state->lastWriteProblem : std::nullopt;
}

DataFolder::Problem DataFolder::ProblemOf(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EFBIG:
#if defined(EDQUOT)
        // Not every platform defines EDQUOT, the error for a used-up quota, hence the guard.
        case EDQUOT:
#endif
            return Problem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return Problem::ReadOnly;
        default:
            return Problem::Other;
    }
}

std::string_view DataFolder::ProblemName(Problem problem) {
    switch (problem) {
        case Problem::DiskFull:
            return "the disk is full";
        case Problem::ReadOnly:
            return "the folder is read-only";
        case Problem::InUse:
            return "another copy of the game uses the folder";
        case Problem::Other:
            break;
    }
    // Outside the switch, so it also covers a value that is none of the enumerators. EIO, for
    // example, becomes Other in ProblemOf and ends here.
    return "the file could not be written";
}

}  // namespace engine
