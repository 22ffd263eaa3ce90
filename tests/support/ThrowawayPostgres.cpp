/*
 * Runs a private PostgreSQL cluster through shell commands: the constructor makes a folder,
 * initialises the cluster in it, picks a port and starts the server. The first step to fail leaves
 * its reason in _whyNot and _running false, so callers check running() before CreateDatabase().
 * The destructor stops the server before deleting the folder that holds its data.
 */
#include "support/ThrowawayPostgres.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {
namespace {
constexpr const char* kPostgresBin = "/usr/lib/postgresql/15/bin/";
}

int FreeLoopbackPort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back; if either call fails
    // the result stays 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(sock);
    return port;
}

std::string ThrowawayPostgres::Command(const std::string& program) const {
    const std::string path = std::string(kPostgresBin) + program;
    return geteuid() == 0 ? "runuser -u postgres -- " + path : path;
}

ThrowawayPostgres::ThrowawayPostgres() {
    if (!std::filesystem::exists(std::string(kPostgresBin) + "initdb")) {
        _whyNot = std::string("PostgreSQL is not installed (no ") + kPostgresBin +
                  "initdb; apt-get install postgresql)";
        return;
    }
    // mkdtemp overwrites the X's in place, so this must be a writable array, and it holds the real
    // path afterwards.
    char pattern[] = "/tmp/bowline-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        _whyNot = "cannot make a temporary folder";
        return;
    }
    _folder = pattern;
    // mkdtemp gives access to the creating user alone, so initdb under the postgres account could
    // not write here without the chown.
    if (geteuid() == 0 && std::system(("chown postgres " + _folder.string()).c_str()) != 0) {
        _whyNot = "cannot hand the temporary folder to the postgres account";
        return;
    }
    const std::string data = (_folder / "data").string();
    if (std::system((Command("initdb") + " -D " + data + " -A trust -U bowline -E UTF8 --no-sync > " +
                     (_folder / "initdb.log").string() + " 2>&1")
                        .c_str()) != 0) {
        _whyNot = "initdb failed (see " + (_folder / "initdb.log").string() + ")";
        return;
    }
    _port = FreeLoopbackPort();
    // The Unix socket goes into the folder too, and fsync is off because the data need not survive
    // a crash.
    const std::string options = "-p " + std::to_string(_port) + " -k " + _folder.string() +
                                " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300";
    // With -w, pg_ctl returns once the server is ready, so _running also means that connections
    // can be made.
    if (std::system((Command("pg_ctl") + " -D " + data + " -o '" + options + "' -l " +
                     (_folder / "server.log").string() + " -w -s start")
                        .c_str()) != 0) {
        _whyNot = "pg_ctl could not start the server (see " + (_folder / "server.log").string() + ")";
        return;
    }
    _running = true;
}

ThrowawayPostgres::~ThrowawayPostgres() {
    if (_running)
        std::system(
            (Command("pg_ctl") + " -D " + (_folder / "data").string() + " -m immediate -s stop").c_str());
    std::error_code error;
    // The folder is empty here if the constructor returned before mkdtemp succeeded.
    if (!_folder.empty()) std::filesystem::remove_all(_folder, error);
}

std::string ThrowawayPostgres::CreateDatabase() {
    const std::string name = "bowline_test_" + std::to_string(++_databases);
    const std::string command = std::string(kPostgresBin) + "createdb -h 127.0.0.1 -p " +
                                std::to_string(_port) + " -U bowline " + name;
    // The counter has already advanced, so a failed name is not tried again; the caller gets an
    // empty string.
    if (std::system(command.c_str()) != 0) return {};
    return "postgresql://bowline@127.0.0.1:" + std::to_string(_port) + "/" + name;
}

}  // namespace testing_support
