#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One running copy of the game writes into a data folder at a time. The first copy that writes takes an
// advisory lock on the folder and holds it until its engine ends; a second copy finds the lock taken, says
// so once and runs without saving (it still reads what is there, which the first copy only ever replaces
// whole). The files the game keeps (the save file, the preferences) report every write they lost here, so
// the game can tell the learner and a headless run can end with a failure status.
class DataFolder {
public:
    enum class Problem { DiskFull, ReadOnly, InUse, Other };

    // Whether this run may write into Application::persistentDataPath(): takes the folder's lock the first
    // time it is asked for that folder (and clears what killed writes left there). False, with one error
    // logged, while another copy of the game holds it.
    static bool ClaimForWriting();
    // Whether another copy was found holding the folder.
    static bool inUseElsewhere();

    // A file the learner's progress or settings live in could not be written; `what` names it for the log.
    static void ReportLostWrite(Problem problem);
    // Writes lost in this run, and the kind of the last one.
    static int lostWrites();
    static std::optional<Problem> lastProblem();
    // The problem a system error code stands for (ENOSPC a full disk, EROFS or EACCES a read-only folder).
    static Problem ProblemOf(int errorNumber);
    static std::string_view ProblemName(Problem problem);
};

}  // namespace engine
