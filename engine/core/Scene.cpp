/*
 * Keeps two registries in the engine's shared lifecycle state, scene builders and template
 * builders, and answers lookups against them. A scene request is resolved to a registered entry
 * and written down as the pending load; nothing here builds the scene or swaps it in. Templates
 * work the other way: instantiating one runs its builder at once, then places the new root object.
 * Unknown names and indices are reported through the return value, and failed loads and
 * instantiations are also logged.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"

namespace engine {

// Constructor and destructor are defined here because the header only forward-declares GameObject,
// and destroying the owned objects needs the complete type.
Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects) {
        if (!o->transform().parent()) roots.push_back(o.get());
    }
    return roots;
}

namespace {

// Scenes are asked for by name or by a path whose last part (without extension) is the name.
std::string_view SceneNameOf(std::string_view nameOrPath) {
    // The folder part goes first, so a dot in a folder name can't be taken for an extension:
    // "v1.2/Harbor.scene" becomes "Harbor.scene", then "Harbor". A leading dot is kept, since
    // cutting there would leave an empty name.
    auto slash = nameOrPath.find_last_of('/');
    if (slash != std::string_view::npos) nameOrPath = nameOrPath.substr(slash + 1);
    auto dot = nameOrPath.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) nameOrPath = nameOrPath.substr(0, dot);
    return nameOrPath;
}

// Tries the text exactly as given before stripping it, so a scene registered as "Harbor.v2" is
// found under that name and not looked up as "Harbor". The pointer leads into the registry's
// vector, so it must not be kept across a Register call.
const SceneInfo* FindScene(std::string_view nameOrPath) {
    auto& scenes = Lifecycle::State().scenes;
    for (auto& s : scenes) {
        if (s.name == nameOrPath) return &s;
    }
    std::string_view name = SceneNameOf(nameOrPath);
    for (auto& s : scenes) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const SceneInfo* FindScene(int buildIndex) {
    for (auto& s : Lifecycle::State().scenes) {
        if (s.buildIndex == buildIndex) return &s;
    }
    return nullptr;
}

// Copies the name and index, so the pending load doesn't depend on the registry entry staying
// where it is. There is one pending slot: a second request replaces one still waiting there. The
// caller gets a read-only view of the operation that the load itself holds.
std::shared_ptr<const AsyncOperation> QueueLoad(const SceneInfo& info, bool immediate) {
    auto& state = Lifecycle::State();
    auto load = std::make_unique<PendingLoad>();
    load->name = info.name;
    load->buildIndex = info.buildIndex;
    load->operation = std::make_shared<AsyncOperation>();
    load->immediate = immediate;
    std::shared_ptr<const AsyncOperation> operation = load->operation;
    state.pendingLoad = std::move(load);
    return operation;
}

}  // namespace

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    auto& scenes = Lifecycle::State().scenes;
    // Names and build indices both stay unique, so one call can remove two entries: with A at 0
    // and B at 1, registering A at 1 drops both.
    std::erase_if(scenes, [&](const SceneInfo& s) { return s.name == name || s.buildIndex == buildIndex; });
    scenes.push_back({std::move(name), buildIndex, std::move(builder)});
    std::sort(scenes.begin(), scenes.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

bool SceneManager::Exists(std::string_view nameOrPath) {
    return FindScene(nameOrPath) != nullptr;
}

Scene& SceneManager::GetActiveScene() {
    // Requires an active scene to exist already; the pointer is dereferenced unchecked.
    return *Lifecycle::State().active;
}
Scene& SceneManager::PersistentScene() {
    return *Lifecycle::State().persistent;
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
    const SceneInfo* info = FindScene(nameOrPath);
    if (!info) {
        Log::Error("Scene '" + std::string(nameOrPath) +
                   "' couldn't be loaded because it is not in the build");
        return nullptr;
    }
    return QueueLoad(*info, false);
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const SceneInfo* info = FindScene(buildIndex);
    if (!info) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: there is none");
        return nullptr;
    }
    return QueueLoad(*info, false);
}

void SceneManager::LoadScene(std::string_view nameOrPath) {
    const SceneInfo* info = FindScene(nameOrPath);
    if (!info) {
        Log::Error("Scene '" + std::string(nameOrPath) +
                   "' couldn't be loaded because it is not in the build");
        return;
    }
    QueueLoad(*info, true);
}

int SceneManager::sceneCountInBuildSettings() {
    // This counts entries and is not the highest index plus one: scenes at 0 and 5 give 2.
    return static_cast<int>(Lifecycle::State().scenes.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    const SceneInfo* info = FindScene(buildIndex);
    return info ? info->name : std::string();
}

int SceneManager::GetBuildIndexByName(std::string_view nameOrPath) {
    const SceneInfo* info = FindScene(nameOrPath);
    return info ? info->buildIndex : -1;
}

std::vector<SceneManager::Entry> SceneManager::RegisteredScenes() {
    std::vector<Entry> out;
    for (auto& s : Lifecycle::State().scenes) out.push_back({s.name, s.buildIndex});
    return out;
}

Event<Scene&>& SceneManager::sceneLoaded() {
    return Lifecycle::State().sceneLoaded;
}

// ---- templates ----

void Templates::Register(std::string name, TemplateBuilder builder) {
    Lifecycle::State().templates[std::move(name)] = std::move(builder);
}

bool Templates::Exists(std::string_view name) {
    auto& templates = Lifecycle::State().templates;
    return templates.find(name) != templates.end();
}

namespace {

GameObject* Build(std::string_view name, const std::function<void(GameObject&)>& place) {
    auto& templates = Lifecycle::State().templates;
    auto it = templates.find(name);
    if (it == templates.end()) {
        Log::Error("The template '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    // The scope stays open until the function returns, so the object is both built and placed
    // inside it.
    BuildScope scope;
    GameObject& root = it->second();
    place(root);
    return &root;
}

}  // namespace

GameObject* Templates::Instantiate(std::string_view name) {
    return Build(name, [](GameObject&) {});
}

GameObject* Templates::Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    return Build(name, [&](GameObject& root) {
        // Parent first, then the world pose. Under an unrotated, unscaled parent at x = 10, a
        // position of x = 12 gives local x = 2. In the reverse order the 12 would be kept as a
        // local value and the object would end up at 22.
        if (parent) root.transform().SetParent(parent, false);
        root.transform().SetPositionAndRotation(position, rotation);
    });
}

GameObject* Templates::Instantiate(std::string_view name, Transform& parent) {
    // The pose set by the builder is kept as the local pose, so it now counts from the parent.
    return Build(name, [&](GameObject& root) { root.transform().SetParent(&parent, false); });
}

}  // namespace engine
