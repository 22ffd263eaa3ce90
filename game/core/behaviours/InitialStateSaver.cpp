/*
 * Records each direct child's position, rotation and active flag in Awake and writes them back in
 * ResetState, which OnEnable calls when resetOnEnable is set. Children added after Awake are not
 * in the record, and a recorded child that no longer exists is skipped.
 */
#include "game/core/behaviours/InitialStateSaver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Rigidbody.h"

void InitialStateSaver::Awake() {
    // Starting from an empty list keeps a repeated Awake from recording a child twice.
    childData.clear();
    for (engine::Transform* child : transform().children()) {
        childData.push_back(
            {child, {child->position(), child->rotation(), child->gameObject().activeSelf()}});
    }
}

void InitialStateSaver::OnEnable() {
    if (resetOnEnable) ResetState();
}

bool InitialStateSaver::Ignored(const engine::Transform& child) const {
    return std::any_of(ignore.begin(), ignore.end(),
                       [&](const auto& ignored) { return ignored.get() == &child; });
}

void InitialStateSaver::ResetState() {
    for (const Entry& entry : childData) {
        engine::Transform* child = entry.child.get();
        // The ignore list is checked at reset time, not while recording, so a change to it counts
        // from the next reset.
        if (!child || Ignored(*child)) continue;
        child->SetPositionAndRotation(entry.data.position, entry.data.rotation);
        child->gameObject().SetActive(entry.data.active);
        // A body still moving would carry the child away from its restored place, so both
        // velocities are cleared.
        if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(engine::Vector3(0));
            body->SetAngularVelocity(engine::Vector3(0));
        }
    }
}

void InitialStateSaver::Inspect(engine::Inspector& inspector) const {
    inspector.Field("resetOnEnable", resetOnEnable);
    inspector.Field("recordedChildCount", recordedChildCount());
    std::vector<std::string> names;
    for (const Entry& entry : childData) {
        if (const engine::Transform* child = entry.child.get()) names.push_back(child->gameObject().name);
    }
    inspector.Field("recordedChildren", names);
}
