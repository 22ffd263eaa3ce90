#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips everything below it, drawing and pointer hits alike, to its rectangle's bounds on screen (the
// viewport of a scroll view).
class RectMask2D : public Behaviour {};

}  // namespace engine
