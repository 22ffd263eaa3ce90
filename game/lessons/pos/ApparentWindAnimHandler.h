#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
class POSModuleManager;
class ApparentWindModuleManager;

// The point-of-sail picker: ten touch zones around the boat, one per point of sail. A tap on a zone (or a
// step with the left and right keys, one zone per quarter second) turns the boat there and names the point
// of sail. The points-of-sail and the apparent-wind lessons both use it.
class ApparentWindAnimHandler : public engine::Behaviour {
public:
    // The zones in ring order; each zone's collider and the boat's animation trigger carry these names.
    static const std::array<std::string_view, 10> PointOfSailNames;
    static constexpr float inputLockSeconds = 0.25f;
    static constexpr float rayLength = 1000;

    engine::Ref<engine::Animator> boatAnim;
    engine::Ref<POSModuleManager> posModuleManager;
    engine::Ref<ApparentWindModuleManager> apparentWindModuleManager;
    engine::Ref<engine::Text> tackDescriptor;
    engine::Ref<engine::Text> auxInfo;
    engine::Ref<engine::Text> POS;
    std::string lastPOSHit = "Irons";
    // Raised after every turn to one of the ten zones, by a tap or a key (a hint on how to pick goes away).
    engine::EventList<> onPicked;

    bool allowInput() const { return _allowInput; }
    // Turning input off also ends a running input lock.
    void SetAllowInput(bool value);

    // Turns the boat to the zone of that name; any other name is only remembered as the last hit.
    void SetAnimationStateForPOS(const std::string& posName);
    // The apparent-wind lesson's pick: names the point of sail with its tack, turns the boat and sets its
    // speed, and tells the lesson which zone was touched.
    void SetAnimationStateForApparentWind(const std::string& posName);

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine LockInput();
    void Step(int direction);
    void UpdateApparentWind();

    bool _allowInput = false;
    engine::CoroutineHandle _inputLock;
};
