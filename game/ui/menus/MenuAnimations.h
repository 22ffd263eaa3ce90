#pragma once

// The animation state machines of the menus and instruction decks. Their state and trigger names are the
// contract the decks rely on:
//
//   slides    states "mmsc_idle", "mmsc_right_in", "mmsc_left_in", "mmsc_left_out", "mmsc_right_out";
//             triggers "enter_right", "enter_left", "exit_left", "exit_right". A slide enters from the right
//             when the learner pages forward and leaves to the left, and the other way round going back.
//   menu      states "offScreen" and "onScreen"; the trigger "menuTrigger" moves between them. Reaching the
//             screen raises the event "ToggleSwipeOn", leaving it "ToggleSwipeOff".
//   arrows    the state "jumping_button_idle": the arrow icon bobs toward where it leads.

#include <memory>

#include "engine/anim/Animator.h"

namespace MenuAnimations {

// How far a slide travels to get off screen, in canvas units: beyond the edge of the widest phone.
inline constexpr float slideTravel = 1800;
inline constexpr float slideSeconds = 0.35f;
inline constexpr float menuTravel = 900;
inline constexpr float menuSeconds = 0.5f;

std::shared_ptr<const engine::AnimatorController> Slide();
std::shared_ptr<const engine::AnimatorController> Menu();
// `direction` is -1 for the previous arrow, +1 for the next one; the bob moves the child "Icon".
std::shared_ptr<const engine::AnimatorController> JumpingArrow(int direction);

}  // namespace MenuAnimations
