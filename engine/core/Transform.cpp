/*
 * Stores each pose relative to its parent and derives world values on demand. Setters change the
 * local values and mark the subtree stale; a later read rebuilds the matrix, going up through
 * stale parents first. World setters convert their argument into the parent's space and then take
 * the same path. Hierarchy edits must keep both sides of the link in step, the child's parent
 * pointer and the parent's child list, and reparenting also tells the lifecycle when the object's
 * scene or active state changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform::~Transform() = default;

void Transform::MarkStale() {
    // Set before visiting the children, and the version moves only on the change from fresh to
    // stale. Several writes with no rebuild between them therefore count once, which is enough
    // because poseVersion() rebuilds before it hands out a number.
    _worldStale = true;
    ++_poseVersion;
    for (Transform* child : _children) child->Changed();
}

void Transform::RebuildWorld() const {
    // Translation × rotation × scale, written out: the rotation's columns scaled, the position last.
    Matrix4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vector4(_localPosition, 1.0f);
    if (_parent) {
        // Reading the parent through World() rebuilds it first if needed. That upholds the rule
        // Changed() relies on: a fresh transform never sits below a stale one.
        const WorldPose& above = _parent->World();
        _world.matrix = above.matrix * local;
        _world.rotation = above.rotation * _localRotation;
    } else {
        _world.matrix = local;
        _world.rotation = _localRotation;
    }
    // The inverse is only marked unknown here, so poses that are never used for world-to-local
    // conversion don't pay for it.
    _world.inverseKnown = false;
    _worldStale = false;
}

const Matrix4& Transform::worldToLocalMatrix() const {
    const WorldPose& world = World();
    if (!world.inverseKnown) {
        _world.inverse = glm::inverse(world.matrix);
        _world.inverseKnown = true;
    }
    return _world.inverse;
}

Vector3 Transform::position() const {
    // Needs just the parent's matrix, so a stale transform can report its position without
    // rebuilding itself.
    return _parent ? Vector3(_parent->localToWorldMatrix() * Vector4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Changed();
}

Quaternion Transform::rotation() const {
    return _parent ? World().rotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    // Takes the parent's turn out: with the parent at 90 degrees about up and a wanted 120, the
    // local rotation is 30. Normalizing stops rounding errors from building up over repeated
    // turns.
    _localRotation = Quat::Normalize(_parent ? Quat::Inverse(_parent->rotation()) * world : world);
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    // A per-axis product that ignores rotation, so it is only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // The 0 leaves out the translation but keeps the scale, unlike TransformDirection, which only
    // rotates.
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 0.0f));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 direction = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it was.
    if (Vec::SqrMagnitude(direction) > 1e-12f) SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: at x = 3 with the pivot at x = 1, half a turn about up
    // gives x = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // The Self case rotates the vector without scaling it, so the distance moved is the same under
    // a scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
    Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make '" + gameObject().name + "' a child of its own descendant");
        return;
    }
    // Active state and world pose must be read before detaching, since all of them depend on the
    // old parent.
    bool wasActive = gameObject().activeInHierarchy();
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
        Changed();
        if (&parent->gameObject().scene() != &gameObject().scene()) {
            Lifecycle::Adopt(parent->gameObject().scene(), gameObject());
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        // Solves for the local scale that restores the old world scale: 6 under a parent of 2
        // becomes 3. A parent axis of 0 can't be divided by, so that axis becomes 0.
        for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
        Changed();
    }
    // Done last, so whatever waking or deactivating sets off sees the final parent and pose.
    bool isActive = gameObject().activeInHierarchy();
    if (!wasActive && isActive) Lifecycle::Wake(gameObject());
    if (wasActive && !isActive) Lifecycle::Deactivate(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Goes down one level per name, and an empty path returns this transform. The first living
    // match in sibling order is taken without going back: if two children are named "Arm" and only
    // the second has a "Hand", "Arm/Hand" finds nothing.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->gameObject().name == name && !child->gameObject().isDestroyed()) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        auto roots = gameObject().scene().GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        }
        return 0;
    }
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C gives
    // B, C, A. SetAsLastSibling relies on this clamp with its oversized index.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

std::string Transform::Path() const {
    std::string path = gameObject().name;
    for (const Transform* t = _parent; t; t = t->_parent) path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace engine
