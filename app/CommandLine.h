#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bowline {

// What `bowline` was asked to do. The same executable runs in a window or headless.
// Pixels of the screen's edges hidden by a phone's notch and rounded corners.
// The longest run a command line or script may ask for, in unscaled seconds: an hour of game time is
// far more than any lesson, and a headless run of 1e9 seconds would never end.
inline constexpr float kMaxRunSeconds = 3600;

struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Options {
    bool headless = false;
    std::string scene;  // empty: the first scene of the build
    std::string script;
    float seconds = -1;  // run length in unscaled seconds; negative: until quit
    std::string dump;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    // --size was given. Without it a desktop window opens where the learner left it, or on a first start
    // at three quarters of the display.
    bool sizeGiven = false;
    std::optional<SafeInsets> safeInsets;  // none: the whole screen is safe
    std::string dataDir;
    std::string language;  // stands for the device's system language
    std::string server;    // the school's bowline-server for this run; empty: the stored setting
    std::string serverCa;  // a certificate authority file to trust for that server
    unsigned seed = 12345u;
    enum class Device { Default, Desktop, Handheld } device = Device::Default;
    bool fullScreen = false;
    // A headless run that keeps to the clock, frame by frame, instead of running as fast as it can: for a
    // run that talks to a server, whose answers take real time.
    bool realTime = false;
    bool listScenes = false;
    bool help = false;
    // The networked race from the command line: "server" (the dedicated server, no window), "host" or "join".
    std::string raceRole;
    std::string raceAddress;  // the host to join
    int racePort = 47810;
    std::string raceName;    // the learner's name in the lobby; empty: the one the race card remembers
    int raceColor = -1;      // 1 to 8, the race card's colours in order; -1: the one the race card remembers
    std::string raceCourse;  // a course layout among the game's resources; empty: the race's own
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // names the bad argument when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace bowline
