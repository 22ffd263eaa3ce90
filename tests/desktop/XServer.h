#pragma once

// A real X server for one test: Debian's Xvfb at a chosen screen size, a window manager on it as a
// desktop has, and the X server's own account of where windows are. Everything started here is ended
// (by its process id) when the object goes.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace desktop_test {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};
std::string Describe(const Rect& rect);

// Title bar and borders that the window manager put around a window.
struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A program started with its output in a log file; killed when still running at the end.
class Child {
public:
    Child() = default;
    Child(const std::vector<std::string>& command, const std::vector<std::string>& environment,
          const std::filesystem::path& log);
    ~Child();
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;

    bool started() const { return _pid > 0; }
    // The exit code once the program has ended within the time, else none (and it is still running).
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    bool running();
    void Stop();

private:
    pid_t _pid = -1;
    std::optional<int> _exitCode;
};

class XServer {
public:
    // Starts Xvfb at width x height. When it cannot start, started() is false and whyNot() says why.
    XServer(int width, int height, const std::filesystem::path& logFolder);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool started() const { return _display != nullptr; }
    const std::string& whyNot() const { return _whyNot; }
    const std::string& name() const { return _name; }  // ":N"

    // Starts openbox and waits until it has taken the screen; false (with why) when it did not.
    bool StartWindowManager(const std::filesystem::path& log, std::string& why);
    // What a desktop panel leaves for windows, as the window manager announces it.
    void SetWorkArea(const Rect& area);
    std::optional<Rect> workArea();

    // The top-level window of a client whose title is `title`, once mapped; 0 when there is none.
    unsigned long FindWindow(const std::string& title);
    // The window's inside on the screen, and what the window manager put around it.
    std::optional<Rect> Geometry(unsigned long window);
    Extents FrameExtents(unsigned long window);
    // The smallest size the window tells the window manager it may be given; none when it sets none.
    std::optional<Rect> MinimumSize(unsigned long window);

private:
    std::string _name;
    std::string _whyNot;
    _XDisplay* _display = nullptr;
    Child _server;
    Child _windowManager;
};

// Repeats `check` every 20 ms until it holds or the time is up; whether it held.
template <typename Check>
bool WaitUntil(std::chrono::milliseconds limit, Check check) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        if (check()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace desktop_test
