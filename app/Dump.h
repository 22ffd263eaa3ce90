#pragma once

#include <string>

namespace bowline {

// The world as a learner would see it, as JSON text: the time, the active scene, every object (path, active
// flag, world position, Euler rotation, component class names and each component's observable fields) and
// the log lines since start with their level.
std::string DumpWorld();
// Writes the dump atomically; false (and an error logged) when the file cannot be written.
bool WriteDump(const std::string& path);

}  // namespace bowline
