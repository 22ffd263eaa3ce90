#pragma once

#include "app/CommandLine.h"

namespace bowline {

class ScriptPilot;

// Runs the game as the options ask: in a window, or headless at a fixed 1/60 s frame with the script's input,
// dumps and screenshots. Returns the process exit code; bad arguments and bad script lines end the run with a
// message naming them and a non-zero code.
// A `pilot` (tests and tools; not on the command line) steers as well, each frame after the script.
int Run(const Options& options, ScriptPilot* pilot = nullptr);

}  // namespace bowline
