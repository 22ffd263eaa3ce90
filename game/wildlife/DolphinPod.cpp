/*
 * Builds the whole pod in code, in an order where each step uses the one before: the anchor and
 * waypoints, then the flock that gathers round the anchor, then the swimmers, and last the state
 * machine that moves the anchor. The states never steer a dolphin directly; they move the anchor
 * and set the flock, and the swimmers follow. All the random choices made here come from the
 * flock's own generator, seeded from the options.
 */
#include "game/wildlife/DolphinPod.h"

#include <string>

#include "engine/anim/Flock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/art/Creatures.h"
#include "game/art/HarbourShowcase.h"
#include "game/wildlife/DolphinFollowState.h"
#include "game/wildlife/DolphinRoamState.h"
#include "game/wildlife/DolphinState.h"
#include "game/wildlife/DolphinStateMachine.h"
#include "game/wildlife/DolphinSwim.h"
#include "game/wildlife/NoDolphinZone.h"

using engine::GameObject;
using engine::Vector3;

DolphinStateMachine* AddDolphinPod(const DolphinPodOptions& options) {
    // Checked before any object is created, so a refused pod leaves nothing behind in the scene;
    // the code below also relies on there being a first waypoint.
    if (options.waypoints.empty()) {
        engine::Log::Error("A dolphin pod needs at least one waypoint to roam; none was given, so no pod");
        return nullptr;
    }
    GameObject& pod = GameObject::Create("DolphinPod");
    GameObject& anchor = GameObject::Create("Anchor", &pod.transform());
    // The anchor starts on the first waypoint, where the swimmers are scattered too, so the pod
    // begins gathered.
    anchor.transform().SetPosition(options.waypoints.front());

    GameObject& loop = GameObject::Create("Waypoints", &pod.transform());
    std::vector<engine::Ref<engine::Transform>> waypoints;
    for (size_t i = 0; i < options.waypoints.size(); ++i) {
        GameObject& point = GameObject::Create("Waypoint" + std::to_string(i), &loop.transform());
        point.transform().SetPosition(options.waypoints[i]);
        // Kept in the order given, since this list becomes the roaming loop.
        waypoints.emplace_back(point.transform());
    }

    auto& school = pod.AddComponent<engine::Flock>();
    school.anchor = &anchor.transform();
    school.waypointDepth = 0.15f;
    // A swimmer never rises above the fin's depth; the model's own arcs take it out of the water.
    auto& zone = pod.AddComponent<NoDolphinZone>();
    zone.school = &school;
    zone.maxY = options.seaLevel;

    const art::ArtMaterials materials = art::ArtMaterials::Make();
    const art::SharedModel model = art::SharedModel::From(art::BuildDolphin());
    // Seeded before the first draw. Each dolphin then draws its scatter, heading and swim seed in
    // turn, so adding or moving a draw changes every later dolphin for the same seed.
    school.random.Seed(options.seed);
    engine::Random& random = school.random;
    // A negative number counts as 0: the pod then has its anchor and states but no swimmers.
    const int count = std::max(options.dolphins, 0);
    for (int i = 0; i < count; ++i) {
        GameObject& swimmer = GameObject::Create("Dolphin" + std::to_string(i), &pod.transform());
        // A point within 4 units of the first waypoint. Its second coordinate goes to Z below, so
        // the scatter is level and each dolphin starts at the waypoint's depth.
        const engine::Vector2 scatter = random.InsideUnitCircle() * 4.0f;
        swimmer.transform().SetPositionAndRotation(
            options.waypoints.front() + Vector3(scatter.x, 0, scatter.y),
            engine::Quat::Euler(0, random.Range(0.0f, 360.0f), 0));
        GameObject& body = art::Instantiate(model, "Model", materials, &swimmer.transform());
        auto& swim = swimmer.AddComponent<DolphinSwim>();
        // The swimmer's own transform is handed to the flock, while `DolphinSwim` gets the model
        // beneath it, so the two move separate objects.
        swim.model = &body.transform();
        swim.tail = body.transform().Find("body/tail");
        swim.seaLevel = options.seaLevel;
        // The added 1 keeps the seed from ever being 0.
        swim.seed = static_cast<uint32_t>(random.Range(0, 1 << 30)) + 1;
        school.AddSwimmer(swimmer.transform());
    }

    auto& machine = anchor.AddComponent<DolphinStateMachine>();
    // The states reach the flock through the machine, so the school has to be in place before any
    // of them is entered.
    machine._school = &school;
    auto& roam = machine.GetState<DolphinRoamState>();
    roam.waypoints = std::move(waypoints);
    roam.roamSpeed = options.roamSpeed;
    roam.roamDurationMin = options.roamDurationMin;
    roam.roamDurationMax = options.roamDurationMax;
    auto& follow = machine.GetState<DolphinFollowState>();
    // Given here so that the follow state need not search its parents on entering.
    follow.stateMachine = &machine;
    follow.followDurationMin = options.followDurationMin;
    follow.followDurationMax = options.followDurationMax;
    follow.offset = options.followOffset;
    follow.offsetSpeedScalar = options.followOffsetPerSpeed;
    machine.GetState<DolphinArriveState>();
    machine.GetState<DolphinDiveState>();
    // The pod opens by roaming, even if a boat is already near.
    machine.startingState = &roam;
    return &machine;
}
