#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// A scene owns its objects, in the order they were made.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

private:
    friend class Lifecycle;
    friend class GameObject;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

// Reports a scene load's progress: up to 0.9 while loading, 1 and done once the new scene replaced the old.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scenes are builders registered by name and build index; loading one replaces the current scene at the end
// of a frame. Objects marked to survive live in the persistent scene.
class SceneManager {
public:
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static bool Exists(std::string_view nameOrPath);
    static Scene& GetActiveScene();
    static Scene& PersistentScene();
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at the end of this frame, without the loading frames.
    static void LoadScene(std::string_view nameOrPath);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int buildIndex);  // empty when there is none
    static int GetBuildIndexByName(std::string_view nameOrPath);  // -1 when there is none
    struct Entry {
        std::string name;
        int buildIndex;
    };
    static std::vector<Entry> RegisteredScenes();

    // Raised after a new scene was built and its objects woke.
    static Event<Scene&>& sceneLoaded();
};

// Stored object templates: a builder by name that makes the object and its children.
using TemplateBuilder = std::function<GameObject&()>;

class Templates {
public:
    static void Register(std::string name, TemplateBuilder builder);
    static bool Exists(std::string_view name);
    // A new copy at the position and rotation, under `parent` when given; none (and an error logged) for an
    // unknown name.
    static GameObject* Instantiate(std::string_view name);
    static GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, Transform& parent);
};

}  // namespace engine
