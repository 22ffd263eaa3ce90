#pragma once

#include "engine/core/Scene.h"

// The main menu. Object names (paths from the root "Canvas") are stable for scripts and tests:
//
//   StartPanel                                   the title screen of the first visit; a tap anywhere starts
//   TopBar/{Title, OptionsButton, AwardsButton}
//   Lessons                                      the lesson deck (SwipeMenu): Caption, Slides/<scene>Slide
//                                                with Card/StartButton, Slides/AwardsSlide, PageDots,
//                                                Arrows/{PrevButton, NextButton}
//   Boats                                        free sailing's boat chooser: Carousel/Row/<template>Card,
//                                                SetSailButton, BackButton
//   Awards/AwardsMenu                            every award with its stars (AwardsMenuLayout.h), BackButton
//
// The game manager's overlay (pause button, options) sits above it all.
void BuildMainMenuScene(engine::Scene& scene);
