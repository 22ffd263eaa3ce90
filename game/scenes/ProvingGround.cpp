/*
 * Sets up a small physics trial: a driven box is pushed along +z, crosses a trigger volume, and
 * the gate counts and logs the crossing. The force and the two counts are also handed to the
 * inspector. The ground, box and gate stand at fixed coordinates that depend on one another, so
 * moving or resizing one means checking the rest.
 */
#include "game/scenes/ProvingGround.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/MeshBuilder.h"

using namespace engine;

namespace {

// Pushes the body forward every physics step, like a throttle held open.
class ProvingDriver : public Behaviour {
public:
    float force = 1500.0f;
    void FixedUpdate() override {
        // The force follows the body's own axes, so a box that has turned is pushed the way it now
        // faces. At 1500 on a mass of 100 that is 15 units per second squared before drag.
        if (auto* body = GetComponent<Rigidbody>()) body->AddRelativeForce({0, 0, force});
    }
    void Inspect(Inspector& out) const override { out.Field("force", force); }
};

// Logs what passes through it, once on the way in and once on the way out.
class ProvingGate : public Behaviour {
public:
    int entered = 0;
    int left = 0;
    void OnTriggerEnter(Collider& other) override {
        ++entered;
        Log::Info("'" + other.gameObject().name + "' entered the gate");
    }
    void OnTriggerExit(Collider& other) override {
        ++left;
        Log::Info("'" + other.gameObject().name + "' left the gate");
    }
    void Inspect(Inspector& out) const override {
        out.Field("entered", entered);
        out.Field("left", left);
    }
};

void AddModel(GameObject& object, MeshData mesh, Color color) {
    object.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    object.AddComponent<MeshRenderer>().SetMaterial(Material::MakeLit(color));
}

}  // namespace

void BuildProvingGround(Scene&) {
    auto& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    camera.transform().SetPosition({-14, 9, -6});
    camera.transform().LookAt(Vector3{0, 0, 8});

    auto& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetRotation(Quat::Euler(50, -30, 0));

    auto& ground = GameObject::Create("Ground");
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 60});
    // The slab is 1 thick, so a centre at -0.5 puts its top at y = 0, where the box, centred at
    // 0.5, rests.
    ground.transform().SetPosition({0, -0.5f, 10});
    AddModel(ground, art::Box({40, 1, 60}, Color(0.25f, 0.5f, 0.7f, 1)), Colors::White);

    auto& box = GameObject::Create("Box");
    box.transform().SetPosition({0, 0.5f, 0});
    box.AddComponent<BoxCollider>();
    auto& body = box.AddComponent<Rigidbody>();
    body.SetMass(100);
    body.SetDrag(0.5f);
    box.AddComponent<ProvingDriver>();
    AddModel(box, art::Box({1, 1, 1}, Color(0.9f, 0.3f, 0.2f, 1)), Colors::White);

    auto& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({0, 1, 8});
    auto& volume = gate.AddComponent<BoxCollider>();
    volume.SetSize({4, 2, 1});
    // A trigger reports overlaps without blocking, so the box drives on through z = 7.5 to 8.5.
    volume.SetIsTrigger(true);
    gate.AddComponent<ProvingGate>();
    // The posts' inner faces are at 2.05, just outside the volume's half-width of 2, and they
    // carry no colliders.
    for (float side : {-2.2f, 2.2f}) {
        auto& post = GameObject::Create(side < 0 ? "PostLeft" : "PostRight", &gate.transform());
        post.transform().SetLocalPosition({side, 0.5f, 0});
        AddModel(post, art::Box({0.3f, 3, 0.3f}, Color(1, 0.85f, 0.1f, 1)), Colors::White);
    }
}
