#pragma once

// The harbour showcase: every model of the game together on moving water. A quay with houses and the
// harbour office, pontoons with boats alongside, a powerboat off the channel, a catamaran on a mooring, the
// channel's marks, a lighthouse on its islet, islands, a pod of dolphins leaping close to the camera, a
// person in the water and a day sailor sailing round the bay with its sails filling, luffing and swapping
// sides as it goes, its wake spreading astern.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/art/ModelParts.h"

namespace engine {
struct Material;
class Mesh;
class Scene;
}  // namespace engine

namespace art {

// The few materials every model shares: the vertex colours carry the look.
struct ArtMaterials {
    std::shared_ptr<engine::Material> solid;  // lit, vertex coloured
    std::shared_ptr<engine::Material> cloth;  // sails: lit, with a little light of their own
    std::shared_ptr<engine::Material> glow;   // lanterns: vertex coloured and emissive
    std::shared_ptr<engine::Material> water;

    static ArtMaterials Make(bool night = false);
};

// A model made into meshes once, so many copies share them (one buoy model, many buoys).
struct SharedModel {
    std::string name;
    struct Part {
        std::string name;
        int parent = -1;  // index into parts; -1 for the model's root
        Vector3 localPosition{0};
        std::shared_ptr<engine::Mesh> mesh;  // none for a pure pivot
        bool emissive = false;
        bool cloth = false;
    };
    std::vector<Part> parts;

    static SharedModel From(const ModelParts& model);
    static SharedModel From(std::string name, MeshData mesh);
};

// One object per part under a root object named `name` (under `parent` when given), with a MeshFilter and
// a MeshRenderer; a part's object is named after the part and sits at its pivot under its parent part's.
engine::GameObject& Instantiate(const SharedModel& model, std::string name, const ArtMaterials& materials,
                                engine::Transform* parent = nullptr);

struct HarbourShowcaseOptions {
    bool night = false;   // evening light with the lanterns lit
    bool animate = true;  // boats bob, the day sailor sails, the dolphins swim
    uint32_t seed = 11;   // islands and houses
};

struct HarbourShowcase {
    engine::GameObject* root = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* sun = nullptr;
    engine::GameObject* water = nullptr;
    engine::GameObject* sailingBoat = nullptr;
};

// Builds the scene into the scene being built (or the active one). Sets the day or night light and the
// harbour's waves.
HarbourShowcase BuildHarbourShowcase(const HarbourShowcaseOptions& options = {});

// The same as a scene builder, for registering the "Harbour" scene:
//     engine::SceneManager::Register(SceneNames::Harbour, SceneIndices::Harbour, art::BuildHarbourScene);
void BuildHarbourScene(engine::Scene& scene);
// The harbour in the evening with the lanterns lit, for the "HarbourNight" scene.
void BuildHarbourNightScene(engine::Scene& scene);

// A still-water grid for the water material, `size` metres square in `cells` cells a side, centred on the
// origin. Vertex colour alpha is the painted depth: shallow (0) near the given island circles (x, z, radius),
// deep (1) away from them.
MeshData BuildWaterGrid(float size, int cells, const std::vector<Vector3>& shallows);

}  // namespace art
