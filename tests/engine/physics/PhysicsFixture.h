#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace physics_test {

using namespace engine;

// Writes down every trigger and collision call its object hears, e.g. "TriggerEnter Ball", and keeps a
// copy of each collision (without its pointers' lifetimes: tests read them at once).
class Listener : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        calls.push_back("TriggerEnter " + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override {
        calls.push_back("TriggerExit " + other.gameObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        calls.push_back("CollisionEnter " + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        calls.push_back("CollisionExit " + c.gameObject->name);
        collisions.push_back(c);
    }
    int Count(std::string_view call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// A running engine whose frames are one physics step (0.02 s) each.
class PhysicsTest : public testing_support::EngineTest {
protected:
    void Steps(int count) { Frames(count, 0.02f); }

    static GameObject& Object(std::string name, Vector3 position, GameObject* parent = nullptr) {
        auto& object = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
        object.transform().SetPosition(position);
        return object;
    }
    static BoxCollider& AddBox(GameObject& object, Vector3 size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider& AddSphere(GameObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    // A body that floats: no gravity, no drag, so that motion is exactly what the test sets.
    static Rigidbody& AddFloatingBody(GameObject& object, float mass = 1) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        body.SetDrag(0);
        body.SetAngularDrag(0);
        return body;
    }
    static Listener& Listen(GameObject& object) { return object.AddComponent<Listener>(); }

    // A cube of edge `size` around the origin, as a render mesh would give it.
    static MeshData Cube(float size) {
        MeshData mesh;
        const float h = size * 0.5f;
        for (int i = 0; i < 8; ++i)
            mesh.positions.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
        const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (auto& f : faces) mesh.indices.insert(mesh.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        return mesh;
    }
    // A flat square of `size` in the XZ plane at height 0, two triangles.
    static MeshData Square(float size) {
        MeshData mesh;
        const float h = size * 0.5f;
        mesh.positions = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
        mesh.indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    }
};

}  // namespace physics_test
