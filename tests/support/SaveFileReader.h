#pragma once

// Reads the save file a headless run left in its data folder: a lesson's record by its element name and
// the stars of an award by its place in the award table.

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace testing_support {

class SaveFileReader {
public:
    explicit SaveFileReader(const std::filesystem::path& dataDir) {
        const pugi::xml_parse_result parsed = _doc.load_file((dataDir / "level_save_data.xml").c_str());
        EXPECT_TRUE(parsed) << parsed.description();
    }
    pugi::xml_node Record(const char* element) const {
        return _doc.child("root").child("levels").child(element);
    }
    // -1 when the table has no award at that place.
    int Stars(int award) const {
        int index = 0;
        for (pugi::xml_node a : _doc.child("root").child("awards").children("award")) {
            if (index++ == award) return a.child("currentStars").text().as_int(-1);
        }
        return -1;
    }

private:
    pugi::xml_document _doc;
};

}  // namespace testing_support
