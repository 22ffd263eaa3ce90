/*
 * Holds the data side of animation: a clip is built by chained calls, sampled into a plain list of
 * numbers, and each number is written to or read from one property of an object. The list runs
 * parallel to the clip's bindings, and that shared index is all that ties a value to its target.
 * Targets are looked up by path below a root on every call, so nothing here keeps a pointer to a
 * scene object. Looping, clamping and blending are left to the caller.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Appends without looking for duplicates. When two bindings drive the same property and are
// applied in order, the later one wins.
AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, AnimationCurve curve,
                                    std::string shape) {
    bindings.push_back({std::move(path), property, std::move(shape), std::move(curve)});
    return *this;
}

// Events stay in the order they were added; they are not sorted by time.
AnimationClip& AnimationClip::Event(float time, std::string eventName) {
    events.push_back({time, std::move(eventName)});
    return *this;
}

// Passes the time to the curves as it is. The animator wraps or clamps it to the clip's length
// first.
std::vector<float> AnimationClip::Sample(float time) const {
    std::vector<float> values;
    values.reserve(bindings.size());
    for (const auto& b : bindings) values.push_back(b.curve.Evaluate(time));
    return values;
}

namespace {

// An empty path means the root itself; null means that no child matches.
GameObject* Target(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Turns a property into a vector index by its distance from the group's X entry: LocalEulerZ minus
// LocalEulerX gives 2. This needs X, Y and Z to stay next to each other, in that order, in the
// enum.
int Axis(AnimatedProperty p, AnimatedProperty first) {
    return static_cast<int>(p) - static_cast<int>(first);
}

}  // namespace

// Vector properties are read whole, changed on one axis and written back, so separate X, Y and Z
// bindings add up to one pose instead of wiping out each other's work.
bool ApplyBinding(GameObject& root, const AnimationBinding& binding, float value) {
    GameObject* object = Target(root, binding.path);
    if (!object) return false;
    Transform& t = object->transform();
    using P = AnimatedProperty;
    switch (binding.property) {
        case P::LocalPositionX:
        case P::LocalPositionY:
        case P::LocalPositionZ: {
            Vector3 p = t.localPosition();
            p[Axis(binding.property, P::LocalPositionX)] = value;
            t.SetLocalPosition(p);
            return true;
        }
        case P::LocalEulerX:
        case P::LocalEulerY:
        case P::LocalEulerZ: {
            Vector3 e = t.localEulerAngles();
            e[Axis(binding.property, P::LocalEulerX)] = value;
            t.SetLocalEulerAngles(e);
            return true;
        }
        case P::LocalScaleX:
        case P::LocalScaleY:
        case P::LocalScaleZ: {
            Vector3 s = t.localScale();
            s[Axis(binding.property, P::LocalScaleX)] = value;
            t.SetLocalScale(s);
            return true;
        }
        case P::BlendShape: {
            auto* renderer = object->GetComponent<MeshRenderer>();
            // A missing renderer counts as a missing target; otherwise the renderer reports
            // whether it took the weight.
            return renderer && renderer->SetBlendShapeWeight(binding.shape, value);
        }
        case P::Alpha: {
            // A canvas group is preferred to a graphic on the same object, and reading must keep
            // this order too, or a blend would start from the wrong alpha.
            if (auto* group = object->GetComponent<CanvasGroup>()) {
                group->alpha = value;
                return true;
            }
            if (auto* graphic = object->GetComponent<Graphic>()) {
                graphic->color.a = value;
                return true;
            }
            return false;
        }
        case P::AnchoredPositionX:
        case P::AnchoredPositionY: {
            // Only objects laid out by a rect transform have an anchored position; a plain
            // transform is reported as missing.
            auto* rect = dynamic_cast<RectTransform*>(&t);
            if (!rect) return false;
            Vector2 p = rect->anchoredPosition();
            p[Axis(binding.property, P::AnchoredPositionX)] = value;
            rect->SetAnchoredPosition(p);
            return true;
        }
        case P::Active:
            object->SetActive(value >= 0.5f);
            return true;
    }
    // Each case above returns, so only a value outside the enum gets here.
    return false;
}

// The mirror of ApplyBinding, with the same lookups. When it returns false, the caller's value is
// left untouched.
bool ReadBinding(GameObject& root, const AnimationBinding& binding, float& value) {
    GameObject* object = Target(root, binding.path);
    if (!object) return false;
    Transform& t = object->transform();
    using P = AnimatedProperty;
    switch (binding.property) {
        case P::LocalPositionX:
        case P::LocalPositionY:
        case P::LocalPositionZ:
            value = t.localPosition()[Axis(binding.property, P::LocalPositionX)];
            return true;
        case P::LocalEulerX:
        case P::LocalEulerY:
        case P::LocalEulerZ:
            value = t.localEulerAngles()[Axis(binding.property, P::LocalEulerX)];
            return true;
        case P::LocalScaleX:
        case P::LocalScaleY:
        case P::LocalScaleZ:
            value = t.localScale()[Axis(binding.property, P::LocalScaleX)];
            return true;
        case P::BlendShape: {
            auto* renderer = object->GetComponent<MeshRenderer>();
            // The shape's name is resolved through the mesh, so a renderer without one has nothing
            // to read.
            if (!renderer || !renderer->mesh()) return false;
            int index = renderer->mesh()->GetBlendShapeIndex(binding.shape);
            if (index < 0) return false;
            value = renderer->GetBlendShapeWeight(index);
            return true;
        }
        case P::Alpha:
            // The comma stores the alpha in value first and then returns true.
            if (auto* group = object->GetComponent<CanvasGroup>()) return value = group->alpha, true;
            if (auto* graphic = object->GetComponent<Graphic>()) return value = graphic->color.a, true;
            return false;
        case P::AnchoredPositionX:
        case P::AnchoredPositionY: {
            auto* rect = dynamic_cast<RectTransform*>(&t);
            if (!rect) return false;
            value = rect->anchoredPosition()[Axis(binding.property, P::AnchoredPositionX)];
            return true;
        }
        case P::Active:
            // Reads the object's own flag, the one SetActive sets, not whether its parents are
            // active. Reading 1 or 0 and applying it again gives the same state, as the threshold
            // is 0.5.
            value = object->activeSelf() ? 1.0f : 0.0f;
            return true;
    }
    return false;
}

}  // namespace engine
