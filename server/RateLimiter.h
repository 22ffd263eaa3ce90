#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace bowline_server {

// A token bucket per client address: `perSecond` requests a second on average, `burst` at once. Old buckets
// are dropped so that many addresses cannot grow the table without bound.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}

    // True when the client may make a request now (and counts it).
    bool Allow(const std::string& client, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point last;
    };
    void Prune(Clock::time_point now);

    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace bowline_server
