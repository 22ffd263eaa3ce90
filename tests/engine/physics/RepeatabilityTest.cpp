#include <cstring>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"

using namespace physics_test;

namespace {

// Pushes its body about with forces drawn from the engine's seeded random source, every physics step.
class Gust : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        Random& random = Random::Shared();
        const float x = random.Range(-20.0f, 20.0f), z = random.Range(-20.0f, 20.0f);
        body->AddForce({x, 0, z});
        body->AddTorque({0, random.Range(-2.0f, 2.0f), 0});
    }
};

struct Recording {
    std::vector<float> numbers;  // every body's position and rotation, every tenth step
    std::vector<std::string> calls;
};

// A pile of crates and balls tumbling onto a quay through a trigger, with gusts.
Recording Script(unsigned seed) {
    Engine engine(seed);
    auto& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({30, 1, 30});
    auto& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({0, 2, 0});
    auto& gateBox = gate.AddComponent<BoxCollider>();
    gateBox.SetSize({6, 1, 6});
    gateBox.SetIsTrigger(true);
    auto& ears = gate.AddComponent<Listener>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 16; ++i) {
        auto& piece = GameObject::Create("Piece" + std::to_string(i));
        piece.transform().SetPosition({static_cast<float>(i % 4) * 1.1f - 1.6f,
                                       4.0f + static_cast<float>(i / 4) * 1.2f,
                                       static_cast<float>(i % 3) * 0.3f});
        piece.transform().SetRotation(Quat::Euler(static_cast<float>(i) * 13, static_cast<float>(i) * 29, 0));
        if (i % 2) {
            piece.AddComponent<SphereCollider>().SetRadius(0.45f);
        } else {
            piece.AddComponent<BoxCollider>().SetSize({0.9f, 0.6f, 1.0f});
        }
        auto& body = piece.AddComponent<Rigidbody>();
        body.SetMass(1.0f + static_cast<float>(i % 5));
        body.SetDrag(0.1f);
        if (i % 4 == 0) piece.AddComponent<Gust>();
        bodies.push_back(&body);
    }
    Recording run;
    for (int step = 0; step < 150; ++step) {
        engine.Step(0.02f);
        if (step % 10 != 9) continue;
        for (Rigidbody* body : bodies) {
            const Vector3 p = body->position();
            const Quaternion q = body->rotation();
            run.numbers.insert(run.numbers.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    run.calls = ears.calls;
    return run;
}

TEST(RepeatabilityTest, TheSameScriptGivesTheSameMotionToTheLastBit) {
    Log::SetEcho(false);
    const Recording first = Script(7);
    const Recording second = Script(7);
    ASSERT_EQ(first.numbers.size(), second.numbers.size());
    EXPECT_EQ(std::memcmp(first.numbers.data(), second.numbers.data(), first.numbers.size() * sizeof(float)),
              0);
    EXPECT_EQ(first.calls, second.calls);
    EXPECT_GE(first.calls.size(), 16u);  // every piece fell through the gate
    // And the script really depends on its input: another seed blows the gusts differently.
    const Recording other = Script(8);
    EXPECT_NE(std::memcmp(first.numbers.data(), other.numbers.data(), first.numbers.size() * sizeof(float)),
              0);
}

}  // namespace
