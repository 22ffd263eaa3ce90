/*
 * Builds the race scene in one pass: it reads the chosen setup, loads the course, lays out light,
 * wind and checkpoints, then wires a MultiplayerManager and a RaceNetwork to them. A dedicated
 * server gets the same course, wind and network objects but no harbour, dolphins, camera, HUD or
 * race screens. Boats are not made here directly; the network is handed a makeBoat function that
 * creates one at a given start. The boat templates are registered early because that function
 * instantiates its boat by template name.
 */
#include "game/scenes/Race.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Marks.h"
#include "game/art/PartNames.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/navigation/Checkpoint.h"
#include "game/localization/TextKeys.h"
#include "game/multiplayer/BoatNameTag.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/Player.h"
#include "game/multiplayer/RaceNetwork.h"
#include "game/multiplayer/RaceSetup.h"
#include "game/multiplayer/RemoteBoatMotion.h"
#include "game/sailing/BoatPolars.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/WindManager.h"
#include "game/ui/UiKit.h"
#include "game/ui/hud/SailingHud.h"
#include "game/wildlife/DolphinWater.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Quat = engine::Quat;

namespace {

// A carrier object in the scene wins over the saved preferences. Without one, the race runs on
// RaceSetup's defaults with the stored player name, or "Sailor" if none is stored.
RaceSetup ChosenSetup() {
    if (auto* carrier = engine::FindObjectOfType<RaceSetupCarrier>(true)) return carrier->setup;
    RaceSetup setup;
    setup.name = engine::Preferences::GetString(RacePrefKeys::name, "Sailor");
    return setup;
}

void RaceSunlight() {
    engine::RenderSettings::Get().ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    // Set after ApplyDay, so the harbour waves and the zero sea level stand whatever the day
    // settings did before.
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1};
    light.intensity = 1.0f;
    sun.transform().SetRotation(Quat::Euler(40, 25, 0));
}

void RaceWind() {
    GameObject& wind = GameObject::Create("WindManager");
    wind.transform().SetPosition({0, 2, 0});
    // Seven points, x from -33 to 33 in steps of 11. The z offsets are staggered by the remainder,
    // which keeps the sign of i in C++: i = -3 gives -21 % 5 = -1 and z = -2, while i = 2 gives 14
    // % 5 = 4 and z = 8.
    for (int i = -3; i <= 3; ++i) {
        GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i + 3), &wind.transform());
        point.transform().SetLocalPosition(
            {static_cast<float>(i) * 11.0f, 0, static_cast<float>((i * 7) % 5) * 2.0f});
    }
    // Added once the seven points are its children, so a lookup made while the component is being
    // added finds the full set.
    wind.AddComponent<WindManager>();
}

// Two marks at the ends of each gate and the gate's checkpoint, chained to the one before.
std::vector<engine::Ref<Checkpoint>> CourseMarks(const RaceCourse& course, bool withArt) {
    // The returned chain has one checkpoint per gate in course order, so chain[i] belongs to
    // course.gates[i]. Without art the checkpoints are still made, which gives a dedicated server
    // the same chain as a player.
    GameObject& group = GameObject::Create("Course");
    std::vector<engine::Ref<Checkpoint>> chain;
    const art::ArtMaterials materials = art::ArtMaterials::Make();
    const art::SharedModel gateMark = art::SharedModel::From(art::BuildRaceMark({0.98f, 0.50f, 0.08f, 1}));
    const art::SharedModel finishMark = art::SharedModel::From(art::BuildRaceMark({0.98f, 0.80f, 0.10f, 1}));
    for (std::size_t i = 0; i < course.gates.size(); ++i) {
        const RaceGate& gate = course.gates[i];
        GameObject& object = GameObject::Create(gate.name, &group.transform());
        // Course positions are flat: the second coordinate of a gate's centre becomes world z, and
        // y stays at 0.
        object.transform().SetPositionAndRotation({gate.center.x, 0, gate.center.y},
                                                  Quat::Euler(0, gate.heading, 0));
        auto& checkpoint = object.AddComponent<Checkpoint>();
        // The first gate has no predecessor and keeps the default. The link has to be made before
        // this checkpoint joins the chain, or back() would be the checkpoint itself.
        if (!chain.empty()) checkpoint.previousCheckpoint = chain.back();
        chain.emplace_back(checkpoint);
        if (!withArt) continue;
        // The last gate is the finish and gets the other mark model. With three gates that is i =
        // 2; a course with a single gate has only finish marks.
        const bool finish = i + 1 == course.gates.size();
        for (int side : {-1, 1}) {
            GameObject& mark =
                art::Instantiate(finish ? finishMark : gateMark, side < 0 ? "PortEnd" : "StarboardEnd",
                                 materials, &object.transform());
            // The offset is local to the gate, so the heading turns both marks with it. A gate 20
            // wide has them 10 to either side of its centre.
            mark.transform().SetLocalPosition({side * gate.width * 0.5f, 0, 0});
        }
    }
    return chain;
}

GameObject& RaceCamera() {
    GameObject& camera = CreateChaseCamera();
    // Over the start line until the learner's own boat is there to follow.
    camera.transform().SetPosition({-70, 14, -40});
    camera.transform().LookAt({-40, 0, -75});
    return camera;
}

// Plain pointers into the UI that BuildRaceScreens creates. The struct owns nothing, and each
// pointer is good only while its scene object lives.
struct RaceScreens {
    engine::Transform* safeArea = nullptr;
    GameObject* lobbyPanel = nullptr;
    engine::Text* lobbyText = nullptr;
    engine::Button* readyButton = nullptr;
    engine::Text* statusText = nullptr;
    engine::Text* rankingText = nullptr;
    engine::Transform* tags = nullptr;
};

RaceScreens BuildRaceScreens() {
    RaceScreens s;
    GameObject& canvas = UiKit::Canvas("RaceUI", 20);
    GameObject& tags = UiKit::Node("NameTags", &canvas.transform());
    // Stretched over the whole canvas, outside the safe area, so the name labels inside it can be
    // placed anywhere on screen.
    UiKit::Rect(tags).SetAnchors({0, 0}, {1, 1});
    UiKit::Rect(tags).SetSizeDelta({0, 0});
    s.tags = &tags.transform();
    s.safeArea = &UiKit::SafeArea(canvas);

    // Below the speed gauge on the right, clear of the mainsheet slider.
    GameObject& ranking =
        UiKit::Pinned(UiKit::Panel("RankingPanel", *s.safeArea, {280, 220}, {0, 0}, UiKit::Palette::dim, 18),
                      {1, 0.5f}, {280, 220}, {-164, -10});
    UiKit::Phrase("Title", ranking.transform(), {250, 40}, {0, 82}, TextKeys::raceRankings, 26);
    s.rankingText = &UiKit::Label("RankingText", ranking.transform(), {250, 160}, {0, -22}, "", 22,
                                  engine::TextAnchor::UpperLeft);

    // The countdown and the start signal, under the point-of-sail display.
    s.statusText = &UiKit::Label("Status", *s.safeArea, {640, 80}, {0, 195}, "", 34);

    GameObject& lobby = UiKit::Panel("LobbyPanel", *s.safeArea, {460, 330}, {-150, -30});
    s.lobbyPanel = &lobby;
    UiKit::Phrase("Title", lobby.transform(), {420, 50}, {0, 130}, TextKeys::raceLobby, 32);
    s.lobbyText = &UiKit::Label("Players", lobby.transform(), {420, 190}, {0, 0}, "", 24,
                                engine::TextAnchor::UpperLeft);
    // No listener is attached here, because the network it must talk to is known only to
    // BuildRaceScene.
    s.readyButton =
        &UiKit::Button("ReadyButton", lobby.transform(), {280, 64}, {0, -120}, TextKeys::raceReady);
    return s;
}

engine::RectTransform* NameLabel(engine::Transform& tags) {
    engine::Text& text = UiKit::Label("NameTag", tags, {220, 34}, {0, 0}, "", 22);
    engine::RectTransform& rect = UiKit::Rect(text.gameObject());
    // Anchoring to the bottom-left corner makes the label's position count from there, and the
    // pivot at the middle of its lower edge lets the text stand centred above the point it is
    // given.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0});
    return &rect;
}

// A player's boat: the day sailor held at its start, tinted in the player's colour with the name over it.
// Only the local player's boat is steered here; the others follow the states the network brings.
GameObject* MakeRaceBoat(Vector3 position, float heading, bool local, engine::Transform* tags) {
    // Both current instances are noted before the new boat exists, since creating it can replace
    // them. They are put back below when the boat turns out to be someone else's.
    NavBoatControl* previous = NavBoatControl::instance();
    PlayerBoat* previousHandle = PlayerBoat::instance();
    GameObject* boat =
        engine::Templates::Instantiate(BoatTemplateNames::DaySailor, position, Quat::Euler(0, heading, 0));
    if (!boat) {
        engine::Log::Error("The race has no boat: the template \"" +
                           std::string(BoatTemplateNames::DaySailor) + "\" is missing");
        return nullptr;
    }
    boat->name = "Boat";
    // A kinematic body is not moved by forces, which keeps the boat on its start.
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    auto* control = boat->GetComponent<NavBoatControl>();
    // A separate root object rather than a child of the boat, so the respawn point stays put when
    // the boat sails off.
    GameObject& start = GameObject::Create("NetworkStartPosition");
    start.transform().SetPositionAndRotation(position, Quat::Euler(0, heading, 0));
    if (control) control->SetRespawnTransform(&start.transform());
    Player& player = boat->AddComponent<Player>();
    player.navBoatControl = control;
    for (auto* renderer : boat->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Only renderers on objects named as the hull take the player's colour; sails and fittings
        // keep their own. Renaming that part in the model would leave the boat untinted.
        if (renderer->gameObject().name == art::parts::Hull) player.setPlayerColor.emplace_back(renderer);
    }
    // Everyone else's name floats over their boat; the learner knows their own.
    if (tags && !local) {
        engine::RectTransform* label = NameLabel(*tags);
        player.nameTag = label->GetComponent<engine::Text>();
        boat->AddComponent<BoatNameTag>().label = label;
    }
    if (!local) {
        // Someone else's boat: not steered, not the one the camera and the HUD follow.
        if (control) control->SetEnabled(false);
        if (auto* handle = boat->GetComponent<PlayerBoat>()) handle->SetEnabled(false);
        boat->AddComponent<RemoteBoatMotion>();
        if (previous) previous->SetAsInstance();
        // The handle is switched off and on so that its enabling step runs again after the new
        // boat's, giving the local boat back its place. With no earlier boat both pointers are
        // null and there is nothing to restore.
        if (previousHandle) {
            previousHandle->SetEnabled(false);
            previousHandle->SetEnabled(true);
        }
    }
    return boat;
}

}  // namespace

namespace {

// On screen only (a dedicated server has no pod): a loop clear of every gate and start, so the dolphins are
// never in a boat's way. They have no colliders and cross no checkpoint.
void RaceDolphins(const RaceCourse& course, const FreeSailLayout& harbour) {
    // Each gate and start adds a circle to avoid and also stretches a box around the course. For a
    // gate 20 wide at (0, 0) and a start at (30, -40), the circles both have radius 10 and the
    // box, after the margin, runs from -80 to 110 in x and from -120 to 80 in z.
    std::vector<DolphinKeepClear> keepClear;
    DolphinWaterOptions water;
    bool first = true;
    auto extend = [&](engine::Vector2 p, float radius) {
        const Vector3 at(p.x, 0, p.y);
        keepClear.push_back({at, radius});
        // The first point sets both corners; otherwise the default corners would be mixed into the
        // area.
        water.areaMin = first ? at : glm::min(water.areaMin, at);
        water.areaMax = first ? at : glm::max(water.areaMax, at);
        first = false;
    };
    for (const RaceGate& gate : course.gates) extend(gate.center, gate.width * 0.5f);
    for (const RaceStart& start : course.starts) extend(start.position, 10.0f);
    // Still true only when the course has neither gates nor starts, and then there is no area to
    // place a pod in.
    if (first) return;
    water.areaMin -= Vector3(80, 0, 80);
    water.areaMax += Vector3(80, 0, 80);
    AddDolphinPodClearOf(harbour, std::move(keepClear), water);
}

}  // namespace

void BuildRaceScene(engine::Scene& /*scene*/) {
    const RaceSetup setup = ChosenSetup();
    const bool dedicated = setup.role == RaceSetup::Role::Dedicated;
    if (!dedicated) {
        // Called for their effect alone, as the results are dropped.
        GameManager::instance();
        SoundtrackManager::instance();
    }
    RegisterBoatTemplates();
    RaceCourseResult course = LoadRaceCourse(setup.course);
    // Problems are logged and building goes on with whatever course the loader returned.
    for (const std::string& problem : course.problems) engine::Log::Error("Race course: " + problem);
    RaceSunlight();
    if (!dedicated) {
        const FreeSailLayout harbour = LoadFreeSailLayout();
        BuildFreeSailHarbour(harbour);
        RaceDolphins(course.course, harbour);
    }
    RaceWind();
    std::vector<engine::Ref<Checkpoint>> chain = CourseMarks(course.course, !dedicated);

    GameObject& managerObject = GameObject::Create("MultiplayerManager");
    MultiplayerManager& manager = managerObject.AddComponent<MultiplayerManager>();
    engine::Ref<MultiplayerManager> managerRef(manager);

    GameObject& networkObject = GameObject::Create("RaceNetwork");
    RaceNetwork& network = networkObject.AddComponent<RaceNetwork>();
    // These fields are filled after AddComponent has returned, so code that runs while the
    // component is being added cannot rely on them.
    network.setup = setup;
    network.course = course.course;
    network.manager = managerRef;
    network.checkpoints = chain;
    // The speed limit comes from the boat's own polars: the highest y among the points, taken as
    // knots and converted to game speed. Values of 4, 6.5 and 5.2 would give 6.5 knots. Faster
    // polars therefore raise the limit without a change here.
    float topKnots = 0;
    for (const Vector2& p : DaySailorPolars().PolarValues()) topKnots = std::max(topKnots, p.y);
    network.limits.maxSpeed = KnotsToGameSpeed(topKnots);

    // Stays null on a dedicated server, which is how MakeRaceBoat knows to leave out the name
    // labels.
    engine::Transform* tags = nullptr;
    if (!dedicated) {
        RaceCamera();
        SailingHud hud = BuildSailingHud();
        (void)hud;
        RaceScreens screens = BuildRaceScreens();
        tags = screens.tags;
        manager.rankingText = screens.rankingText;
        network.lobbyText = screens.lobbyText;
        network.statusText = screens.statusText;
        network.lobbyPanel = screens.lobbyPanel;
        engine::Ref<RaceNetwork> networkRef(network);
        // Each press flips the ready state, so a second press takes it back. The listener holds a
        // Ref and tests it, so a press after the network object is gone does nothing.
        screens.readyButton->onClick.AddListener([networkRef] {
            if (networkRef) networkRef->SetReady(!networkRef->ready());
        });
    }
    // Captured by value because the function is called after this one has returned. The pointer
    // leads into the race UI, so that canvas has to outlive the making of boats.
    network.makeBoat = [tags](Vector3 position, float heading, bool local) {
        return MakeRaceBoat(position, heading, local, tags);
    };
}
