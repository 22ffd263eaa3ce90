#include "game/camera/FollowCamRig.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/HoverFollowCamTarget.h"
#include "game/sailing/PlayerBoat.h"

using engine::Vector3;

FollowCamRig FollowCamRigForLength(float boatLength) {
    const float l = std::clamp(boatLength, 2.0f, 40.0f);
    FollowCamRig rig;
    // A long boat carries a mast far taller than the day sailor's over a low hull: from the usual spot its
    // masthead would rise behind the top of the HUD. Past 6 m the near view pulls back a little and looks
    // higher up the rig, keeping both the masthead and the hull clear of the display.
    const float tall = std::clamp((l - 6.0f) / 4.0f, 0.0f, 1.0f);
    rig.lookAt = {0, (0.1f + 0.35f * tall) * l, 0.35f * l};
    rig.zoomPoints = {
        {0, (0.75f + 0.15f * tall) * l, -(1.9f + 0.5f * tall) * l},
        {0, 1.3f * l, -3.3f * l},
        {0, 2.5f * l, -5.8f * l},
    };
    return rig;
}

HoverFollowCamTarget& AttachFollowCamTarget(engine::GameObject& boat, const FollowCamRig& rig) {
    engine::GameObject& look = engine::GameObject::Create("CamLookAt", &boat.transform());
    look.transform().SetLocalPosition(rig.lookAt);
    std::vector<engine::Ref<engine::Transform>> points;
    for (size_t i = 0; i < rig.zoomPoints.size(); ++i) {
        engine::GameObject& point =
            engine::GameObject::Create("ZoomPoint" + std::to_string(i), &boat.transform());
        point.transform().SetLocalPosition(rig.zoomPoints[i]);
        points.emplace_back(&point.transform());
    }
    HoverFollowCamTarget& target = boat.AddComponent<HoverFollowCamTarget>();
    target.SetLookAtTarget(&look.transform());
    target.SetZoomPositions(std::move(points));
    return target;
}

bool FollowCamRigger::RigCurrentBoat() {
    PlayerBoat* boat = PlayerBoat::instance();
    if (!boat) return false;
    engine::GameObject& object = boat->gameObject();
    if (object.GetComponent<HoverFollowCamTarget>()) return true;
    const auto* hull = object.GetComponent<engine::BoxCollider>();
    const float length = hull ? hull->size().z : 5.0f;
    AttachFollowCamTarget(object, FollowCamRigForLength(length));
    return true;
}

void FollowCamRigger::Update() {
    RigCurrentBoat();
}
