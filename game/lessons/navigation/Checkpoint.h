#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class NavBoatControl;

// One mark of a chained course that keeps track of every boat by itself: a boat counts here only once it has
// passed the checkpoint before this one, and only the first time. Races line several boats up on one chain;
// each boat's progress is its own.
class Checkpoint : public engine::Behaviour {
public:
    // The mark a boat has to pass first; none for the first of the chain.
    engine::Ref<Checkpoint> previousCheckpoint;
    // Raised with the boat when a boat reaches this checkpoint in order.
    engine::Event<NavBoatControl&> OnCheckpointReached;

    // The boats that have reached this checkpoint, in the order they came.
    const std::vector<engine::Ref<NavBoatControl>>& hasReachedCheckPoint() const {
        return _hasReachedCheckPoint;
    }
    bool HasReached(const NavBoatControl& boat) const;

    // Counts the boat here when it has passed the previous checkpoint and not yet this one.
    void BoatHasReached(NavBoatControl& navBoatControl);
    // Forgets every boat, for a new race.
    void Reset();

    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    std::vector<engine::Ref<NavBoatControl>> _hasReachedCheckPoint;
};
