#pragma once

// The harbour's fixed furniture: pontoons and piers that tile, piles, cleats, quays and the buildings along
// the shore. Segments run along Z centred on their origin, so placing copies `length` apart makes one long
// walkway; their origin is on the waterline.

#include <cstdint>

#include "game/art/ModelParts.h"
#include "game/art/PartNames.h"

namespace art {

// A floating pontoon: planked deck 0.45 m above the water on grey floats, timber edges and cleats.
MeshData BuildPontoonSegment(float length = 6.0f, float width = 2.4f, int cleatsPerSide = 2);
// A fixed pier on piles, its deck `deckHeight` above the water.
MeshData BuildPierSegment(float length = 6.0f, float width = 3.0f, float deckHeight = 1.4f);
// A timber pile from the harbour floor to `height` above the water, weed-dark at the waterline.
MeshData BuildPile(float height = 1.8f, float radius = 0.16f);
// A mooring cleat on y = 0, horns along Z.
MeshData BuildCleat();
// A squat stone bollard for the quay.
MeshData BuildBollard();
// A stretch of stone quay wall running along X (tile it `length` apart in X), `height` above the water,
// its face at z = +depth/2 looking out over the water.
MeshData BuildQuaySegment(float length = 8.0f, float depth = 4.0f, float height = 1.6f);

struct HouseStyle {
    float width = 5.0f;  // along X, the front faces +Z
    float depth = 4.0f;
    int storeys = 2;
    Color walls;
    Color roof;
    bool chimney = true;
};
// A house on y = 0 (the ground it stands on), its front with door and windows facing +Z.
MeshData BuildHouse(const HouseStyle& style);
// A house with colours and size drawn from `seed`, so a row of them looks lived in.
MeshData BuildHouse(uint32_t seed);

// The lighthouse on y = 0: white tower with red bands, gallery, and its "lantern" part (emissive).
ModelParts BuildLighthouse();
// The harbour office: two storeys, flat roof, a blue sign, a flag pole and a life ring by the door; its
// "lantern" is the lamp over the door (emissive).
ModelParts BuildHarbourOffice();

}  // namespace art
