/*
 * Runs a private Xvfb with a window manager on it for a test, and asks that X server where windows
 * are. The XServer constructor starts Xvfb, learns its display number through a pipe and opens the
 * connection that the later queries share, so those queries need started() to be true.
 * StartWindowManager then puts openbox on that display, and the work area, window and frame
 * queries read what it and the clients left there. Both programs are held as Child objects, which
 * start, reap and end one process each.
 */
#include "desktop/XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

// POSIX leaves this declaration to the program. The array ends with a null pointer, which is what
// stops the loop in EnvironmentWith.
extern char** environ;

namespace desktop_test {

namespace {

// Walks PATH in order as a shell does, because execve in Child takes a path and searches nothing.
// An empty PATH entry gives the bare name, so the current folder is tried.
std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With <= an empty entry after a trailing colon is still looked at. The last entry sets end to
    // the size, so start becomes size + 1 and the loop ends.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

// The environment of this process with the given NAME=value entries put in.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::map<std::string, std::string> all;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        all[text.substr(0, text.find('='))] = text;
    }
    // Keyed by name and applied last, so "DISPLAY=:99" replaces an inherited DISPLAY instead of
    // standing beside it.
    for (const std::string& change : changes) all[change.substr(0, change.find('='))] = change;
    std::vector<std::string> out;
    for (auto& [name, text] : all) out.push_back(text);
    return out;
}

// Tells whether an X call failed instead of ending the test program, as Xlib's own handler would.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Reads a property of 32-bit numbers. None means that the property or the window is not there; a
// property in another format gives an empty list, so callers check the size before indexing.
std::optional<std::vector<long>> CardinalProperty(Display* display, Window window, const char* name) {
    // True looks the name up without creating it: a name no client has used yet gives None, and no
    // window can have that property.
    Atom atom = XInternAtom(display, name, True);
    if (atom == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, 64, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        !data) {
        return std::nullopt;
    }
    std::vector<long> values;
    if (format == 32) {
        // Xlib hands out format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading them
        // as int would split each value in two.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    XFree(data);
    return values;
}

}  // namespace

std::string Describe(const Rect& rect) {
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " + std::to_string(rect.x) +
           "," + std::to_string(rect.y);
}

Child::Child(const std::vector<std::string>& command, const std::vector<std::string>& environment,
             const std::filesystem::path& log) {
    // All strings and pointer arrays are built before fork, so that the child only makes system
    // calls before execve. The pointers borrow from `command` and `env`, which outlive that call.
    std::vector<std::string> env = EnvironmentWith(environment);
    std::vector<char*> argv, envp;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // When fork fails _pid is -1, and the object behaves like one that was never started.
    _pid = fork();
    if (_pid == 0) {
        // Ended with the test program, even when that is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (out >= 0) {
            // The copies made by dup2 do not carry O_CLOEXEC, so the program keeps its output
            // while the original descriptor closes at execve.
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0) dup2(nothing, STDIN_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve failed. _exit skips the exit handlers and buffers copied from
        // the test program; 127 is the shell's code for a command that could not be run.
        _exit(127);
    }
    if (out >= 0) close(out);
}

Child::~Child() {
    Stop();
}

Child::Child(Child&& other) noexcept : _pid(other._pid), _exitCode(other._exitCode) {
    // Only one object may own the process, otherwise the destructor of the emptied one would end
    // it.
    other._pid = -1;
}

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        Stop();
        _pid = other._pid;
        _exitCode = other._exitCode;
        other._pid = -1;
    }
    return *this;
}

std::optional<int> Child::WaitForExit(std::chrono::milliseconds limit) {
    if (_exitCode) return _exitCode;
    if (_pid <= 0) return std::nullopt;
    WaitUntil(limit, [&] {
        int status = 0;
        const pid_t done = waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            // A signal's death is reported as a shell does: SIGTERM (15) gives 143, SIGKILL (9)
            // gives 137.
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Once reaped, the process id may be given to another process, so it must not be
            // signalled again.
            _pid = -1;
            return true;
        }
        return done < 0;
    });
    return _exitCode;
}

bool Child::running() {
    // The _pid test comes first because WaitForExit also returns none for a program never started.
    // A limit of 0 still checks once, and reaps the program if it has ended.
    return _pid > 0 && !WaitForExit(std::chrono::milliseconds(0));
}

// Asks with SIGTERM, then forces with SIGKILL after five seconds. A second call does nothing,
// since _pid is -1 by then.
void Child::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(5))) {
        kill(_pid, SIGKILL);
        WaitForExit(std::chrono::seconds(5));
    }
    _pid = -1;
}

XServer::XServer(int width, int height, const std::filesystem::path& logFolder) {
    const std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) {
        _whyNot = "Xvfb is not installed";
        return;
    }
    // Xvfb picks a free display itself and writes its number to the pipe once it takes connections.
    int ready[2];
    if (pipe(ready) != 0) {
        _whyNot = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    // Only the write end is meant for Xvfb; it stays open across execve, and its number goes on
    // the command line.
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    _server = Child({*xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten",
                     "tcp", "-noreset"},
                    {}, logFolder / ("xvfb-" + screen + ".log"));
    // Must follow the start of Xvfb, which needs its own copy. With this one closed, read returns
    // 0 as soon as Xvfb ends, instead of waiting out the 20 seconds.
    close(ready[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        pollfd wait{ready[0], POLLIN, 0};
        if (poll(&wait, 1, 200) <= 0) continue;
        char text[32];
        const ssize_t got = read(ready[0], text, sizeof text);
        if (got <= 0) break;  // Xvfb ended without a display
        // The number may come in pieces, so it is gathered until the newline: "99\n" becomes the
        // name ":99".
        number.append(text, static_cast<size_t>(got));
        if (number.find('\n') != std::string::npos) break;
    }
    close(ready[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        _whyNot = "Xvfb did not start (see " + (logFolder / ("xvfb-" + screen + ".log")).string() + ")";
        _server.Stop();
        return;
    }
    _name = ":" + number;
    // The handler holds for the whole process. With it, a query on a window that has just gone
    // returns failure, which the methods below turn into none or 0.
    XSetErrorHandler(IgnoreXError);
    _display = XOpenDisplay(_name.c_str());
    if (!_display) _whyNot = "Xvfb started on " + _name + " but takes no connection";
}

XServer::~XServer() {
    // Closed while the server still runs: Xlib ends the program when it finds the connection lost,
    // and IgnoreXError does not cover that case. The window manager also goes before its server.
    if (_display) XCloseDisplay(_display);
    _windowManager.Stop();
    _server.Stop();
}

bool XServer::StartWindowManager(const std::filesystem::path& log, std::string& why) {
    const std::optional<std::string> openbox = FindProgram("openbox");
    if (!openbox) {
        why = "openbox is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    _windowManager = Child({*openbox, "--sm-disable"}, {"DISPLAY=" + _name}, log);
    // A running process is not enough: both root properties must be there, the work area with its
    // first four numbers, before workArea() can answer.
    const bool up = WaitUntil(std::chrono::seconds(20), [&] {
        auto check = CardinalProperty(_display, DefaultRootWindow(_display), "_NET_SUPPORTING_WM_CHECK");
        auto area = CardinalProperty(_display, DefaultRootWindow(_display), "_NET_WORKAREA");
        return check && !check->empty() && area && area->size() >= 4;
    });
    if (!up) why = "openbox did not take the screen within 20 seconds (see " + log.string() + ")";
    return up;
}

void XServer::SetWorkArea(const Rect& area) {
    // Every desktop, as a window manager writes it; SDL reads the first.
    std::vector<long> values;
    for (int desktop = 0; desktop < 4; ++desktop)
        values.insert(values.end(), {area.x, area.y, area.width, area.height});
    Atom atom = XInternAtom(_display, "_NET_WORKAREA", False);
    XChangeProperty(_display, DefaultRootWindow(_display), atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    // Waits until the server has handled the change, so that a client asking afterwards sees the
    // new area.
    XSync(_display, False);
}

std::optional<Rect> XServer::workArea() {
    auto values = CardinalProperty(_display, DefaultRootWindow(_display), "_NET_WORKAREA");
    if (!values || values->size() < 4) return std::nullopt;
    return Rect{static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
                static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
}

// Searches depth first from the root, because a window manager puts client windows inside its own
// frames, below the root's direct children.
unsigned long XServer::FindWindow(const std::string& title) {
    std::function<Window(Window)> search = [&](Window parent) -> Window {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(_display, parent, &root, &up, &children, &count)) return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(_display, children[i], &name) && name) {
                XWindowAttributes attributes{};
                // IsViewable means that the window and all its ancestors are mapped, so a matching
                // window in a frame not yet shown is passed over.
                if (title == name && XGetWindowAttributes(_display, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
                XFree(name);
            }
            if (!found) found = search(children[i]);
        }
        if (children) XFree(children);
        return found;
    };
    XSync(_display, False);
    return search(DefaultRootWindow(_display));
}

std::optional<Rect> XServer::Geometry(unsigned long window) {
    XSync(_display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(_display, window, &attributes)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be the frame.
    // Translating the window's own corner 0,0 to the root gives its place on the screen.
    if (!XTranslateCoordinates(_display, window, DefaultRootWindow(_display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return Rect{x, y, attributes.width, attributes.height};
}

std::optional<Rect> XServer::MinimumSize(unsigned long window) {
    XSizeHints hints{};
    long supplied = 0;
    // The hints may exist without a minimum size; only the PMinSize flag makes the two numbers
    // meaningful.
    if (!XGetWMNormalHints(_display, window, &hints, &supplied) || !(hints.flags & PMinSize))
        return std::nullopt;
    return Rect{0, 0, hints.min_width, hints.min_height};
}

Extents XServer::FrameExtents(unsigned long window) {
    auto values = CardinalProperty(_display, window, "_NET_FRAME_EXTENTS");
    if (!values || values->size() < 4) return {};
    // The property's order is left, right, top, bottom, the same as the fields of Extents: 1, 1,
    // 20, 5 is a top of 20 and a bottom of 5.
    return {static_cast<int>((*values)[0]), static_cast<int>((*values)[1]), static_cast<int>((*values)[2]),
            static_cast<int>((*values)[3])};
}

}  // namespace desktop_test
