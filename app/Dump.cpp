/*
 * Captures the running engine as JSON and puts it on disk. DumpWorld collects the clock, the
 * screen, the objects and the log, handing each root object to DumpTree, which adds it and its
 * descendants to one flat list. WriteDump writes that text to a temporary file and then renames
 * it, so a reader of the target does not meet a half-written dump.
 */
#include "app/Dump.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/InspectorJson.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace bowline {

using nlohmann::json;

namespace {

// The screen as the game sees it, and the display under it.
json ScreenState() {
    using engine::Screen;
    const engine::Resolution display = Screen::currentResolution();
    const engine::DisplayArea usable = Screen::usableArea();
    // Starts as an array so that a display with no listed modes gives [] and not null.
    json modes = json::array();
    for (const engine::Resolution& mode : Screen::resolutions())
        modes.push_back({mode.width, mode.height, mode.refreshRate});
    return {{"width", Screen::width()},
            {"height", Screen::height()},
            {"fullScreen", Screen::fullScreen()},
            {"currentResolution", {display.width, display.height, display.refreshRate}},
            {"resolutions", modes},
            {"usableArea", {usable.x, usable.y, usable.width, usable.height}},
            {"displayScale", Screen::displayScale()}};
}

json Vector(engine::Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

// Walks depth first and adds a parent before its children. The list is flat, so the nesting can be
// read only from each entry's path. Inactive objects are not skipped; their flags tell them apart.
void DumpTree(engine::GameObject& object, json& out) {
    json entry;
    entry["path"] = object.transform().Path();
    entry["active"] = object.activeInHierarchy();
    entry["activeSelf"] = object.activeSelf();
    if (object.tag != "Untagged") entry["tag"] = object.tag;
    entry["position"] = Vector(object.transform().position());
    entry["rotation"] = Vector(object.transform().eulerAngles());
    json components = json::array();
    json fields = json::object();
    for (auto& component : object.components()) {
        std::string name = component->TypeName();
        components.push_back(name);
        engine::Inspector inspector;
        component->Inspect(inspector);
        // A component with nothing to show is left out of fields but still named in components.
        if (!inspector.empty()) fields[name] = inspector.impl().fields;
    }
    entry["components"] = components;
    if (!fields.empty()) entry["fields"] = fields;
    out.push_back(entry);
    for (engine::Transform* child : object.transform().children()) DumpTree(child->gameObject(), out);
}

}  // namespace

std::string DumpWorld() {
    json dump;
    dump["time"] = engine::Time::time();
    dump["unscaledTime"] = engine::Time::unscaledTime();
    dump["frame"] = engine::Time::frameCount();
    dump["timeScale"] = engine::Time::timeScale();
    dump["scene"] = engine::SceneManager::GetActiveScene().name();
    dump["sceneIndex"] = engine::SceneManager::GetActiveScene().buildIndex();
    dump["screen"] = ScreenState();
    json objects = json::array();
    for (engine::Scene* scene :
         {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::PersistentScene()}) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) DumpTree(*root, objects);
    }
    dump["objects"] = objects;
    json log = json::array();
    for (const auto& line : engine::Log::Lines()) {
        log.push_back({{"level", std::string(engine::LogLevelName(line.level))}, {"text", line.text}});
    }
    dump["log"] = log;
    // With the replace handler, invalid UTF-8 in a name or log line becomes the replacement
    // character; the library's default would throw and lose the whole dump.
    return dump.dump(1, ' ', false, json::error_handler_t::replace);
}

bool WriteDump(const std::string& path) {
    std::string text = DumpWorld();
    std::filesystem::path target(path);
    std::filesystem::path temp = target;
    // The temporary file sits beside the target, which keeps the rename inside one folder.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Flushing first brings delayed write errors, such as a full disk, into the stream's state
        // before it is tested. The same test catches a file that never opened.
        out.flush();
        if (!out) {
            engine::Log::Error("Could not write the dump '" + path + "'");
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    // The stream's block has ended, so the file is closed before it is renamed; Windows can refuse
    // to rename an open one. The error_code form reports failure without throwing.
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    if (error) {
        engine::Log::Error("Could not write the dump '" + path + "': " + error.message());
        // This call overwrites error, so the message has to be logged before it.
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

}  // namespace bowline
