#pragma once

#include "engine/core/Scene.h"

// The networked race: the course in the bay of the free-sailing harbour, a boat for every player tinted in
// their colour with their name above it, the lobby, the start signal and the ranking. How this process
// takes part (host, join, dedicated server) comes from a RaceSetupCarrier left by the race card or the
// command line; without one it hosts.
void BuildRaceScene(engine::Scene& scene);
