#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/net/Messages.h"
#include "game/multiplayer/RaceCourse.h"

// The server's judgement of each boat state a client sends: what a sailboat cannot do is refused and never
// moves the server's copy of the boat, and the gates the boat's accepted move crossed are named.
struct RefereeLimits {
    // The boat's best polar speed in game units (metres a second); a boat may briefly carry a little more.
    float maxSpeed = 5;
    float speedSlack = 1.25f;
    // Extra distance allowed per state for rounding and a wave's shove, in metres.
    float jumpSlack = 1.5f;
    // States are made this many times a second; the sequence numbers count them.
    float stateRate = 20;
};

struct BoatTrack {
    bool hasState = false;
    std::uint32_t sequence = 0;
    engine::Vector2 position{0};
    float heading = 0;
    float speed = 0;
    double arrival = 0;  // the server's clock when the last accepted state came
    int nextGate = 0;    // index of the gate this boat must pass next
    // Where the boat comes back after sinking: a move there is a respawn, not a jump.
    engine::Vector2 respawn{0};
    bool hasRespawn = false;
};

struct Verdict {
    enum class Kind {
        Accepted,
        Stale,
        Jump,
        TooFast,
        BadHeading,
        OutsideArea,
        FinishOutOfOrder
    } kind = Kind::Accepted;
    std::string detail;
    int gateCrossed = -1;  // the gate passed in order by this move, or -1

    // Whether the server's copy of the boat moved: a jump moves it too, but only as far as the boat could
    // have sailed toward the claimed place (a lagging learner catches up, a cheat gains nothing).
    bool accepted() const {
        return kind == Kind::Accepted || kind == Kind::FinishOutOfOrder || kind == Kind::Jump;
    }
};
const char* RefusalName(Verdict::Kind kind);

// Judges `state` against the boat's track and, when it is accepted, moves the track. Gates count only
// while `racing`. `now` is the server's clock in seconds.
Verdict JudgeBoatState(BoatTrack& track, const engine::net::BoatState& state, double now, bool racing,
                       const RaceCourse& course, const RefereeLimits& limits);
