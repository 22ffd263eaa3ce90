#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files shipped with the game, found by name under the asset folders.
//
// Search roots, in order (a root that does not exist is skipped; the first root that has the file wins):
//   1. the folder in the environment variable BOWLINE_ASSETS, when set
//   2. the source tree's assets/ folder, compiled in (BOWLINE_ASSETS_DIR)
//   3. the build's generated assets/ folder, compiled in (BOWLINE_GENERATED_ASSETS_DIR): what the build
//      makes (sounds, fonts)
//   4. an assets/ folder next to the executable, for an installed game
//
// Names are relative paths with "/" between folders, like "Languages/en-us". A name may not leave the
// roots: names that are empty, absolute ("/x"), carry a drive or scheme (":"), a backslash, a control
// character, an empty part ("a//b", "a/") or a "." or ".." part are refused with a warning, so input
// from outside the game never changes which file is read.
class Resources {
public:
    // The text of a text resource. In each root the name is tried as it is, then with ".xml", ".txt" and
    // ".json" appended, so "Languages/en-us" finds "Languages/en-us.xml". A leading UTF-8 byte order mark is
    // dropped. None when the name is refused, nothing has that name, or the file cannot be read (logged).
    static std::optional<std::string> LoadText(std::string_view name);

    // The path of a resource file (a sound, a font), tried as named and then with each extension given
    // (".wav"...) in each root. None when the name is refused or nothing has that name.
    static std::optional<std::filesystem::path> FindFile(
        std::string_view name, std::initializer_list<std::string_view> extensions = {});

    // Whether a name is allowed (see above); `why` tells what is wrong with it.
    static bool IsValidName(std::string_view name, std::string* why = nullptr);
    static std::vector<std::filesystem::path> SearchRoots();
};

}  // namespace engine
