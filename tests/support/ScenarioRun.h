#pragma once

// The scenario runner as the tests drive it: a headless run of one scene with a script from
// tests/scenarios, on a data folder of the test's own, and what the run left behind (the dump, the save
// file and the preferences).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace testing_support {

inline std::string ScenarioScript(const std::string& name) {
    return std::string(BOWLINE_SOURCE_DIR).append("/tests/scenarios/").append(name);
}

class ScenarioRun {
public:
    // A run of `scene` with the script (a path) for `seconds`, dumping at its end.
    bowline::Options Options(const std::string& scene, const std::string& script, float seconds) const {
        bowline::Options o;
        o.headless = true;
        o.scene = scene;
        o.script = script;
        o.seconds = seconds;
        o.dataDir = (temp / "data").string();
        o.dump = (temp / "end.json").string();
        return o;
    }
    // The dump at the end of the last run.
    nlohmann::json Dump() const {
        std::ifstream in(temp / "end.json");
        return nlohmann::json::parse(in);
    }
    // The fields one behaviour of the object at `path` listed in the last dump (null when absent).
    nlohmann::json Fields(const std::string& path, const std::string& behaviour) const {
        const nlohmann::json dump = Dump();
        for (const auto& o : dump["objects"]) {
            if (o["path"] == path && o.contains("fields") && o["fields"].contains(behaviour)) {
                return o["fields"][behaviour];
            }
        }
        return nullptr;
    }
    // The save file's root; an empty node (and a test failure) when it cannot be read.
    pugi::xml_node SaveFile() {
        const pugi::xml_parse_result parsed = save.load_file((temp / "data" / "level_save_data.xml").c_str());
        EXPECT_TRUE(parsed) << parsed.description();
        return save.child("root");
    }
    static int Stars(const pugi::xml_node& root, int award) {
        int index = 0;
        for (pugi::xml_node a : root.child("awards").children("award")) {
            if (index++ == award) return a.child("currentStars").text().as_int(-1);
        }
        return -1;
    }
    // The flags of a list of booleans in a record ("completedScenarios"), as "10100".
    static std::string Flags(const pugi::xml_node& list) {
        std::string flags;
        for (pugi::xml_node b : list.children("boolean"))
            flags += std::string(b.child_value()) == "true" ? '1' : '0';
        return flags;
    }
    // Whether a log line of the last run contains `text`.
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Log::Lines()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    TempDir temp;
    pugi::xml_document save;
};

}  // namespace testing_support
