/*
 * Saves pictures into a folder, turns down shares to social networks, and holds the service that
 * callers use for both. Sharing is an engine module whose static calls reach the engine's one
 * instance through Get, so the service and the chosen folder live in that instance. A save checks
 * the name and bytes, makes the folder that PicturesFolder chose and writes through AtomicFile.
 * The desktop service calls the callback before its own call returns, so callers must be ready for
 * that.
 */
#include "engine/platform/Sharing.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

const char* ShareNetworkName(ShareNetwork network) {
    switch (network) {
        case ShareNetwork::Facebook:
            return "Facebook";
        case ShareNetwork::Twitter:
            return "Twitter";
        case ShareNetwork::Instagram:
            return "Instagram";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new network is added without a name.
    return "";
}

bool DesktopSharing::IsAvailable(ShareNetwork) const {
    return false;
}

void DesktopSharing::Share(ShareNetwork network, const std::vector<uint8_t>&, const std::string&,
                           std::function<void(bool, const std::string&)> done) {
    const std::string why = std::string("sharing to ") + ShareNetworkName(network) + " is not available here";
    Log::Warning("Sharing: " + why);
    if (done) done(false, why);
}

// Every branch fills in the one result and falls through to the single callback at the end, so a
// refused name, a failed folder and a finished save all report the same way, once.
void DesktopSharing::SaveToGallery(const std::string& name, const std::vector<uint8_t>& png,
                                   std::function<void(const GallerySave&)> done) {
    GallerySave result;
    const std::filesystem::path folder = Sharing::PicturesFolder();
    // A name is a file name: no folders of its own, no way out of the gallery.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        result.error = "\"" + name + "\" is not a picture name";
    } else if (png.empty()) {
        result.error = "the picture is empty";
    } else {
        std::error_code ec;
        // A folder that already exists is not an error, so ec is set only when there is no usable
        // folder to write into.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            result.error = "the folder " + folder.string() + " could not be made: " + ec.message();
        } else {
            // The name and ".png" are joined before the slash applies; folder / name / ".png"
            // would make the name a folder.
            const std::filesystem::path path = folder / (name + ".png");
            std::string error;
            // The view carries its length, so zero bytes inside the PNG do not cut it short, and
            // the picture is not copied to make it.
            if (AtomicFile::TryWrite(
                    path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error)) {
                result.saved = true;
                result.path = path;
            } else {
                result.error = error;
            }
        }
    }
    if (done) done(result);
}

Sharing::Sharing() : _service(std::make_unique<DesktopSharing>()) {}

Sharing& Sharing::Get() {
    return Engine::Get().Module<Sharing>();
}

// The pointer is set from the constructor on, so no null check is needed. Do not keep the
// reference across SetService, which destroys the service it points to.
SharingService& Sharing::service() {
    return *Get()._service;
}

// Null puts the desktop service back, which keeps _service from being null.
void Sharing::SetService(std::unique_ptr<SharingService> service) {
    Get()._service = service ? std::move(service) : std::make_unique<DesktopSharing>();
}

// An empty path removes the choice, and PicturesFolder works the folder out again.
void Sharing::SetPicturesFolder(std::filesystem::path folder) {
    Get()._picturesFolder = std::move(folder);
}

// Takes the first line that sets the key. With home "/home/user", the line
// XDG_PICTURES_DIR="$HOME/Photos" loses its quotes and gives "/home/user/Photos".
std::filesystem::path Sharing::PicturesFolderFromUserDirs(const std::string& userDirsText,
                                                          const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        const size_t at = line.find(key);
        // The key must be the first thing after blanks, so a commented line such as
        // "#XDG_PICTURES_DIR=" is skipped.
        if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
        std::string value = line.substr(at + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            // Without this, "$HOME/Photos" would turn into "/Photos", which passes the absolute
            // path check below.
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        // The file names absolute folders only; anything else is not to be trusted with the pictures.
        if (value.empty() || value.front() != '/') return {};
        return value;
    }
    return {};
}

std::filesystem::path Sharing::PicturesFolder() {
    if (!Get()._picturesFolder.empty()) return Get()._picturesFolder;
    const std::filesystem::path data = Application::persistentDataPath();
    // Decided before the environment is read, so a headless run does not depend on the user's
    // settings.
    if (Application::isHeadless()) return data / "Pictures" / "Bowline";
    const char* homeValue = std::getenv("HOME");
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const std::string home = homeValue ? homeValue : "";
    const char* configValue = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path config = configValue && *configValue
                                             ? std::filesystem::path(configValue)
                                             : std::filesystem::path(home) / ".config";
    std::ifstream file(config / "user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        const std::filesystem::path pictures = PicturesFolderFromUserDirs(text.str(), home);
        // An empty answer is not final: the search goes on to the Pictures folder under home, then
        // to the data folder.
        if (!pictures.empty()) return pictures / "Bowline";
    }
    if (!home.empty()) return std::filesystem::path(home) / "Pictures" / "Bowline";
    return data / "Pictures" / "Bowline";
}

}  // namespace engine
