/*
 * Builds the free sailing harbour and connects its boat, camera, screens and managers. The
 * layout's spawn places the wind, the boat and the respawn point, so they move together when it
 * changes. The list of boats is the other shared thread: one index into it serves the stored
 * preference, the chooser's cards and the boat changer's templates. Boat templates must be
 * registered before the boat is instantiated, and the boat must exist before the camera, HUD and
 * managers are set up.
 */
#include "game/scenes/FreeSail.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Button.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/lessons/freesail/ExploreManager.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/freesail/FreeSailScreens.h"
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
#include "game/ui/hud/SailingHud.h"
#include "game/wildlife/DolphinPod.h"

using engine::GameObject;
using engine::Vector3;
namespace Quat = engine::Quat;

namespace {

// The learner's boats in the chooser's order, with the names and top speeds the cards show.
std::vector<BoatChoice> BoatChoices() {
    // The top speed is not typed in but found as the largest y among a boat's polar points, so the
    // card follows the polars. Points of 3, 6 and 5 give 6; no points give 0.
    const DaySailorPolars daySailor;
    const CatamaranPolars catamaran;
    const CruisingMonohullPolars cruiser;
    auto top = [](const BoatPolars& polars) {
        float best = 0;
        for (const auto& p : polars.PolarValues()) best = std::max(best, p.y);
        return best;
    };
    // The order matters beyond the display: the preference stores a position in this list, so
    // moving an entry changes which boat a saved choice brings back.
    return {
        {BoatTemplateNames::DaySailor, TextKeys::boatDaySailor, top(daySailor)},
        {BoatTemplateNames::Catamaran, TextKeys::boatCatamaran, top(catamaran)},
        {BoatTemplateNames::CruisingMonohull, TextKeys::boatCruisingMonohull, top(cruiser)},
    };
}

// Keeps a stale or damaged preference from indexing outside the list. With three boats a stored 2
// stays 2, while 3 or -1 becomes 0, the first boat. The preference itself is left as it was.
int StoredBoatIndex(int count) {
    const int stored = engine::Preferences::GetInt(PrefKeys::currentBoat, 0);
    return stored >= 0 && stored < count ? stored : 0;
}

// Render and water settings are shared objects reached through Get, so they are set here rather
// than taken as the previous scene left them. The sun is directional, so it gets a rotation and no
// position.
void Sunlight() {
    engine::RenderSettings::Get().ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1};
    light.intensity = 1.0f;
    sun.transform().SetRotation(Quat::Euler(40, 25, 0));
}

// The wind's manager upwind of the boat, with a row of spawn points across the wind.
void Wind(const FreeSailLayout& layout) {
    GameObject& wind = GameObject::Create("WindManager");
    wind.transform().SetPosition(layout.spawn.position + Vector3(0, 2, 50));
    for (int i = -3; i <= 3; ++i) {
        GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i + 3), &wind.transform());
        // Seven points 11 apart span -33 to 33 across. The remainder staggers them along z so they
        // do not form a straight line: C++ keeps the sign, giving -2, -8, -4, 0, 4, 8 and 2.
        point.transform().SetLocalPosition(
            {static_cast<float>(i) * 11.0f, 0, static_cast<float>((i * 7) % 5) * 2.0f});
    }
    // Added once the spawn points are already children of its object.
    wind.AddComponent<WindManager>();
}

GameObject& FollowCamera(GameObject& boat, const FollowCamRig& rig) {
    GameObject& camera = CreateChaseCamera();
    SettleBehind(camera, boat, rig);
    return camera;
}

}  // namespace

void BuildFreeSailScene(engine::Scene& /*scene*/) {
    // Started on its own (--scene FreeSail) the harbour still has its pause button and menus.
    GameManager::instance();
    // The music, the sea and the effects load with the harbour, not in the middle of the first crash.
    SoundtrackManager::instance();
    // Has to come before the boat is instantiated below, because that finds its template by name.
    RegisterBoatTemplates();
    const FreeSailLayout layout = LoadFreeSailLayout();
    Sunlight();
    const FreeSailHarbour harbour = BuildFreeSailHarbour(layout);
    Wind(layout);
    if (!layout.dolphinWaypoints.empty()) {
        DolphinPodOptions pod;
        // The pod roams with its fins awash; the dolphins come up to breathe and leap.
        for (const Vector3& point : layout.dolphinWaypoints)
            pod.waypoints.emplace_back(point.x, -0.4f, point.z);
        AddDolphinPod(pod);
    }

    // The learner's boat waits at the start, held still, until the learner sets off.
    const std::vector<BoatChoice> boats = BoatChoices();
    const int chosen = StoredBoatIndex(static_cast<int>(boats.size()));
    // An object of its own rather than a child of the boat, so it stays at the start while the
    // boat sails away. The boat's control and the manager both point to it.
    GameObject& respawn = GameObject::Create("RespawnPoint");
    respawn.transform().SetPositionAndRotation(layout.spawn.position,
                                               Quat::Euler(0, layout.spawn.heading, 0));
    GameObject* boat =
        engine::Templates::Instantiate(boats[static_cast<size_t>(chosen)].templateName, layout.spawn.position,
                                       Quat::Euler(0, layout.spawn.heading, 0));
    // Without a boat the build stops here: harbour, sea and wind remain, but there is no chase
    // camera, HUD or manager.
    if (!boat) {
        engine::Log::Error("Free sailing has no boat: the template \"" +
                           boats[static_cast<size_t>(chosen)].templateName + "\" is missing");
        return;
    }
    // The chooser recognises the boat on the water by this name, so it must equal the template
    // name exactly.
    boat->name = boats[static_cast<size_t>(chosen)].templateName;
    // Kinematic bodies ignore forces, so wind and water cannot carry the boat off behind the
    // opening screen. Nothing in this function releases it.
    if (auto* body = boat->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* control = boat->GetComponent<NavBoatControl>())
        control->SetRespawnTransform(&respawn.transform());
    // Sizes the camera rig. Anything other than the cruiser or the catamaran gets the day sailor's
    // 4.5, so a new boat of another size needs its own case.
    const float length =
        boats[static_cast<size_t>(chosen)].templateName == BoatTemplateNames::CruisingMonohull ? 10.0f
        : boats[static_cast<size_t>(chosen)].templateName == BoatTemplateNames::Catamaran      ? 5.5f
                                                                                               : 4.5f;
    const FollowCamRig rig = FollowCamRigForLength(length);
    AttachFollowCamTarget(*boat, rig);
    FollowCamera(*boat, rig);

    SailingHud hud = BuildSailingHud();
    // Covers both a HUD without a hint object and a hint object without the component.
    if (auto* hint = hud.directionHint ? hud.directionHint->GetComponent<DirectionHint>() : nullptr) {
        hint->target = harbour.home;
    }
    FreeSailScreens screens = BuildFreeSailScreens(hud, boats);

    GameObject& managerObject = GameObject::Create("ExploreManager");
    ExploreManager& manager = managerObject.AddComponent<ExploreManager>();
    manager.levelName = "Free Sailing";
    manager.gameplayUI = screens.gameplayUI;
    manager.respawn = &respawn.transform();

    GameObject& changerObject = GameObject::Create("PlayerBoatChanger");
    PlayerBoatChanger& changer = changerObject.AddComponent<PlayerBoatChanger>();
    // Filled in the order of the boats list, so that the index a card passes to SetPlayerBoat
    // names the same boat.
    for (const BoatChoice& choice : boats) changer.playerBoatTemplates.push_back(choice.templateName);
    engine::Ref<PlayerBoatChanger> changerRef(changer);
    // Card i stands for boats[i] with no bounds check, so the screens must not hold more selectors
    // than there are boats.
    for (size_t i = 0; i < screens.boatSelectors.size(); ++i) {
        ProductSelector* selector = screens.boatSelectors[i];
        changer.playerBoatSelectors.emplace_back(selector);
        selector->selected = static_cast<int>(i) == chosen;
        // Copied so that each listener owns its values; the boats list is a local and is gone by
        // the time a card is clicked.
        const std::string name = boats[i].templateName;
        const int index = static_cast<int>(i);
        // Picking the boat already on the water changes nothing; any other is swapped in where it lies.
        selector->OnSelected.AddListener([changerRef, name, index] {
            NavBoatControl* current = NavBoatControl::instance();
            // The current boat is looked up at click time, since an earlier swap may have replaced
            // it. With no boat on the water the swap goes ahead.
            if (!changerRef || (current && current->gameObject().name == name)) return;
            changerRef->SetPlayerBoat(index);
        });
    }

    BuildGhostRace("Free Sailing").runSeconds = 20;

    engine::Ref<ExploreManager> managerRef(manager);
    engine::Ref<GameObject> instructionsRef(screens.instructions);
    engine::Ref<GameObject> hintsRef(screens.hints);
    // The instructions go before the game starts and the hints come up after it. Each target is
    // tested by itself, so losing one does not stop the others.
    screens.startButton->onClick.AddListener([managerRef, instructionsRef, hintsRef] {
        if (instructionsRef) instructionsRef->SetActive(false);
        if (managerRef) managerRef->StartGame();
        if (hintsRef) hintsRef->SetActive(true);
    });
}
