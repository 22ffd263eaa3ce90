/*
 * Lights the scene, puts a wind source near a given point, and sets the learner's boat down with a
 * camera behind it. The light and wind helpers create their objects and return nothing, while the
 * boat helper hands back pointers to what it made. Boat templates have to be registered before a
 * boat is spawned, because it is instantiated by template name.
 */
#include "game/scenes/SailingLessonScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/WindManager.h"

void LessonDaylight() {
    engine::RenderSettings::Get().ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1};
    light.intensity = 1.0f;
    sun.transform().SetRotation(engine::Quat::Euler(40, 25, 0));
}

void LessonWind(engine::Vector3 around) {
    engine::GameObject& wind = engine::GameObject::Create("WindManager");
    wind.transform().SetPosition(around + engine::Vector3(0, 2, 50));
    for (int i = -3; i <= 3; ++i) {
        engine::GameObject& point =
            engine::GameObject::Create("SpawnPoint" + std::to_string(i + 3), &wind.transform());
        // The seven points lie 11 apart, from x -33 to 33, and the remainder staggers them in
        // depth. For i = 2, 14 % 5 = 4 gives z 8; for i = -2 the remainder keeps the minus sign
        // and gives z -8.
        point.transform().SetLocalPosition(
            {static_cast<float>(i) * 11.0f, 0, static_cast<float>((i * 7) % 5) * 2.0f});
    }
    wind.AddComponent<WindManager>();
}

LessonBoat SpawnLessonBoat(const std::string& templateName, float length, engine::Vector3 position,
                           float heading) {
    LessonBoat out;
    const engine::Quaternion rotation = engine::Quat::Euler(0, heading, 0);
    engine::GameObject& respawn = engine::GameObject::Create("RespawnPoint");
    respawn.transform().SetPositionAndRotation(position, rotation);
    out.respawn = &respawn.transform();
    engine::GameObject* boat = engine::Templates::Instantiate(templateName, position, rotation);
    if (!boat) {
        engine::Log::Error("The lesson has no boat: the template \"" + templateName + "\" is missing");
        // The respawn point is already in the result here, but boat and camera stay null, so
        // callers test both before using them.
        return out;
    }
    boat->name = templateName;
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* control = boat->GetComponent<NavBoatControl>())
        control->SetRespawnTransform(&respawn.transform());
    out.boat = boat;

    const FollowCamRig rig = FollowCamRigForLength(length);
    AttachFollowCamTarget(*boat, rig);
    engine::GameObject& camera = CreateChaseCamera();
    SettleBehind(camera, *boat, rig);
    out.camera = &camera;
    return out;
}
