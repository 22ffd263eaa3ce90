#pragma once

#include "app/CommandLine.h"

namespace bowline {

// The dedicated race server: the race scene without a window, a learner or a sound, stepped in real time
// (boats sail in real seconds) until it is stopped (SIGINT, SIGTERM) or --seconds have passed.
int RunRaceServer(const Options& options);

// Leaves the race's part for the race scene to read, from the command line's race options.
void CarryRaceOptions(const Options& options);

}  // namespace bowline
