// The game's desktop window on real X servers of the screen sizes learners have, checked through the X
// server's own account of the window: the first window, full screen and back, and a remembered window on
// a smaller display.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/XServer.h"
#include "support/TempDir.h"

namespace {

using desktop_test::Child;
using desktop_test::Describe;
using desktop_test::Extents;
using desktop_test::Rect;
using desktop_test::XServer;
using namespace std::chrono_literals;

// Starting the game under a sanitizer on a small machine takes its time; these are outer bounds only.
constexpr auto kWindowAppears = 90s;
constexpr auto kWindowSettles = 20s;
constexpr auto kScreenChanges = 40s;
constexpr auto kGameEnds = 60s;

constexpr const char* kToggle = "Canvas/SafeArea/TopBar/FullScreenButton";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One X server with its window manager, and the game run on it.
class Desktop {
public:
    Desktop(int width, int height, const testing_support::TempDir& temp)
        : _temp(temp), _server(width, height, temp.path()), _width(width), _height(height) {}

    XServer& server() { return _server; }
    bool Prepare(std::optional<Rect> workArea, std::string& why) {
        if (!_server.StartWindowManager(_temp / ("openbox-" + Size() + ".log"), why)) return false;
        if (workArea) _server.SetWorkArea(*workArea);
        return true;
    }
    Rect screen() const { return {0, 0, _width, _height}; }
    std::string Size() const { return std::to_string(_width) + "x" + std::to_string(_height); }

    // Starts the game windowed on the main menu, with `script`, keeping its data in `data`.
    Child StartGame(const std::string& script, const std::filesystem::path& data, const std::string& tag) {
        const std::filesystem::path scriptFile = _temp / (tag + ".txt");
        std::ofstream(scriptFile) << script;
        _gameLog = _temp / (tag + ".log");
        return Child({BOWLINE_EXECUTABLE, "--scene", "MainMenu", "--desktop", "--data-dir", data.string(),
                      "--script", scriptFile.string()},
                     {"DISPLAY=" + _server.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, _gameLog);
    }
    std::string gameLog() const { return ReadAll(_gameLog); }

    // The game's window once the game runs (it has written `ready`, a dump its script asks for after its
    // first frames, by which time the window has its place) and the window has kept one place for a
    // moment.
    std::optional<Rect> SettledWindow(unsigned long& window, const std::filesystem::path& ready) {
        if (!desktop_test::WaitUntil(kWindowAppears, [&] {
                return std::filesystem::exists(ready) && (window = _server.FindWindow("Bowline")) != 0;
            }))
            return std::nullopt;
        std::optional<Rect> last;
        auto since = std::chrono::steady_clock::now();
        desktop_test::WaitUntil(kWindowSettles, [&] {
            const std::optional<Rect> now = _server.Geometry(window);
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - since > 600ms;
        });
        return last;
    }
    bool WaitForGeometry(unsigned long window, const Rect& wanted, std::chrono::seconds limit) {
        return desktop_test::WaitUntil(limit, [&] {
            if (const std::optional<Rect> now = _server.Geometry(window)) _lastSeen = *now;
            return _lastSeen == wanted;
        });
    }
    // Where the window was the last time a wait looked.
    std::string lastSeen() const { return Describe(_lastSeen); }

private:
    const testing_support::TempDir& _temp;
    XServer _server;
    int _width, _height;
    std::filesystem::path _gameLog;
    Rect _lastSeen;
};

// The window with what the window manager drew around it.
Rect Outer(const Rect& inside, const Extents& frame) {
    return {inside.x - frame.left, inside.y - frame.top, inside.width + frame.left + frame.right,
            inside.height + frame.top + frame.bottom};
}

// The game runs a moment, tells it runs (a dump to `ready`) and ends.
std::string QuitScript(const std::filesystem::path& ready) {
    return "1 dump " + ready.string() + "\n3 quit\n";
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

struct ScreenCase {
    const char* name;
    int width, height;
    std::optional<Rect> workArea;   // a desktop panel's; none: the whole screen
    int windowWidth, windowHeight;  // three quarters of the screen
};

TEST(DesktopWindow, OnEveryScreenTheFirstWindowFitsCentredAndFullScreenComesBackToIt) {
    const std::vector<ScreenCase> cases{
        {"the common laptop", 1366, 768, std::nullopt, 1024, 576},
        {"a 16:10 laptop", 1280, 800, std::nullopt, 960, 600},
        // A panel at the top and a taller one at the bottom, as many desktops have.
        {"a full HD monitor with panels", 1920, 1080, Rect{0, 32, 1920, 1000}, 1440, 810},
        {"a 4K monitor", 3840, 2160, std::nullopt, 2880, 1620},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::TempDir temp;
        Desktop desktop(c.width, c.height, temp);
        if (!desktop.server().started()) {
            GTEST_SKIP() << "no X server: " << desktop.server().whyNot();
        }
        std::string why;
        ASSERT_TRUE(desktop.Prepare(c.workArea, why)) << why;

        // The learner taps through the welcome panel, presses the full-screen button, and again, and closes
        // the game.
        const std::filesystem::path dump = temp / "windowed.json";
        Child game = desktop.StartGame("1 dump " + dump.string() + "\n2 click Canvas/StartPanel\n5 click " +
                                           kToggle + "\n8 click " + kToggle + "\n11 quit\n",
                                       temp / "data", "first");
        unsigned long window = 0;
        const std::optional<Rect> first = desktop.SettledWindow(window, dump);
        ASSERT_TRUE(first) << "no game window appeared\n" << desktop.gameLog();
        const Rect usable = desktop.server().workArea().value_or(desktop.screen());
        if (c.workArea) {
            EXPECT_EQ(usable, *c.workArea) << "the panel's work area stays announced";
        }
        const Rect outer = Outer(*first, desktop.server().FrameExtents(window));
        EXPECT_EQ(first->width, c.windowWidth) << Describe(*first);
        EXPECT_EQ(first->height, c.windowHeight) << Describe(*first);
        EXPECT_TRUE(Contains(usable, outer))
            << "window with its frame " << Describe(outer) << " outside " << Describe(usable);
        // Centred on what the panels leave free: as much room on either side.
        const int left = outer.x - usable.x, right = usable.x + usable.width - outer.x - outer.width;
        const int above = outer.y - usable.y, below = usable.y + usable.height - outer.y - outer.height;
        EXPECT_LE(std::abs(left - right), 1) << Describe(outer) << " in " << Describe(usable);
        EXPECT_LE(std::abs(above - below), 1) << Describe(outer) << " in " << Describe(usable);
        // The learner may make it smaller, down to the size at which every text is still readable.
        EXPECT_EQ(desktop.server().MinimumSize(window), (Rect{0, 0, 960, 540}));

        EXPECT_TRUE(desktop.WaitForGeometry(window, desktop.screen(), kScreenChanges))
            << "not full screen: " << desktop.lastSeen();
        EXPECT_TRUE(desktop.WaitForGeometry(window, *first, kScreenChanges))
            << "leaving full screen gave " << desktop.lastSeen() << ", not the window of before "
            << Describe(*first);
        EXPECT_EQ(game.WaitForExit(kGameEnds), 0) << desktop.gameLog();

        // What the game was told about the display is the X server's screen and the panel's work area.
        const nlohmann::json screen = nlohmann::json::parse(ReadAll(dump), nullptr, false)["screen"];
        ASSERT_TRUE(screen.is_object()) << ReadAll(dump);
        EXPECT_EQ(screen["currentResolution"][0], c.width);
        EXPECT_EQ(screen["currentResolution"][1], c.height);
        EXPECT_EQ(screen["usableArea"], nlohmann::json({usable.x, usable.y, usable.width, usable.height}));
        EXPECT_EQ(screen["width"], c.windowWidth);
        EXPECT_EQ(screen["displayScale"], 1.0);
    }
}

// The game runs a moment, tells it runs, and the learner switches to full screen (or back) and leaves.
std::string ToggleAndQuitScript(const std::filesystem::path& ready) {
    return "1 dump " + ready.string() + "\n2 click Canvas/StartPanel\n4 click " + kToggle + "\n6 quit\n";
}

TEST(DesktopWindow, TheNextRunOpensTheWindowAsLeftAndALargeOneIsBroughtInsideASmallerDisplay) {
    testing_support::TempDir temp;
    const std::filesystem::path data = temp / "data";
    std::optional<Rect> onMonitor;
    {
        Desktop monitor(1920, 1080, temp);
        if (!monitor.server().started()) {
            GTEST_SKIP() << "no X server: " << monitor.server().whyNot();
        }
        std::string why;
        ASSERT_TRUE(monitor.Prepare(std::nullopt, why)) << why;
        Child game = monitor.StartGame(QuitScript(temp / "monitor.json"), data, "monitor");
        unsigned long window = 0;
        onMonitor = monitor.SettledWindow(window, temp / "monitor.json");
        ASSERT_TRUE(onMonitor) << monitor.gameLog();
        ASSERT_EQ(game.WaitForExit(kGameEnds), 0) << monitor.gameLog();

        // The same display again: the same place and size.
        Child again = monitor.StartGame(QuitScript(temp / "again.json"), data, "monitor-again");
        EXPECT_EQ(monitor.SettledWindow(window, temp / "again.json"), onMonitor);
        ASSERT_EQ(again.WaitForExit(kGameEnds), 0) << monitor.gameLog();
    }
    // The laptop without its monitor, its panel at the bottom: the 1440 x 810 window is wider than the
    // whole screen.
    Desktop laptop(1366, 768, temp);
    if (!laptop.server().started()) {
        GTEST_SKIP() << "no X server: " << laptop.server().whyNot();
    }
    std::string why;
    const Rect panel{0, 0, 1366, 740};
    ASSERT_TRUE(laptop.Prepare(panel, why)) << why;
    // This time the learner ends the lesson in full screen.
    Child game = laptop.StartGame(ToggleAndQuitScript(temp / "laptop.json"), data, "laptop");
    unsigned long window = 0;
    const std::optional<Rect> onLaptop = laptop.SettledWindow(window, temp / "laptop.json");
    ASSERT_TRUE(onLaptop) << laptop.gameLog();
    const Rect outer = Outer(*onLaptop, laptop.server().FrameExtents(window));
    EXPECT_TRUE(Contains(panel, outer)) << Describe(outer);
    // As large as the room allows, in the shape the learner gave it.
    const Extents frame = laptop.server().FrameExtents(window);
    const int roomWidth = panel.width - frame.left - frame.right;
    const int roomHeight = panel.height - frame.top - frame.bottom;
    EXPECT_TRUE(onLaptop->width == roomWidth || onLaptop->height == roomHeight) << Describe(*onLaptop);
    EXPECT_NEAR(static_cast<double>(onLaptop->width) / onLaptop->height,
                static_cast<double>(onMonitor->width) / onMonitor->height, 0.005)
        << Describe(*onLaptop);
    EXPECT_TRUE(laptop.WaitForGeometry(window, laptop.screen(), kScreenChanges)) << laptop.lastSeen();
    EXPECT_EQ(game.WaitForExit(kGameEnds), 0) << laptop.gameLog();

    // So the next run starts in full screen, and leaving it gives the window of before.
    Child fullScreen = laptop.StartGame(ToggleAndQuitScript(temp / "full.json"), data, "laptop-full");
    EXPECT_EQ(laptop.SettledWindow(window, temp / "full.json"), laptop.screen());
    EXPECT_TRUE(laptop.WaitForGeometry(window, *onLaptop, kScreenChanges))
        << "leaving full screen gave " << laptop.lastSeen() << ", not " << Describe(*onLaptop);
    EXPECT_EQ(fullScreen.WaitForExit(kGameEnds), 0) << laptop.gameLog();
}

}  // namespace
