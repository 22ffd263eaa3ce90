#pragma once

#include <string>

class GhostRun;

// The learner's run on a course, recorded and (with a server set) uploaded, with up to two translucent
// boats racing it: "Ghost", the course's fastest run for the learner's boat from the server, and
// "OwnGhost", the learner's own best run kept on this device. Used by free sailing and the courses.
GhostRun& BuildGhostRace(const std::string& courseName);
