#pragma once

// The device's sharing services as one small facility: saving a picture to the photo gallery and handing
// a picture with a text to a social network's share sheet. The desktop build has no share sheets (every
// network reports itself not available, and a share asked of it fails at once, never pretending to have
// happened); its gallery is the user's pictures folder, in a "Bowline" folder. A headless run keeps its
// pictures under the data folder, never in the real user's pictures. The browser build plugs its own
// service in (SetService).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class ShareNetwork { Facebook, Twitter, Instagram };
const char* ShareNetworkName(ShareNetwork network);  // "Facebook", "Twitter", "Instagram"

struct GallerySave {
    bool saved = false;
    std::filesystem::path path;  // where it went, when saved
    std::string error;           // why not, when not
};

class SharingService {
public:
    virtual ~SharingService() = default;
    virtual bool IsAvailable(ShareNetwork network) const = 0;
    // Hands the picture (PNG bytes) and the text over; `done(shared, error)` once the network answered.
    virtual void Share(ShareNetwork network, const std::vector<uint8_t>& png, const std::string& text,
                       std::function<void(bool shared, const std::string& error)> done) = 0;
    // Saves the picture as `<name>.png` in the gallery; `done` once it is saved or has failed.
    virtual void SaveToGallery(const std::string& name, const std::vector<uint8_t>& png,
                               std::function<void(const GallerySave&)> done) = 0;
};

// The desktop's service: no share sheets; the gallery is a folder.
class DesktopSharing : public SharingService {
public:
    bool IsAvailable(ShareNetwork network) const override;
    void Share(ShareNetwork network, const std::vector<uint8_t>& png, const std::string& text,
               std::function<void(bool, const std::string&)> done) override;
    void SaveToGallery(const std::string& name, const std::vector<uint8_t>& png,
                       std::function<void(const GallerySave&)> done) override;
};

class Sharing : public EngineModule {
public:
    Sharing();
    static SharingService& service();
    static void SetService(std::unique_ptr<SharingService> service);

    // The desktop gallery: the folder set here when one is (tests), else under the data folder on a
    // headless run, else the XDG pictures folder (or ~/Pictures), each with "Bowline" inside.
    static std::filesystem::path PicturesFolder();
    static void SetPicturesFolder(std::filesystem::path folder);
    // The XDG pictures folder named in a user-dirs.dirs text, with $HOME put in; empty when it names none.
    static std::filesystem::path PicturesFolderFromUserDirs(const std::string& userDirsText,
                                                            const std::string& home);

private:
    static Sharing& Get();
    std::unique_ptr<SharingService> _service;
    std::filesystem::path _picturesFolder;
};

}  // namespace engine
