#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine::net {

// A made-up network between two ends, for tests on one machine whose kernel has no network emulation:
// every packet that arrives is held back by `delaySeconds` give or take up to `jitterSeconds`, and
// packets of the unreliable channel are lost with the chance `lossFraction`. Reliable packets keep their
// order, as the transport promises; unreliable ones may overtake one another, as on a real network.
struct LinkConditions {
    float delaySeconds = 0;
    float jitterSeconds = 0;
    float lossFraction = 0;
    std::uint32_t seed = 1;

    bool perfect() const { return delaySeconds <= 0 && jitterSeconds <= 0 && lossFraction <= 0; }
};

using Clock = std::chrono::steady_clock;

// The packets a link is holding back, released in time order. Bounded: a flood beyond `capacity` packets
// is dropped at the door rather than growing the queue.
class DelayLine {
public:
    struct Held {
        Clock::time_point due;
        std::uint32_t peer;
        int channel;
        std::vector<std::uint8_t> data;
    };
    static constexpr std::size_t capacity = 4096;

    void SetConditions(const LinkConditions& conditions);
    const LinkConditions& conditions() const { return _conditions; }
    // False when the packet is lost or the line is full.
    bool Hold(Clock::time_point now, std::uint32_t peer, int channel, std::vector<std::uint8_t> data,
              bool reliable);
    // The packets due by `now`, oldest due first.
    std::vector<Held> Release(Clock::time_point now);
    void DropPeer(std::uint32_t peer);
    std::size_t size() const { return _held.size(); }

private:
    LinkConditions _conditions;
    std::mt19937 _random{1};
    std::deque<Held> _held;
    Clock::time_point _lastReliableDue{};
};

}  // namespace engine::net
