#pragma once

// The learner's twin-engine powerboat as a stored template: a root object tagged "Player" named "Powerboat"
// with its body, collider, buoyancy, PlayerBoat, PowerboatController and crash sound; the model below
// "Model"; the two engines "LeftEngine" and "RightEngine" (BoatEngine, engine sound and exhaust) at the
// outboards; the stern wake "Wake" and the two bow waves "LeftBowWake" and "RightBowWake".

namespace PowerboatTemplateNames {
inline constexpr const char* Powerboat = "Powerboat";
}

// Registers the template with the running engine unless it is there already.
void RegisterPowerboatTemplate();
