#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The compass: a pointer that turns on a fixed rose to the learner's boat heading, and the heading's name
// ("N", "NE"...).
class UICompass : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> childedCompassIndicator;  // the first child when unset
    engine::Ref<engine::Text> headingText;
    float degreesOffset = 0;

    // The name of a heading in degrees (any value; it is wrapped first). Boundaries take the earlier name,
    // and north reaches from 338.5 round to 22.5.
    static std::string_view HeadingName(float heading);
    // The same in the learner\'s language ("O" for east in German).
    static std::string LocalizedHeadingName(float heading);

    void Awake() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _heading = 0;
};
