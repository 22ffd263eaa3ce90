#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/Storage.h"

namespace httplib {
class Server;
}

namespace bowline_server {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 picks a free port
    std::string dataDir = ".";
    std::string database;  // a postgresql:// connection string; empty keeps SQLite in dataDir
    std::string tlsCertificate;
    std::string tlsKey;
    double requestsPerSecond = 20;  // per client address; 0 turns the limit off
    double requestBurst = 60;
    std::size_t maxBodyBytes = 4u << 20;
    std::size_t maxFrames = 20000;  // 83 minutes at four samples a second
    int threads = 8;
    bool logRequests = true;
    // Web origins ("https://play.example.org") whose pages may call the server from a browser: their
    // requests are answered with CORS headers and their preflights accepted. "*" allows any origin.
    std::vector<std::string> allowedOrigins;
};

class Passwords;
class RateLimiter;

// bowline-server: ghost paths and their leaderboards, registrations, push subscriptions with the newsletter
// addresses, and analytics intake, over HTTP or HTTPS.
class BowlineServer {
public:
    BowlineServer(ServerSettings settings, std::unique_ptr<Storage> storage);
    ~BowlineServer();
    BowlineServer(const BowlineServer&) = delete;
    BowlineServer& operator=(const BowlineServer&) = delete;

    // Binds the listening socket; the port in use (the chosen one when the settings asked for 0). Throws
    // std::runtime_error when the address cannot be bound or the TLS files cannot be read.
    int Bind();
    // Serves until Stop(), on the calling thread.
    void Serve();
    // Serves on a thread of its own (tests, benchmarks); Stop() or the destructor ends it.
    void Start();
    void Stop();
    int port() const { return _port; }
    Storage& storage() { return *_storage; }

private:
    void AddRoutes();

    ServerSettings _settings;
    std::unique_ptr<Storage> _storage;
    std::unique_ptr<Passwords> _passwords;
    std::unique_ptr<RateLimiter> _limiter;
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    int _port = 0;
};

// Opens the storage the settings name: PostgreSQL for a connection string, SQLite in the data folder
// otherwise.
std::unique_ptr<Storage> OpenStorage(const ServerSettings& settings);

}  // namespace bowline_server
