#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Curve.h"

namespace engine {

class GameObject;

// What a curve of a clip drives, on the object at the binding's path below the animator.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    BlendShape,         // a mesh renderer's blend-shape weight, by `shape` name
    Alpha,              // a canvas group's alpha, else a graphic's colour alpha
    AnchoredPositionX,  // a rect transform's anchored position
    AnchoredPositionY,
    Active,  // the object is active while the curve is at 0.5 or above
};

struct AnimationBinding {
    std::string path;  // "" is the animator's own object; "Boom/Sail" walks its children
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::string shape;  // for BlendShape
    AnimationCurve curve;
};

// A named moment in a clip; the animator reports it when playback passes its time.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

// Curves over time that move parts of an object: a sail filling, a panel sliding in, a boat turning.
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationBinding> bindings;
    std::vector<AnimationEvent> events;

    AnimationClip& Curve(std::string path, AnimatedProperty property, AnimationCurve curve,
                         std::string shape = {});
    AnimationClip& Event(float time, std::string eventName);

    // One value per binding at `time` (seconds into the clip).
    std::vector<float> Sample(float time) const;
};

// Writes a sampled value to its target; false when the target is missing (the binding is then skipped).
bool ApplyBinding(GameObject& root, const AnimationBinding& binding, float value);
// The target's current value, for blending from the pose before a clip started.
bool ReadBinding(GameObject& root, const AnimationBinding& binding, float& value);

}  // namespace engine
