/*
 * Judges each boat state against the boat's track, the course and the limits. Heading, area, speed
 * and sequence can turn a state down outright; a move that is too long is shortened instead, and
 * gates are then tested along the stretch that was granted. The track carries the last judged
 * position, sequence and next gate from call to call, so states must be judged in the order they
 * arrive.
 */
#include "game/multiplayer/RaceReferee.h"

#include <algorithm>
#include <cmath>

const char* RefusalName(Verdict::Kind kind) {
    switch (kind) {
        case Verdict::Kind::Accepted:
            return "accepted";
        case Verdict::Kind::Stale:
            return "out-of-order boat state";
        case Verdict::Kind::Jump:
            return "position jump";
        case Verdict::Kind::TooFast:
            return "speed beyond the boat's polar";
        case Verdict::Kind::BadHeading:
            return "heading out of range";
        case Verdict::Kind::OutsideArea:
            return "position outside the course";
        case Verdict::Kind::FinishOutOfOrder:
            return "finish without the checkpoints in order";
    }
    // Reached only by a value outside the enum.
    return "refused";
}

// The early returns leave the track untouched, so the next state is still measured from the last
// good one. A jump or an early finish does update it.
Verdict JudgeBoatState(BoatTrack& track, const engine::net::BoatState& state, double now, bool racing,
                       const RaceCourse& course, const RefereeLimits& limits) {
    Verdict v;
    const engine::Vector2 to{state.x, state.z};
    // Negating the whole range refuses a NaN heading too.
    if (!(state.heading >= 0 && state.heading < 360)) {
        return {Verdict::Kind::BadHeading, std::to_string(state.heading), -1};
    }
    if (std::abs(state.x) > course.areaHalfSize || std::abs(state.z) > course.areaHalfSize) {
        return {Verdict::Kind::OutsideArea, "", -1};
    }
    const float speedCap = limits.maxSpeed * limits.speedSlack;
    if (state.speed < 0 || state.speed > speedCap) {
        return {Verdict::Kind::TooFast, std::to_string(state.speed) + " > " + std::to_string(speedCap), -1};
    }
    if (track.hasState) {
        // Sequences must rise strictly, which drops duplicates and late packets.
        if (state.sequence <= track.sequence) {
            return {Verdict::Kind::Stale,
                    std::to_string(state.sequence) + " after " + std::to_string(track.sequence), -1};
        }
        // The time the boat had for the move: what its sequence numbers claim, but never more than the
        // time that really passed here (a forged sequence buys no distance), with a little slack for a late
        // packet that was held up on the way.
        const double claimed = (state.sequence - track.sequence) / static_cast<double>(limits.stateRate);
        const double passed = now - track.arrival + 0.5;
        // At 20 states a second, going from sequence 10 to 14 claims 0.2 s. If 0.05 s passed here
        // the limit is 0.55 s, so 0.2 s counts; a claim of 10 s would get 0.55 s.
        const double seconds = std::min(claimed, passed);
        const float allowed = static_cast<float>(speedCap * seconds) + limits.jumpSlack;
        const float moved = glm::length(to - track.position);
        engine::Vector2 reached = to;
        if (moved > allowed) {
            // Back at its own start after sinking: a respawn, not a jump.
            const bool respawned = track.hasRespawn && glm::length(to - track.respawn) < 4.0f;
            if (!respawned) {
                v.kind = Verdict::Kind::Jump;
                v.detail = std::to_string(moved) + " m in " + std::to_string(seconds) + " s";
                // The boat goes as far along its line as it was allowed: 5 m granted of 20 m puts
                // it a quarter of the way.
                reached = track.position + (to - track.position) * (allowed / moved);
            }
        }
        // A respawn crosses no gates, though the straight line back to the start may run through
        // some.
        const bool respawn = moved > allowed && v.kind != Verdict::Kind::Jump;
        if (racing && !respawn && track.nextGate < static_cast<int>(course.gates.size())) {
            const int last = static_cast<int>(course.gates.size()) - 1;
            // Gates beyond the next one are tested as well, so that reaching the finish too early
            // is noticed. One state scores one gate at most.
            for (int g = 0; g <= last; ++g) {
                if (!CrossesGate(course.gates[static_cast<std::size_t>(g)], track.position, reached))
                    continue;
                if (g == track.nextGate) {
                    v.gateCrossed = g;
                    ++track.nextGate;
                    break;
                }
                // An earlier Jump verdict is kept. Other gates crossed out of turn are passed over
                // in silence.
                if (g == last && v.kind == Verdict::Kind::Accepted) v.kind = Verdict::Kind::FinishOutOfOrder;
            }
        }
        track.position = reached;
    } else {
        track.position = to;
    }
    track.hasState = true;
    track.sequence = state.sequence;
    track.heading = state.heading;
    track.speed = state.speed;
    track.arrival = now;
    return v;
}
