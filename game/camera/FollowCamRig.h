#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class HoverFollowCamTarget;

// Where the follow camera looks and hovers for a boat, in the boat's own frame: a look-at point and the
// zoom points from nearest to farthest, behind and above the stern.
struct FollowCamRig {
    engine::Vector3 lookAt{0};
    std::vector<engine::Vector3> zoomPoints;
};

// A rig scaled to a boat of that length overall (metres): the nearest point shows the rig and the sails,
// the farthest the water around the boat.
FollowCamRig FollowCamRigForLength(float boatLength);

// Puts a follow-camera target on the boat with a child "CamLookAt" and children "ZoomPoint0"... from the
// rig; the boat becomes the camera's target.
HoverFollowCamTarget& AttachFollowCamTarget(engine::GameObject& boat, const FollowCamRig& rig);

// Keeps the follow camera on the learner's boat in a scene whose boats come without a camera target: any
// learner's boat found without one gets a rig sized to its hull. A boat swapped for another is rigged the
// frame it appears.
class FollowCamRigger : public engine::Behaviour {
public:
    void Update() override;
    // Rigs the current learner's boat now if it has no target yet; true when it has one afterwards.
    bool RigCurrentBoat();
};
