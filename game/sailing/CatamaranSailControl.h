#pragma once

#include "game/sailing/SailControl.h"

// A catamaran's sail: instead of heeling the whole boat it lifts the windward hull, rolling the boat about
// the leeward hull's centreline.
class CatamaranSailControl : public SailControl {
public:
    engine::Ref<engine::Transform> starboardHullPivot;
    engine::Ref<engine::Transform> portHullPivot;

    void HandleBoatSpawn(NavBoatControl& boat) override;
    void UpdateHeeling() override;
};
