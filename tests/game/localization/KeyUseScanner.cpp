/*
 * Collects the phrase keys named in a source tree by matching each line of its files against two
 * regular expressions. ScanKeyUses gathers and sorts the files, and ScanLine turns each match into
 * a key with its place. Named constants are looked up in the key tables, while quoted keys are
 * taken as written. Matching goes line by line, so a call and its literal must stand on the same
 * line to be found.
 */
#include "KeyUseScanner.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "game/localization/LKeys.h"
#include "game/localization/TextKeys.h"

namespace localization_testing {
namespace {

namespace fs = std::filesystem;

// Turns \n and \t into their control characters, and any other escaped character into itself, so
// \" becomes a plain quote. A lone backslash at the end is copied.
std::string Unescape(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            const char next = literal[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// Returns the key and not the field name, as the two can differ: BVITour gives "BVI Tour". An
// unknown field gets a leading question mark, so it stays visible in the result.
std::string LKeysKey(const std::string& field) {
    for (const auto& entry : LKeys::All()) {
        if (entry.field == field) return std::string(entry.key);
    }
    return "?LKeys::" + field;
}

// The TextKeys list holds only keys, so the field name itself is searched for and returned.
std::string TextKeysKey(const std::string& field) {
    const auto& all = TextKeys::All();
    return std::find(all.begin(), all.end(), field) != all.end() ? field : "?TextKeys::" + field;
}

void ScanLine(const std::string& line, const std::string& where, std::vector<KeyUse>& uses) {
    static const std::regex constant(R"(\b(LKeys|TextKeys)::([A-Za-z_]\w*))");
    // The group captures the text between the quotes and steps over escaped characters, so an
    // escaped quote does not end the key.
    static const std::regex literal(
        R"re((?:\bGetPhrase\s*\(\s*|\blocalizationKey\s*(?:=|\()\s*|"localizationKey"\s*:\s*)"((?:[^"\\]|\\.)*)")re");
    for (std::sregex_iterator it(line.begin(), line.end(), constant), end; it != end; ++it) {
        const std::string table = (*it)[1];
        const std::string field = (*it)[2];
        // These two are members of the tables and not phrase keys.
        if (field == "All" || field == "Entry") continue;
        uses.push_back({table == "LKeys" ? LKeysKey(field) : TextKeysKey(field), where});
    }
    for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
        uses.push_back({Unescape((*it)[1]), where});
    }
}

}  // namespace

std::vector<KeyUse> ScanKeyUses(const fs::path& root) {
    std::vector<KeyUse> uses;
    // A missing root gives an empty list, where the directory iterator would throw.
    if (!fs::exists(root)) return uses;
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string extension = item.path().extension().string();
        if (item.is_regular_file() && (extension == ".h" || extension == ".cpp" || extension == ".json")) {
            files.push_back(item.path());
        }
    }
    // Directory iteration has no fixed order, so sorting makes the result the same on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            ScanLine(line, fs::relative(file, root).string() + ":" + std::to_string(number), uses);
        }
    }
    return uses;
}

}  // namespace localization_testing
