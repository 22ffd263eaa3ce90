#pragma once

#include <string>

// A scene named in a template or a scene: its path, by which it is loaded, and its plain name. Our scenes
// are registered by name, so the path of a scene of the build is usually its name; a longer path whose last
// part is the name ("Scenes/MainMenu") loads the same scene.
struct SceneReference {
    std::string scenePath;
    std::string sceneName;

    SceneReference() = default;
    // A scene of the build known by its name, which is also its path.
    explicit SceneReference(std::string name) : scenePath(name), sceneName(std::move(name)) {}
    SceneReference(std::string path, std::string name)
        : scenePath(std::move(path)), sceneName(std::move(name)) {}

    // Scenes are loaded by their path.
    operator const std::string&() const { return scenePath; }
    const std::string& ToString() const { return scenePath; }
    bool empty() const { return scenePath.empty(); }
};
