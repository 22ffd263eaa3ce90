#pragma once

#include <memory>
#include <string>

#include "server/Server.h"
#include "support/TempDir.h"

namespace testing_support {

// A real bowline-server on a free port of 127.0.0.1 with a fresh SQLite file, for the game's clients to
// talk to. Only test programs that link bowline_server_core include this.
class RunningServer {
public:
    explicit RunningServer(bool rateLimited = false) { Start(rateLimited); }
    ~RunningServer() { Stop(); }

    void Start(bool rateLimited = false) {
        bowline_server::ServerSettings settings;
        settings.port = _port;  // 0 the first time; the same port again after a Stop
        settings.dataDir = folder.path().string();
        settings.logRequests = false;
        if (!rateLimited) settings.requestsPerSecond = 0;
        _server =
            std::make_unique<bowline_server::BowlineServer>(settings, bowline_server::OpenStorage(settings));
        _port = _server->Bind();
        _server->Start();
    }
    // Takes the server away (the game is "offline"); Start() brings it back on the same port and file.
    void Stop() { _server.reset(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    bowline_server::Storage& storage() { return _server->storage(); }
    int port() const { return _port; }

    TempDir folder;

private:
    std::unique_ptr<bowline_server::BowlineServer> _server;
    int _port = 0;
};

}  // namespace testing_support
