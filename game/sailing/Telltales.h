#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class SailControl;

// The sails' telltales and the masthead wind vane of a learner's sailboat. Short ribbons on each side of
// the mainsail and the jib, near the luff and on the leech, show the trim the way a sailor reads it: they
// stream aft while the sail is trimmed within its efficient band (the trim meter above 0.9), flutter when
// the sheet is eased past the best setting or the boat is head to wind, and hang or lift when the sheet is
// pulled in too far. The vane on the masthead points the way the wind blows.
class Telltales : public engine::Behaviour {
public:
    enum class Flow { Streaming = 0, Fluttering = 1, Stalled = 2 };

    // The trim reading at and below which the ribbons stop streaming (the meter shows effectiveness x 1.1).
    static constexpr float streamingReading = 0.9f;
    float flutterPerSecond = 5.5f;

    // How the ribbons fly for a meter reading (effectiveness x 1.1) and the signed difference between the
    // sheet setting and the best boom angle (positive: eased too far); head to wind they always flutter.
    static Flow FlowFor(float reading, float sheetMinusOptimal, bool headToWind);

    Flow flow() const { return _flow; }
    int ribbonCount() const { return static_cast<int>(_ribbons.size()); }
    engine::Transform* vane() const { return _vane.get(); }

    void Start() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    struct Ribbon {
        engine::Ref<engine::Transform> node;
        bool leech = false;
        float side = 1;   // +1 on the starboard face of the sail, -1 on the port face
        float phase = 0;  // so that no two flutter in step
    };
    void RigSail(engine::Transform& sail, float heightFrom, float heightTo);
    void RigVane(engine::Transform& mast);
    void Pose(const Ribbon& ribbon, float time) const;

    engine::Ref<SailControl> _sail;
    std::vector<Ribbon> _ribbons;
    engine::Ref<engine::Transform> _vane;
    Flow _flow = Flow::Streaming;
    float _leeward = 1;  // the side of the sail away from the wind: +1 starboard
};
