/*
 * Turns a level ID into a ready navigation course through one shared routine, BuildCourse. It
 * loads the layout, lights the harbour, lays the course on it, and adds the boat, camera and HUD
 * before it wires the course manager to them. Index order ties the boats together: the stored
 * choice, the selectors and the changer's templates all count along the same list. From then on
 * listeners drive the run: the start button begins it, the completed gate group wins it, and the
 * completed course saves the certificate and finishes the ghost run.
 */
#include "game/scenes/NavCourse.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Button.h"
#include "game/art/PartNames.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/navigation/CourseDressing.h"
#include "game/lessons/navigation/CourseLayout.h"
#include "game/lessons/navigation/CourseScreens.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/lessons/navigation/NextGateBeacon.h"
#include "game/lessons/navigation/WayPointGroup.h"
#include "game/localization/LKeys.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/BoatPolars.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/DirectionHint.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/sailing/ProductSelector.h"
#include "game/sailing/WindManager.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/GhostRace.h"
#include "game/services/GhostRun.h"
#include "game/ui/ModuleSummary.h"
#include "game/ui/certificate/CertificateCamera.h"
#include "game/ui/certificate/ShareButton.h"
#include "game/ui/hud/Countdown.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/StopWatch.h"
#include "game/wildlife/DolphinWater.h"

namespace nav_course_scene {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace Quat = engine::Quat;

// The order matters, because the saved boat preference and the boat changer both refer to a boat
// by its index here. Moving an entry would change which boat an existing preference selects.
std::vector<BoatChoice> BoatChoices() {
    const DaySailorPolars daySailor;
    const CatamaranPolars catamaran;
    const CruisingMonohullPolars cruiser;
    auto top = [](const BoatPolars& polars) {
        // The boat's top figure is the largest y in its polar table. Starting from 0 means an
        // empty table gives 0.
        float best = 0;
        for (const auto& p : polars.PolarValues()) best = std::max(best, p.y);
        return best;
    };
    return {
        {BoatTemplateNames::DaySailor, TextKeys::boatDaySailor, top(daySailor)},
        {BoatTemplateNames::Catamaran, TextKeys::boatCatamaran, top(catamaran)},
        {BoatTemplateNames::CruisingMonohull, TextKeys::boatCruisingMonohull, top(cruiser)},
    };
}

// Feeds the follow camera's rig, so a longer boat can be framed differently. Any other name gets
// the day sailor's 4.5.
float BoatLength(const std::string& templateName) {
    if (templateName == BoatTemplateNames::CruisingMonohull) return 10.0f;
    if (templateName == BoatTemplateNames::Catamaran) return 5.5f;
    return 4.5f;
}

// Daylight, or a moonlit evening in which only the lanterns light the water.
void Light(bool night) {
    // The render settings and the sea are shared objects, not part of the scene's own hierarchy,
    // so each build sets them again instead of relying on what the previous scene left.
    auto& render = engine::RenderSettings::Get();
    if (night)
        render.ApplyNight();
    else
        render.ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;
    GameObject& sun = GameObject::Create(night ? "Moon" : "Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = night ? engine::Color(0.45f, 0.52f, 0.7f, 1) : engine::Color(1.0f, 0.96f, 0.88f, 1);
    light.intensity = night ? 0.35f : 1.0f;
    sun.transform().SetRotation(Quat::Euler(40, 25, 0));
}

// The harbour's own lanterns (the lighthouse, the harbour office, the channel marks) lit for the night.
void LightHarbourLanterns(GameObject& harbour) {
    // Lanterns are gathered first and changed afterwards, so no LanternLight is added to the
    // hierarchy while it is being walked. The list of open nodes replaces recursion.
    std::vector<engine::MeshRenderer*> lanterns;
    std::vector<engine::Transform*> open{&harbour.transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        if (t->gameObject().name != art::parts::Lantern) continue;
        if (auto* renderer = t->gameObject().GetComponent<engine::MeshRenderer>())
            lanterns.push_back(renderer);
    }
    for (engine::MeshRenderer* renderer : lanterns) {
        engine::Material& look = renderer->material();
        const engine::Color c = look.emission;
        // Scales the emission until its strongest channel is 0.9, keeping the hue: (0.3, 0.2, 0.1)
        // becomes (0.9, 0.6, 0.3). The floor of 0.05 prevents a division by zero, and a black
        // emission stays black.
        const float brightest = std::max({c.r, c.g, c.b, 0.05f});
        look.emission =
            engine::Color(c.r / brightest * 0.9f, c.g / brightest * 0.9f, c.b / brightest * 0.9f, 1);
        // A child of the lantern, so the light sits at the lantern and moves with it.
        GameObject& glow = GameObject::Create("LanternLight", &renderer->transform());
        auto& lamp = glow.AddComponent<engine::Light>();
        lamp.type = engine::LightType::Point;
        lamp.range = 12.0f;
        lamp.color = look.emission;
    }
}

// Hangs seven spawn points in a staggered row 50 along z from the start and 2 above it.
void Wind(Vector3 start) {
    GameObject& wind = GameObject::Create("WindManager");
    wind.transform().SetPosition(start + Vector3(0, 2, 50));
    // x runs from -33 to 33 in steps of 11. The remainder keeps the sign of i, so z falls on both
    // sides of the row: i = 2 gives 14 % 5 = 4 and z = 8, while i = -2 gives z = -8.
    for (int i = -3; i <= 3; ++i) {
        GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i + 3), &wind.transform());
        point.transform().SetLocalPosition(
            {static_cast<float>(i) * 11.0f, 0, static_cast<float>((i * 7) % 5) * 2.0f});
    }
    // Added last, when all the points are already beneath it.
    wind.AddComponent<WindManager>();
}

// The boat must already stand at its start, because the camera is settled behind it here. The rig
// has to be the one given to the boat's camera target, or the two would frame it differently.
void FollowCamera(GameObject& boat, const FollowCamRig& rig) {
    GameObject& camera = CreateChaseCamera();
    SettleBehind(camera, boat, rig);
}

// The match is exact and case-sensitive; an empty or unknown name becomes the Marina course.
NavManager::NavCourse CourseOf(const std::string& name) {
    if (name == "Figure8") return NavManager::NavCourse::Figure8;
    if (name == "BVI") return NavManager::NavCourse::BVI;
    if (name == "TackingMaster") return NavManager::NavCourse::TackingMaster;
    return NavManager::NavCourse::Marina;
}

// Localization keys, not the words shown. The views own nothing, so they may only point at text
// that outlives them, such as the key constants.
struct CourseTexts {
    std::string_view title;
    std::string_view task;
};

// A pod roams the widest open water inside the course, well clear of its gates, stars and start and of the
// harbour, so it never sits in a gate the learner steers for. It has no colliders and draws its own random
// numbers, so the course's triggers, its wind and its recorded runs are as without it.
void DolphinsClearOf(const CourseLayout& layout, const FreeSailLayout& harbour) {
    // Collects circles to keep out of and a box to roam in, then leaves the choice of place to
    // AddDolphinPodClearOf.
    std::vector<DolphinKeepClear> keepClear;
    keepClear.push_back({layout.start, 10.0f});
    DolphinWaterOptions water;
    // The box starts as a single point at the start and grows to take in each gate, so a layout
    // without gates still gives a usable box.
    water.areaMin = water.areaMax = layout.start;
    for (const CourseLayout::Gate& gate : layout.gates) {
        // Half the width reaches from the middle of the gate to its ends: a gate 12 wide keeps a
        // circle of 6 clear.
        keepClear.push_back({gate.position, gate.width * 0.5f});
        water.areaMin = glm::min(water.areaMin, gate.position);
        water.areaMax = glm::max(water.areaMax, gate.position);
    }
    for (const Vector3& star : layout.stars) keepClear.push_back({star, 3.0f});
    // A course in a line (the tacking master's beat) still has water either side of it.
    water.areaMin -= Vector3(80, 0, 80);
    // With the start at the origin and one gate at (100, 0, 40), the box runs from -80 to 180 in x
    // and from -80 to 120 in z.
    water.areaMax += Vector3(80, 0, 80);
    AddDolphinPodClearOf(harbour, std::move(keepClear), water);
}

// The kind of course decides first, and only Marina goes on to the night test. A Figure8 course
// flagged as night therefore keeps its own title and task.
CourseTexts TextsOf(NavManager::NavCourse course, const std::string& levelID, bool night) {
    switch (course) {
        case NavManager::NavCourse::Figure8:
            return {LKeys::IslandTour, TextKeys::navInstructions};
        case NavManager::NavCourse::BVI:
            return {LKeys::BVITour, TextKeys::navInstructions};
        case NavManager::NavCourse::TackingMaster:
            return {LKeys::TackingMasterCourse, LKeys::tkm001};
        case NavManager::NavCourse::Marina:
            break;
    }
    // nav002 gets the night wording by its ID even if its layout is not flagged, whereas the
    // darkness and the lanterns follow the flag alone.
    if (night || levelID == "nav002") return {LKeys::NightCourse, TextKeys::navNightInstructions};
    return {LKeys::HarborTour, TextKeys::navInstructions};
}

void BuildCourse(const std::string& levelID) {
    GameManager::instance();
    SoundtrackManager::instance();
    // Has to come before the boat is instantiated, which looks its template up by name.
    RegisterBoatTemplates();
    const CourseLayout layout = LoadCourseLayout(levelID);
    Light(layout.night);
    const FreeSailLayout harbourLayout = LoadFreeSailLayout();
    const FreeSailHarbour harbour = BuildFreeSailHarbour(harbourLayout);
    if (layout.night && harbour.root) LightHarbourLanterns(*harbour.root);
    const CourseDressing course = BuildCourseDressing(layout);
    DolphinsClearOf(layout, harbourLayout);
    Wind(layout.start);

    const std::vector<BoatChoice> boats = BoatChoices();
    const int stored = engine::Preferences::GetInt(PrefKeys::currentBoat, 0);
    // A stored index outside the list falls back to the first boat: with three boats, 3 or -1
    // becomes 0. The preference itself is left as it was.
    const int chosen = stored >= 0 && stored < static_cast<int>(boats.size()) ? stored : 0;
    const std::string& boatTemplate = boats[static_cast<size_t>(chosen)].templateName;
    GameObject* boat =
        engine::Templates::Instantiate(boatTemplate, layout.start, Quat::Euler(0, layout.startHeading, 0));
    // Without a boat the build stops here, after the harbour and the dressing but before the HUD,
    // the screens and the manager.
    if (!boat) {
        engine::Log::Error("The course has no boat: the template \"" + boatTemplate + "\" is missing");
        return;
    }
    // The boat selectors compare this name with their template's to tell whether that boat is
    // already on the water.
    boat->name = boatTemplate;
    // Kinematic, so forces such as wind or waves do not push the boat away from its start.
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* control = boat->GetComponent<NavBoatControl>()) control->SetRespawnTransform(course.start);
    const FollowCamRig rig = FollowCamRigForLength(BoatLength(boatTemplate));
    AttachFollowCamTarget(*boat, rig);
    FollowCamera(*boat, rig);

    SailingHud hud = BuildSailingHud();
    const NavManager::NavCourse kind = CourseOf(layout.course);
    const CourseTexts texts = TextsOf(kind, layout.levelID, layout.night);
    CourseScreens screens = BuildCourseScreens(hud, boats, layout.levelID, texts.title, texts.task);
    // One marker serves two users: the beacon holds it as its direction hint target and the HUD's
    // hint points at it, so neither needs to know the other.
    GameObject& hintTarget = GameObject::Create("NextGateTarget", &course.root->transform());
    course.beacon->directionHintTarget = &hintTarget.transform();
    // Either the hint object or its component may be missing; then the course runs without the
    // arrow.
    if (auto* hint = hud.directionHint ? hud.directionHint->GetComponent<DirectionHint>() : nullptr) {
        hint->target = &hintTarget.transform();
    }
    if (hud.stopWatch) hud.stopWatch->SetEnabled(false);  // the course keeps its own clock
    screens.countdown->gameObject().SetActive(false);

    // Made inactive and filled before it wakes, so that it finds its stars when it does.
    GameObject& managerObject = GameObject::Create("NavManager");
    managerObject.SetActive(false);
    NavManager& manager = managerObject.AddComponent<NavManager>();
    manager.levelID = layout.levelID;
    // A layout without a name goes by its ID. The ghost race below uses the same rule, so both
    // carry one name.
    manager.levelName = layout.levelName.empty() ? layout.levelID : layout.levelName;
    manager.currentCourse = kind;
    manager.wayPoints = course.gates;
    manager.collectableStarsParent = course.stars;
    manager.starAwardIndex = layout.awards.star;
    manager.easyTimeAwardIndex = layout.awards.easyTime;
    manager.easyAwardTime = layout.awards.easyTimeLimit;
    manager.hardTimeAwardIndex = layout.awards.hardTime;
    manager.hardAwardTime = layout.awards.hardTimeLimit;
    manager.easyTackAwardIndex = layout.awards.easyTack;
    manager.easyTackAwardLimit = layout.awards.easyTackLimit;
    manager.hardTackAwardIndex = layout.awards.hardTack;
    manager.hardTackAwardLimit = layout.awards.hardTackLimit;
    manager.countdown = screens.countdown;
    manager.countdonwTime = layout.countdown;
    manager.winDelay = layout.winDelay;
    manager.timerText = screens.clockText;
    manager.timerTextParent = screens.clock;
    manager.gameplayUI = screens.instructions.gameplayUI;
    manager.startPoint = course.start;
    managerObject.SetActive(true);
    // The listeners below hold this reference and test it before use, so an event that comes after
    // the manager has gone does nothing.
    engine::Ref<NavManager> managerRef(manager);
    course.gates->OnGroupCompleted.AddListener([managerRef](WayPointGroup&) {
        if (managerRef) managerRef->WinGame();
    });
    // A finished course renders and saves its certificate at once, on every device.
    // Where the device can share, the summary offers the certificate to the networks.
    if (ModuleSummary* summary = ModuleSummary::instance()) AddShareButtons(*summary);
    manager.OnCourseCompleted.AddListener(
        [](NavManager& finished) { CertificateCamera::SaveCertificateFor(finished); });
    // The finished run is raced again as a ghost: the learner's own best, and the course's fastest from
    // the server.
    GhostRun& ghostRun = BuildGhostRace(layout.levelName.empty() ? layout.levelID : layout.levelName);
    // The marks follow the gates in layout order.
    for (const CourseLayout::Gate& gate : layout.gates) ghostRun.marks.push_back(gate.position);
    engine::Ref<GhostRun> ghostRunRef(ghostRun);
    manager.OnCourseCompleted.AddListener([ghostRunRef](NavManager& finished) {
        if (ghostRunRef) ghostRunRef->Finish(finished.elapsedTime);
    });

    GameObject& changerObject = GameObject::Create("PlayerBoatChanger");
    PlayerBoatChanger& changer = changerObject.AddComponent<PlayerBoatChanger>();
    // Same order as the boat list, so the index a selector passes on means the same boat to the
    // changer.
    for (const BoatChoice& choice : boats) changer.playerBoatTemplates.push_back(choice.templateName);
    engine::Ref<PlayerBoatChanger> changerRef(changer);
    // Relies on there being no more selectors than boats, since i also indexes the boat list.
    for (size_t i = 0; i < screens.instructions.boatSelectors.size(); ++i) {
        ProductSelector* selector = screens.instructions.boatSelectors[i];
        changer.playerBoatSelectors.emplace_back(selector);
        selector->selected = static_cast<int>(i) == chosen;
        // Copied into the listener, because the boat list is gone once this function returns.
        const std::string name = boats[i].templateName;
        const int index = static_cast<int>(i);
        selector->OnSelected.AddListener([changerRef, name, index] {
            NavBoatControl* current = NavBoatControl::instance();
            // Choosing the boat already being sailed changes nothing. With no current boat the
            // choice goes through.
            if (!changerRef || (current && current->gameObject().name == name)) return;
            changerRef->SetPlayerBoat(index);
        });
    }

    // The screens structure is local, so the button's listener keeps references to the two objects
    // it switches.
    engine::Ref<GameObject> instructionsRef(screens.instructions.instructions);
    engine::Ref<GameObject> hintsRef(screens.instructions.hints);
    screens.instructions.startButton->onClick.AddListener([managerRef, instructionsRef, hintsRef] {
        // The instructions go before the run starts, and the hints appear after it.
        if (instructionsRef) instructionsRef->SetActive(false);
        if (managerRef) managerRef->StartGame();
        if (hintsRef) hintsRef->SetActive(true);
    });
}

}  // namespace
}  // namespace nav_course_scene

// The five builders differ in the level ID alone; the kind of course, the night and the awards
// come from the layout it names.
void BuildHarborTourScene(engine::Scene&) {
    nav_course_scene::BuildCourse("nav001");
}
void BuildNightCourseScene(engine::Scene&) {
    nav_course_scene::BuildCourse("nav002");
}
void BuildIslandTourScene(engine::Scene&) {
    nav_course_scene::BuildCourse("nav003");
}
void BuildBviTourScene(engine::Scene&) {
    nav_course_scene::BuildCourse("nav004");
}
// The ID does not make this a tacking course: its title and task appear only if the layout names
// its course "TackingMaster".
void BuildTackMasterScene(engine::Scene&) {
    nav_course_scene::BuildCourse("nav005");
}
