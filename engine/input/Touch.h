#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Where a finger is in its life during the current frame. Began and Ended each last exactly one frame; a
// touch whose Ended (or Canceled) frame has passed is gone from the list.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

std::string_view TouchPhaseName(TouchPhase phase);

// One finger on the screen, as the current frame sees it. Positions are pixels from the bottom-left corner
// of the window (see Input.h).
struct Touch {
    int fingerId = -1;  // small and stable while the finger is down; reused after it lifts
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // movement since the previous frame; zero in the Began frame
    // 1 for a first tap; 2, 3... when the finger comes down again quickly near where a short tap ended.
    int tapCount = 0;
};

// What a pointer or finger does: how the backends and scripts describe an event.
enum class PointerAction { Down, Move, Up, Cancel };

// "down", "move", "up", "cancel" (as scripts spell them); none for anything else.
std::optional<PointerAction> PointerActionFromName(std::string_view name);

}  // namespace engine
