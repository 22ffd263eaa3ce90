/*
 * Simulates a slow, lossy link: Hold() gives each packet a due time or drops it, and Release()
 * hands over those whose time has come. Both rely on _held staying sorted by due time.
 */
#include "engine/net/LinkConditions.h"

#include <algorithm>

namespace engine::net {

// Reseeding makes the same run of losses and jitter repeat. Packets already held keep their due
// times.
void DelayLine::SetConditions(const LinkConditions& conditions) {
    _conditions = conditions;
    _random.seed(conditions.seed);
}

bool DelayLine::Hold(Clock::time_point now, std::uint32_t peer, int channel, std::vector<std::uint8_t> data,
                     bool reliable) {
    if (_held.size() >= capacity) return false;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (!reliable && _conditions.lossFraction > 0 && unit(_random) < _conditions.lossFraction) return false;
    float delay = _conditions.delaySeconds;
    // Maps 0..1 to -1..1: with delay 0.1, jitter 0.05 and a draw of 0.25, the delay is 0.1 - 0.025
    // = 0.075.
    if (_conditions.jitterSeconds > 0) delay += (unit(_random) * 2 - 1) * _conditions.jitterSeconds;
    delay = std::max(delay, 0.0f);
    auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delay));
    // Reliable packets arrive in the order they were sent, however the jitter fell.
    if (reliable) {
        due = std::max(due, _lastReliableDue);
        _lastReliableDue = due;
    }
    Held held{due, peer, channel, std::move(data)};
    // Inserting after equal times keeps reliable packets in order when the line above gave them
    // the same due time.
    auto at = std::upper_bound(_held.begin(), _held.end(), held.due,
                               [](Clock::time_point t, const Held& h) { return t < h.due; });
    _held.insert(at, std::move(held));
    return true;
}

std::vector<DelayLine::Held> DelayLine::Release(Clock::time_point now) {
    std::vector<Held> due;
    while (!_held.empty() && _held.front().due <= now) {
        due.push_back(std::move(_held.front()));
        _held.pop_front();
    }
    return due;
}

void DelayLine::DropPeer(std::uint32_t peer) {
    std::erase_if(_held, [peer](const Held& h) { return h.peer == peer; });
}

}  // namespace engine::net
