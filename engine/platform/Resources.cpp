/*
 * Turns a resource name into a file on disk, or into that file's text. Both loaders check the name
 * with IsValidName first and hand it to Find, which walks the folders from SearchRoots and stops
 * at the first regular file that matches. The roots are worked out again on each lookup, so a
 * folder that appears later is seen by the next call. A refused name is logged, while a name that
 * is simply not found gives nullopt without a word.
 */
#include "engine/platform/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

#ifdef BOWLINE_ASSETS_DIR
constexpr const char* kSourceAssets = BOWLINE_ASSETS_DIR;
#else
constexpr const char* kSourceAssets = "";
#endif
#ifdef BOWLINE_GENERATED_ASSETS_DIR
constexpr const char* kGeneratedAssets = BOWLINE_GENERATED_ASSETS_DIR;
#else
constexpr const char* kGeneratedAssets = "";
#endif

// Counted in bytes, so a name with multi-byte UTF-8 letters reaches it sooner.
constexpr size_t kLongestName = 512;
// The order is the priority within one root: with both a.xml and a.txt there, "a" gives a.xml.
constexpr std::string_view kTextExtensions[] = {".xml", ".txt", ".json"};

// The name as a log can show it: control characters become '?'.
std::string Printable(std::string_view name) {
    std::string out(name.substr(0, 200));
    for (char& c : out) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would count as below
        // 0x20; the cast keeps them as they are.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

bool Refuse(std::string_view name, const std::string& why) {
    Log::Warning("Resource name refused: \"" + Printable(name) + "\" (" + why + ")");
    return false;
}

// The error_code form does not throw: a path that is missing or cannot be queried is simply not a
// file, and neither is a folder.
bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// Roots are the outer loop, so an earlier root wins even when it only matches with an extension:
// a.wav in the first root beats a plain "a" in the second.
template <class Extensions>
std::optional<fs::path> Find(std::string_view name, const Extensions& extensions) {
    for (const auto& root : Resources::SearchRoots()) {
        fs::path base = root / fs::path(std::string(name));
        if (IsFile(base)) return base;
        for (std::string_view extension : extensions) {
            // IsValidName saw only the name, so an extension that could lead into another folder
            // is skipped here.
            if (extension.find_first_of("/\\") != std::string_view::npos) continue;
            fs::path candidate = base;
            // Appends plain text with no separator and keeps dots already in the name: "v1.2"
            // becomes "v1.2.xml".
            candidate += std::string(extension);
            if (IsFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

bool Resources::IsValidName(std::string_view name, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return fail("empty");
    if (name.size() > kLongestName) return fail("too long");
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return fail("a control character");
        if (c == '\\') return fail("a backslash; folders are separated by /");
        if (c == ':') return fail("a drive or scheme");
    }
    if (name.front() == '/') return fail("an absolute path");
    size_t start = 0;
    // The <= matters for a trailing slash: in "a/" the slash is at 1, start becomes 2, equal to
    // the size, and one more round finds the empty part. For "a", start also becomes 2, past the
    // size of 1, and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty()) return fail("an empty folder name");
        if (part == "." || part == "..") return fail("a . or .. part");
        start = end + 1;
    }
    return true;
}

std::vector<fs::path> Resources::SearchRoots() {
    std::vector<fs::path> candidates;
    if (const char* fromEnvironment = std::getenv("BOWLINE_ASSETS"); fromEnvironment && *fromEnvironment) {
        candidates.emplace_back(fromEnvironment);
    }
    if (*kSourceAssets) candidates.emplace_back(kSourceAssets);
    if (*kGeneratedAssets) candidates.emplace_back(kGeneratedAssets);
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(fs::path(base) / "assets");
        // SDL allocates the base path, so it has to go back through SDL_free.
        SDL_free(base);
    }
    std::vector<fs::path> roots;
    for (auto& candidate : candidates) {
        std::error_code ignored;
        if (!fs::is_directory(candidate, ignored)) continue;
        // Normalised so that two spellings of one folder, such as "x/assets" and "x/./assets",
        // compare equal. The first one stays, which keeps the search order.
        fs::path normal = candidate.lexically_normal();
        if (std::find(roots.begin(), roots.end(), normal) == roots.end()) roots.push_back(normal);
    }
    return roots;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::string why;
    if (!IsValidName(name, &why)) {
        Refuse(name, why);
        return std::nullopt;
    }
    auto path = Find(name, kTextExtensions);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    if (!in) {
        Log::Error("The resource file " + path->string() + " cannot be opened");
        return std::nullopt;
    }
    // An empty file sets the fail bit of text, not of in, so it comes back as an empty string and
    // not as an error.
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("The resource file " + path->string() + " cannot be read");
        return std::nullopt;
    }
    std::string content = text.str();
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
    return content;
}

std::optional<fs::path> Resources::FindFile(std::string_view name,
                                            std::initializer_list<std::string_view> extensions) {
    std::string why;
    if (!IsValidName(name, &why)) {
        Refuse(name, why);
        return std::nullopt;
    }
    return Find(name, extensions);
}

}  // namespace engine
