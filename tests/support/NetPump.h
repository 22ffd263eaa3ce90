#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Runs `poll` (which services every network end of a test) until `done` holds or `seconds` of real time
// pass; true when it held. Real sockets on loopback answer within milliseconds, so the limit only matters
// when something is broken.
inline bool PumpUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      double seconds = 3.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    poll();
    return done();
}

// Keeps polling for `seconds` of real time whatever happens: for checking that something does NOT arrive.
inline void PumpFor(const std::function<void()>& poll, double seconds) {
    PumpUntil(
        poll, [] { return false; }, seconds);
}

inline double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace testing_support
