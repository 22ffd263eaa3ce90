#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/net/Messages.h"

// Moves a boat that someone else steers smoothly between the states that arrive for it. States are played
// back a little behind the newest one, on the sender's own timeline (its sequence numbers at the fixed
// state rate), so uneven arrival (delay, jitter, a lost packet) does not show as jerks.
class RemoteBoatMotion : public engine::Behaviour {
public:
    float stateRate = 20;
    // How far behind the newest state the boat is shown, in seconds: enough to cover the jitter.
    float playbackDelay = 0.15f;

    void Push(const engine::net::BoatState& state, double arrival);
    // The position and heading shown at `now` (seconds, the receiver's clock).
    bool Sample(double now, engine::Vector3& position, float& heading) const;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

    std::size_t bufferedStates() const { return _states.size(); }

private:
    struct Stamped {
        double senderTime;
        engine::net::BoatState state;
    };
    std::deque<Stamped> _states;
    // Receiver clock minus sender clock, the smallest seen: the fastest packet's trip.
    double _offset = 0;
    bool _haveOffset = false;
};
