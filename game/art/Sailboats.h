#pragma once

// The three sailboats a learner can sail. Each comes as parts the rig animation moves:
//
//   hull       the boat; everything else hangs from it, so heeling the hull heels the whole boat
//   mast       on its step; carries the standing rigging (forestay, shrouds, spreaders)
//   boom       pivot at the gooseneck, the spar running aft along -Z: yaw it to sheet the sail out
//              (a negative yaw swings the boom out to starboard)
//   mainsail   hangs from the boom with its tack at the gooseneck, so it swings with it; blend shapes in
//              SailMesh.h ("sailtrim")
//   jib        pivot at its tack on the bow; yaw it like the boom; the same blend shapes ("jibTrim")
//   rudder(s)  pivot on the rudder post; yaw them to steer. A tiller is part of its rudder
//   wheel      (the cruising yacht) pivot at the hub; spin it about its own Z axis
//
// The catamaran hangs its hull from two pivots so that either hull can lift (see BuildCatamaran).

#include <string>
#include <vector>

#include "game/art/ModelParts.h"
#include "game/art/PartNames.h"

namespace art {

struct SailboatModel {
    ModelParts model;
    std::vector<std::string> rudders;  // the parts that turn with the helm
    std::string wheel;                 // empty on a tiller boat
    float length = 0;                  // overall, metres
    float beam = 0;
    float mastHeight = 0;  // masthead above the waterline
    float draft = 0;       // deepest point below the waterline (board or keel down)
};

// A 4.5 m dinghy: open cockpit with benches, centreboard, tiller; navy stripe.
SailboatModel BuildDaySailor();

// A 5.5 m beach catamaran: two hulls, beams and a trampoline, twin rudders with tillers; red stripe.
// The hull hangs from "starboardHullPivot" (on the starboard hull's centreline), which hangs from
// "portHullPivot" (on the port hull's centreline): a positive roll of portHullPivot lifts the starboard
// hull, a negative roll of starboardHullPivot lifts the port hull.
SailboatModel BuildCatamaran();

// A 10 m cruising monohull: cabin with windows, teak deck and cockpit, fin keel, spade rudder, wheel.
SailboatModel BuildCruisingYacht();

}  // namespace art
