#pragma once

// The platform's settings for one engine run, kept behind Application and Screen. Game code uses those two
// classes, never this one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"

namespace engine {

struct ScreenValues {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    std::optional<ScreenRect> safeArea;
    std::optional<ScreenOrientation> orientation;
    bool fullScreen = false;
    // None until the window layer has read the display.
    std::optional<Resolution> currentResolution;
    std::vector<Resolution> resolutions;
    std::optional<DisplayArea> usableArea;
    float displayScale = 1.0f;
    std::optional<WindowSize> windowedSize;
    Screen::ResolutionHandler resolutionHandler;
};

// The advisory lock on one data folder, held while the object lives.
class FolderLock {
public:
    enum class Outcome { Held, Taken, Unsupported };
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    Outcome Take(const std::string& folder);
    bool held() const { return _held || _fd >= 0; }
    void MarkHeld() { _held = true; }

private:
    int _fd = -1;
    bool _held = false;
};

class PlatformState : public EngineModule {
public:
    // The running engine's state, or null when no engine runs.
    static PlatformState* Current();

    std::string dataPath;        // empty until set or first asked for
    bool dataPathReady = false;  // the folder exists
    std::optional<RuntimePlatform> platform;
    std::optional<DeviceKind> deviceKind;
    std::optional<std::string> languageCode;
    bool headless = true;
    std::vector<std::string> openedURLs;
    std::string clipboard;
    bool quitRequested = false;
    int targetFrameRate = -1;
    ScreenValues screen;
    // The data folder's lock (DataFolder), for `lockedFolder`.
    std::unique_ptr<FolderLock> folderLock;
    std::string lockedFolder;
    bool folderInUse = false;
    int lostWrites = 0;
    std::optional<DataFolder::Problem> lastWriteProblem;
};

}  // namespace engine
