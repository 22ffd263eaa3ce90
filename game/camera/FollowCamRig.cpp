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
    rig.lookAt = {0, 0.1f * l, 0.35f * l};
    rig.zoomPoints = {
        {0, 0.75f * l, -1.9f * l},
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
