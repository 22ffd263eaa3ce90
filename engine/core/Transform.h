#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale in a parent-child hierarchy. World values are derived from the parents and
// kept until something above or at this transform changes: a change marks the transform and everything
// below it stale, and the next read rebuilds only what is stale.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = Quat::Normalize(q);
        Changed();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec::forward; }
    Vector3 right() const { return rotation() * Vec::right; }
    Vector3 up() const { return rotation() * Vec::up; }
    void SetForward(Vector3 f) { SetRotation(Quat::LookRotation(f)); }

    const Matrix4& localToWorldMatrix() const { return World().matrix; }
    const Matrix4& worldToLocalMatrix() const;
    // Changes whenever the world pose may have changed (this transform's or anything's above it), so a
    // system that keeps a copy of a pose can tell cheaply that it still holds. Read it together with the
    // pose it stands for.
    std::uint32_t poseVersion() const {
        World();
        return _poseVersion;
    }
    // Whether the world pose may have changed since poseVersion() gave `version`; cheaper, since it leaves
    // a pose nobody has read yet unbuilt.
    bool PoseChangedSince(std::uint32_t version) const { return _poseVersion != version; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quat::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vec::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec::up) { LookAt(target.position(), worldUp); }
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

    Transform* parent() const { return _parent; }
    // Keeps the world pose unless told otherwise, as reparenting a carried object should.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "Parent/Child/Grandchild", from the root.
    std::string Path() const;

    ~Transform() override;

private:
    friend class GameObject;
    friend class Lifecycle;
    void DetachFromParent();
    // Marks this transform and everything below it stale. A stale transform's children are stale too
    // (a child is only rebuilt after its parent), so the walk stops at the first one already marked.
    void Changed() {
        if (!_worldStale) MarkStale();
    }
    void MarkStale();

    struct WorldPose {
        Matrix4 matrix{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        Matrix4 inverse{1.0f};  // once asked for
        bool inverseKnown = false;
    };
    const WorldPose& World() const {
        if (_worldStale) RebuildWorld();
        return _world;
    }
    void RebuildWorld() const;

    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable WorldPose _world;
    mutable bool _worldStale = true;
    std::uint32_t _poseVersion = 0;
};

}  // namespace engine
