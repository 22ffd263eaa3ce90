// bowline-server: the sailing school's own server for ghost paths, leaderboards, registrations, push
// subscriptions and analytics. Start it with a data folder; without --database it keeps one SQLite file
// there.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/Server.h"
#include "server/Version.h"

namespace {

constexpr const char* kUsage =
    "usage: bowline-server [--port N] [--host ADDRESS] [--data-dir DIR] [--database postgresql://...]\n"
    "                      [--tls-cert FILE --tls-key FILE] [--rate-limit PER_SECOND] [--burst N]\n"
    "                      [--threads N] [--allow-origin ORIGIN]... [--quiet]\n";

// Returns the number or throws std::invalid_argument, which main answers with the usage text.
int NumberArgument(const std::string& option, const std::string& value, int low, int high) {
    try {
        std::size_t used = 0;
        const int number = std::stoi(value, &used);
        // stoi stops at the first character that is no digit: "80a" gives 80 with `used` at 2 of
        // 3, and is refused. Numbers out of range fall through to the same message, as do the
        // exceptions stoi throws for text or overflow.
        if (used == value.size() && number >= low && number <= high) return number;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " takes a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ", not \"" + value + "\"");
}

// Starts from the defaults in ServerSettings and overwrites what the options name. A repeated
// option replaces the earlier value, except --allow-origin, which adds to the list.
bowline_server::ServerSettings ParseArguments(const std::vector<std::string>& arguments) {
    bowline_server::ServerSettings settings;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The one option without a value, so it is handled before the next argument is claimed.
        if (option == "--quiet") {
            settings.logRequests = false;
            continue;
        }
        if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
        // Moves `i` on to the value, so the loop continues with the option after it.
        const std::string& value = arguments[++i];
        if (option == "--port")
            settings.port = NumberArgument(option, value, 0, 65535);
        else if (option == "--host")
            settings.host = value;
        else if (option == "--data-dir")
            settings.dataDir = value;
        else if (option == "--database")
            settings.database = value;
        else if (option == "--tls-cert")
            settings.tlsCertificate = value;
        else if (option == "--tls-key")
            settings.tlsKey = value;
        else if (option == "--rate-limit")
            settings.requestsPerSecond = NumberArgument(option, value, 0, 1000000);
        else if (option == "--burst")
            settings.requestBurst = NumberArgument(option, value, 1, 1000000);
        else if (option == "--allow-origin") {
            // Also refuses an empty value, which back() below relies on.
            if (value != "*" && value.find("://") == std::string::npos)
                throw std::invalid_argument(
                    "--allow-origin takes an origin such as https://play.example.org "
                    "or *, not \"" +
                    value + "\"");
            // A browser's Origin never ends in "/", so an address copied with one still matches.
            settings.allowedOrigins.push_back(value.back() == '/' ? value.substr(0, value.size() - 1)
                                                                  : value);
        } else if (option == "--threads")
            settings.threads = NumberArgument(option, value, 1, 256);
        else
            throw std::invalid_argument("unknown option " + option);
    }
    return settings;
}

}  // namespace

// Exits with 0 after help or an ordinary stop, 2 for a bad command line and 1 for other failures
// such as an address that cannot be bound.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Recognised only as the first argument; later on it would be read as an option that takes a
    // value.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    try {
        const bowline_server::ServerSettings settings = ParseArguments(arguments);
        // The signals are taken by a thread of our own, so stopping is an ordinary call, not a handler's.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Must come before any thread is started: threads inherit the mask, and a thread with
        // SIGTERM unblocked could receive it and end the process instead of leaving it to sigwait.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        // The server takes ownership of the storage, and gets its own copy of the settings, which
        // are still read below.
        bowline_server::BowlineServer server(settings, bowline_server::OpenStorage(settings));
        // Binding comes before the message, so the line shows the real port even when 0 was asked
        // for.
        const int port = server.Bind();
        std::printf("%s %s listening on %s://%s:%d\n", bowline_server::kServerName,
                    bowline_server::kServerVersion, settings.tlsCertificate.empty() ? "http" : "https",
                    settings.host.c_str(), port);
        // Output to a pipe or file is buffered, and a program waiting for this line would not see
        // it while the server runs.
        std::fflush(stdout);
        // Holds references to locals of this block, which is why it is joined before the block
        // ends.
        std::thread stopper([&server, &stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        // Blocks the main thread until the stopper calls Stop() or the server ends by itself.
        server.Serve();
        // Serve ended on its own (the socket failed): let the stopper go too.
        kill(getpid(), SIGTERM);
        // The signal is blocked, so the kill above only leaves it pending until sigwait takes it.
        // After a stop by signal the stopper is already done, and the extra SIGTERM stays pending
        // without ending the process.
        stopper.join();
        return 0;
    } catch (const std::invalid_argument& bad) {
        // This handler must stand before the general one, since std::invalid_argument derives from
        // std::exception.
        std::fprintf(stderr, "bowline-server: %s\n%s", bad.what(), kUsage);
        return 2;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bowline-server: %s\n", failure.what());
        return 1;
    }
}
