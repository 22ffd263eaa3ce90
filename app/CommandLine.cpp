/*
 * Turns the argument list into an Options value or one error message. ParseCommandLine walks the
 * arguments once, left to right; its value helper consumes the argument after an option, and the
 * small parsers above it accept number text only when all of it is used. Checks that weigh several
 * options together wait until the loop has ended, so the order of the arguments does not matter to
 * them. The first fault ends the parse and drops what was gathered so far.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/platform/Screen.h"

namespace bowline {

namespace {

// std::stof throws on text without a number and on values out of range, and the catch turns both
// into false. It also stops quietly at the first odd character and accepts "inf" and "nan", so
// "5s" is refused by the length check and "inf" by isfinite. On failure out keeps its old value.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        float value = std::stof(text, &used);
        if (used != text.size() || !std::isfinite(value)) return false;
        out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// from_chars takes no sign, no leading space and no locale, so "-1", "+1" and " 1" all fail, as do
// empty text and a number too large for unsigned. The end check refuses trailing characters, but
// by then out is already written: "12px" returns false with out at 12.
bool ParseUnsigned(const std::string& text, unsigned& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not wholly a number. Width and height are written only after both sides pass, so a refused
// size leaves the caller's values alone.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Needs exactly four whole numbers from 0 to 4096. Fields are filled as they are read, so a
// failure can leave insets half written; the caller passes a local and copies it only on success.
bool ParseInsets(const std::string& text, SafeInsets& insets) {
    int* const fields[] = {&insets.left, &insets.top, &insets.right, &insets.bottom};
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        // A comma must follow the first three fields and must not follow the fourth. "10,0,10"
        // fails at i = 2, where no comma is found, and "1,2,3,4,5" fails at i = 3, where one is.
        if ((comma == std::string::npos) != (i == 3)) return false;
        unsigned value = 0;
        // For the last field comma is npos, so the length is huge and substr cuts it to the rest
        // of the text.
        if (!ParseUnsigned(text.substr(start, comma - start), value) || value > 4096) return false;
        *fields[i] = static_cast<int>(value);
        // After the fourth field this wraps round to 0, which is harmless because the loop is
        // over.
        start = comma + 1;
    }
    return true;
}

}  // namespace

// Fixed text that nothing ties to the parser: an option added to ParseCommandLine has to be added
// here by hand.
std::string UsageText() {
    return "usage: bowline [--headless] [--scene NAME] [--script FILE] [--seconds S] [--dump FILE]\n"
           "               [--screenshot FILE] [--size WxH] [--data-dir DIR] [--language en-us|de]\n"
           "               [--seed N] [--desktop|--handheld] [--fullscreen] [--safe-insets L,T,R,B]\n"
           "               [--server http(s)://HOST[:PORT]] [--server-ca FILE] [--real-time]\n"
           "       bowline --race-server [--port N] [--seconds S] [--data-dir DIR]\n"
           "       bowline [--race-host | --race-join ADDRESS] [--port N] [--race-name NAME]\n"
           "               [--race-color 1-8] [--race-course levels/FILE.json] [options above]\n"
           "       bowline --list-scenes\n"
           "       bowline --help\n";
}

// Expects the arguments without the program's name, since the first entry is parsed like the
// others and would be refused as unknown.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // An empty value names nothing: `--scene ""` is as wrong as `--scene` alone.
        auto value = [&](std::string& out) {
            // A following argument that starts with "--" counts as the next option, so "--scene
            // --headless" reports a missing scene name. A single dash passes: "--seconds -5"
            // reaches the number check and is refused there.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return false;
            // Advancing the loop's own index keeps the value from being parsed as an option on the
            // next turn.
            out = arguments[++i];
            return !out.empty();
        };
        // Stays empty when the value is missing, so the messages below then quote ''.
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--desktop" || arg == "--handheld") {
            const auto device = arg == "--desktop" ? Options::Device::Desktop : Options::Device::Handheld;
            // Repeating the same flag is accepted; only the two different ones clash.
            if (options.device != Options::Device::Default && options.device != device) {
                return fail("--desktop and --handheld cannot both be given");
            }
            options.device = device;
        } else if (arg == "--fullscreen") {
            options.fullScreen = true;
        } else if (arg == "--real-time") {
            options.realTime = true;
        } else if (arg == "--list-scenes") {
            options.listScenes = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still gives an error
            // instead of the help.
            options.help = true;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return fail("--scene needs a scene name");
        } else if (arg == "--script") {
            if (!value(options.script)) return fail("--script needs a file");
        } else if (arg == "--dump") {
            if (!value(options.dump)) return fail("--dump needs a file");
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return fail("--screenshot needs a file");
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return fail("--data-dir needs a folder");
        } else if (arg == "--server") {
            if (!value(options.server)) return fail("--server needs an address (https://host:port)");
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            if (options.server.rfind("http://", 0) != 0 && options.server.rfind("https://", 0) != 0)
                return fail("--server '" + options.server + "' is not an http:// or https:// address");
        } else if (arg == "--server-ca") {
            if (!value(options.serverCa)) return fail("--server-ca needs a certificate file");
        } else if (arg == "--language") {
            if (!value(options.language)) return fail("--language needs a language code (en-us or de)");
            if (options.language != "en-us" && options.language != "de") {
                return fail("--language '" + options.language + "' is not one of en-us, de");
            }
        } else if (arg == "--seconds") {
            // Negative lengths are refused because a negative value in Options means no limit was
            // given.
            if (!value(text) || !ParseFloat(text, options.seconds) || options.seconds < 0) {
                return fail("--seconds needs a number of seconds, not '" + text + "'");
            }
            // The limit itself is allowed: 3600 passes and 3601 fails.
            if (options.seconds > kMaxRunSeconds) {
                return fail("--seconds " + text + " is longer than the longest run (" +
                            std::to_string(static_cast<int>(kMaxRunSeconds)) + " seconds)");
            }
        } else if (arg == "--seed") {
            if (!value(text) || !ParseUnsigned(text, options.seed)) {
                return fail("--seed needs a whole number, not '" + text + "'");
            }
        } else if (arg == "--size") {
            if (!value(text) || !ParseSize(text, options.width, options.height)) {
                return fail("--size needs WIDTHxHEIGHT (64 to 8192 each), not '" + text + "'");
            }
            // Tells a given 1280x720 from the default of the same numbers; Run recalls the last
            // window only when no size was given.
            options.sizeGiven = true;
        } else if (arg == "--race-server" || arg == "--race-host") {
            const std::string role = arg == "--race-server" ? "server" : "host";
            // Naming the same role twice is accepted, a second and different role is not.
            if (!options.raceRole.empty() && options.raceRole != role) {
                return fail("only one of --race-server, --race-host and --race-join can be given");
            }
            options.raceRole = role;
        } else if (arg == "--race-join") {
            if (!options.raceRole.empty() && options.raceRole != "join") {
                return fail("only one of --race-server, --race-host and --race-join can be given");
            }
            options.raceRole = "join";
            if (!value(options.raceAddress)) return fail("--race-join needs the host's address");
        } else if (arg == "--port") {
            unsigned port = 0;
            // The upper bound also lets CarryRaceOptions narrow the port to 16 bits without
            // changing it.
            if (!value(text) || !ParseUnsigned(text, port) || port < 1 || port > 65535) {
                return fail("--port needs a port number from 1 to 65535, not '" + text + "'");
            }
            options.racePort = static_cast<int>(port);
        } else if (arg == "--race-name") {
            if (!value(options.raceName)) return fail("--race-name needs a name");
        } else if (arg == "--race-color") {
            unsigned colour = 0;
            if (!value(text) || !ParseUnsigned(text, colour) || colour < 1 || colour > 8) {
                return fail("--race-color needs a colour number from 1 to 8, not '" + text + "'");
            }
            // Kept counting from 1, with -1 for not given; CarryRaceOptions subtracts one to index
            // the colours.
            options.raceColor = static_cast<int>(colour);
        } else if (arg == "--race-course") {
            if (!value(options.raceCourse))
                return fail("--race-course needs a course file (levels/....json)");
        } else if (arg == "--safe-insets") {
            SafeInsets insets;
            if (!value(text) || !ParseInsets(text, insets)) {
                return fail("--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels, not '" + text + "'");
            }
            options.safeInsets = insets;
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    // Checked after the loop so that "--scene X --race-server" and "--race-server --scene X" are
    // refused alike.
    if (options.raceRole == "server") {
        if (!options.scene.empty() || !options.script.empty() || !options.screenshot.empty()) {
            return fail("--race-server runs no scene, script or screenshot of its own");
        }
        options.headless = true;
    }
    // A phone or tablet has the screen it has; a window on a desktop is drawn no smaller than the minimum.
    const engine::WindowSize minimum = engine::kMinimumWindowSize;
    // Applies to the default size too, and either side being too small is enough to refuse.
    if (options.device != Options::Device::Handheld &&
        (options.width < minimum.width || options.height < minimum.height)) {
        return fail("--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    " is smaller than the smallest window the game draws for (" +
                    std::to_string(minimum.width) + "x" + std::to_string(minimum.height) +
                    "); a phone or tablet screen of that size needs --handheld");
    }
    if (const auto& insets = options.safeInsets) {
        // At least 64 pixels must stay visible each way: on a 1280 wide screen left and right may
        // add up to 1216. Sizes start at 64, so the right side is never negative, and insets of at
        // most 4096 each cannot overflow the sum.
        if (insets->left + insets->right > options.width - 64 ||
            insets->top + insets->bottom > options.height - 64) {
            return fail("--safe-insets leave less than 64 pixels of a " + std::to_string(options.width) +
                        "x" + std::to_string(options.height) + " screen");
        }
    }
    return {options, {}};
}

}  // namespace bowline
