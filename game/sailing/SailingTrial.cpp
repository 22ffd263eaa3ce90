/*
 * Assembles a complete sailing scene in one call and hands back pointers to its main objects.
 * Templates and display come first, then the sea, the wind, the ring of marks and finally the
 * boat, whose buoyancy is tied to the water object made earlier. The wave list is written to the
 * shared water settings, so it affects whatever else reads them.
 */
#include "game/sailing/SailingTrial.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSettings.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Marks.h"
#include "game/sailing/BoatPhysics.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/WindManager.h"
#include "game/ui/hud/SailingHud.h"

using engine::GameObject;
using engine::Vector3;

SailingTrial BuildSailingTrial(const SailingTrialOptions& options, SailingHud* hudOut) {
    // Must come before the boat is instantiated, which finds its template by name.
    RegisterBoatTemplates();
    SailingTrial trial;
    SailingHud hud = BuildSailingHud();
    if (hudOut) *hudOut = hud;

    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    GameObject& water = GameObject::Create("Water");
    water.AddComponent<engine::MeshFilter>().SetMesh(art::BuildWaterGrid(600, 120, {}));
    water.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::MakeWater("Sea"));
    trial.water = &water;

    // Spawn points across the wind, upwind of the boat: the arrows stream down over it.
    GameObject& wind = GameObject::Create("WindManager");
    wind.AddComponent<WindManager>();
    // Five points 10 apart, centred on the manager: x runs from -20 to 20.
    for (int i = 0; i < 5; ++i) {
        GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i), &wind.transform());
        point.transform().SetLocalPosition({static_cast<float>(i) * 10.0f - 20.0f, 0, 0});
    }
    trial.wind = &wind;

    // The model is built once and each mark is an instance of it.
    const auto markModel =
        std::make_shared<art::SharedModel>(art::SharedModel::From(art::BuildSpecialMark()));
    const art::ArtMaterials materials = art::ArtMaterials::Make();
    for (int i = 0; i < options.marks; ++i) {
        // Spaces the marks evenly, with mark 0 on the +Z side; six marks stand 60 degrees apart.
        // With `marks` at 0 the loop never runs, so nothing is divided by zero.
        const float angle =
            static_cast<float>(i) * 2.0f * engine::Mathf::PI / static_cast<float>(options.marks);
        GameObject& mark = art::Instantiate(*markModel, "Mark" + std::to_string(i), materials);
        mark.transform().SetPosition(options.position +
                                     Vector3(std::sin(angle), 0, std::cos(angle)) * options.markRadius);
        auto& shape = mark.AddComponent<engine::CapsuleCollider>();
        shape.SetRadius(0.6f);
        shape.SetHeight(3);
    }

    GameObject* boat = engine::Templates::Instantiate(options.boat, options.position,
                                                      engine::Quat::Euler(0, options.heading, 0));
    // If no boat comes back, `trial.boat` stays null while the rest of the scene is still
    // returned.
    if (boat) {
        trial.boat = boat->GetComponent<NavBoatControl>();
        if (auto* buoyancy = boat->GetComponent<BoatPhysics>()) buoyancy->waterObj = &water;
    }
    return trial;
}
