#pragma once

#include "engine/core/Scene.h"

// The apparent wind lesson "ApparentlWind": a day sailor out in the harbour's bay inside the ring of ten
// point-of-sail zones, the wind triangle drawn from its mast (boat speed blue, true wind gold, apparent
// wind pink, each with its arrows), the camera above and behind, all travelling with the boat; the
// read-out panel, the point-of-sail name, the light/strong wind switch and the done button; the
// instruction slides over it all when the scene opens.
//
// Paths for scripts and tests:
//   ApparentWindBoat/Zones/<zone>  the ten zones ("Irons", "PTCloseHaul" ... "STCloseHaul")
//   ApparentWindBoat/{BoatGeo, BoatGeo/MastPoint, BoatVelocityPoint, TrueWindPoint, Circle1, Main Camera,
//                     LowWindCameraPos, HighWindCameraPos}
//   Canvas/Instructions/Deck/{SkipButton, Slides/Slide3/Card/DoneButton}, Canvas/Instructions/Arrows
//   Canvas/SafeArea/GameplayUI/{PointOfSail, Readouts/{TrueWind, BoatSpeed, ApparentWind}/Value,
//                               LightWindButton, StrongWindButton, DoneButton}
//   ApparentWindModuleManager
void BuildApparentWindScene(engine::Scene& scene);
