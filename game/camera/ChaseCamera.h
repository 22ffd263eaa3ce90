#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
struct FollowCamRig;

// The lens of the learner's chase camera. The view is narrower than a new camera's, so the boat reads large
// on a phone; it still widens as the boat picks up speed, which is what makes a reach feel fast.
struct ChaseLens {
    float farClipPlane = 2500.0f;
    float minFocalLength = 70;
};

// "Main Camera": the follow camera the sailing scenes chase the learner's boat with, rigging whichever
// boat the learner sails.
engine::GameObject& CreateChaseCamera(ChaseLens lens = {});

// Puts the camera where it would settle behind the boat, so a scene opens on the boat rather than swooping
// in. `fallback` is the boat-frame point used when the rig has no zoom points.
void SettleBehind(engine::GameObject& camera, const engine::GameObject& boat, const FollowCamRig& rig,
                  engine::Vector3 fallback = {0, 5, -10});
