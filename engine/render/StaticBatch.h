#pragma once

// Things that never move against each other, merged into one mesh per material: a harbour's quays,
// houses and piles, or a buoy's parts, then cost one draw each instead of one per part. The parts keep their
// objects (paths, colliders and behaviours find them as before); only their renderers are switched off.
//
//     engine::StaticBatch::Combine({&quay, &houses, &piles}, harbour, "TownBatch");

#include <string>
#include <vector>

namespace engine {

class GameObject;

namespace StaticBatch {

// Every enabled MeshRenderer in the hierarchies of `sources` that sets no blend weights is merged, by shared
// material, into a mesh in the frame of `into`, on a new child object of `into` named `name`; the merged
// renderers are disabled (a sail merged so keeps its base shape: leave out what is still to be trimmed). A
// material with only one such renderer is left as it was. The batch holds the parts where they are now: move
// `into` and they go with it, move a part alone and it does not. With `withChildren` false only the sources'
// own renderers are merged (a hull with its mast, not the boom that swings from it). Returns the batch
// objects.
std::vector<GameObject*> Combine(const std::vector<GameObject*>& sources, GameObject& into,
                                 const std::string& name, bool withChildren = true);

}  // namespace StaticBatch

}  // namespace engine
