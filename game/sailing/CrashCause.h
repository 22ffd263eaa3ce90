#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// What the learner's boat ran into, for the few words the display shows while it goes down.
enum class CrashCause { None, Aground, Boat, Object };

std::string_view ToString(CrashCause cause);
// The phrase key that names the cause to the learner (empty for None).
std::string_view CrashCausePhraseKey(CrashCause cause);
// Sorts what was hit by the scene's own grouping: another boat (anything carrying a boat's behaviour, or
// under "MooredBoats"), the shore (islands, the town and its quay), or anything else (marks, pontoons).
CrashCause CrashCauseOf(const engine::GameObject& hit);
