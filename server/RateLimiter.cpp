/*
 * Charges each request one token from its client's bucket and refills buckets from elapsed time
 * when they are next used, so no timer is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace bowline_server {

namespace {
constexpr std::size_t kMaxBuckets = 10000;
}

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
    if (_perSecond <= 0) return true;
    std::lock_guard lock(_mutex);
    auto found = _buckets.find(client);
    if (found == _buckets.end()) {
        if (_buckets.size() >= kMaxBuckets) Prune(now);
        found = _buckets.emplace(client, Bucket{_burst, now}).first;
    }
    Bucket& bucket = found->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    // With the default argument the clock is read before the lock, so elapsed can be negative; the
    // clamp keeps that from draining tokens. At 2 a second, 1.5 idle seconds add 3 tokens.
    bucket.tokens = std::min(_burst, bucket.tokens + std::max(0.0, elapsed) * _perSecond);
    bucket.last = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::Prune(Clock::time_point now) {
    // A bucket that has refilled completely holds nothing worth keeping.
    const auto full = std::chrono::duration<double>(_burst / _perSecond);
    std::erase_if(_buckets, [&](const auto& entry) { return now - entry.second.last > full; });
    if (_buckets.size() >= kMaxBuckets) _buckets.clear();
}

}  // namespace bowline_server
