#pragma once

#include "engine/core/Scene.h"

// A look at the lesson interface, one panel after another, for screenshots at every screen size and in both
// languages (bowline --headless --scene UiGallery --script ...):
//   0 s   the HUD (mastery meter, question timer, start countdown, version label) and a one-time hint
//   2 s   the first award notice over the filled lesson summary      3.5 s  the second award notice
//   5 s   the lesson summary                                         7 s    the congratulations panel
//   9 s   the awards page
// It earns two awards in its data folder, so run it on a folder of its own (--data-dir). A handheld run on
// a screen wider than 2:1 pretends to be a notched phone: the safe area loses 132 pixels on either side.
void BuildUiGallery(engine::Scene& scene);
