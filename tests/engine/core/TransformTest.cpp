// World poses kept between reads: whatever changes above a transform, what it reports is what its chain
// of local poses says now.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The world matrix worked out from scratch, parent by parent.
Matrix4 FromScratch(const Transform& t) {
    // Matrices act from right to left on a column vector: scale first, then turn, then move. The
    // exact comparison in the last test relies on this order.
    Matrix4 local = glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                    glm::scale(Matrix4(1.0f), t.localScale());
    // The parent's matrix goes on the left, as it applies after the local one. The recursion ends
    // at a root, whose local pose is its world pose.
    return t.parent() ? FromScratch(*t.parent()) * local : local;
}
// Multiplies the local rotations instead of taking the rotation out of the matrix. An uneven scale
// above a turned child, as with the mast and sail below, shears the matrix, and no clean rotation
// can be read from it.
Quaternion RotationFromScratch(const Transform& t) {
    return t.parent() ? RotationFromScratch(*t.parent()) * t.localRotation() : t.localRotation();
}

// Compares matrix, rotation and position, as each is read through its own call. A failed ASSERT
// leaves only this helper, so the calling test goes on with the next object.
void ExpectMatches(const Transform& t, const std::string& after) {
    const Matrix4 expected = FromScratch(t);
    const Matrix4 kept = t.localToWorldMatrix();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            ASSERT_NEAR(kept[c][r], expected[c][r], 1e-5f) << t.gameObject().name << " after " << after;
        }
    }
    const Quaternion q = RotationFromScratch(t);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1, and
    // its absolute value is what counts.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), q)), 1.0f, 1e-6f)
        << t.gameObject().name << " after " << after;
    // The fourth column of the matrix holds the world position.
    EXPECT_NEAR(glm::distance(t.position(), Vector3(expected[3])), 0.0f, 1e-5f)
        << t.gameObject().name << " after " << after;
}

class TransformTest : public testing_support::EngineTest {
protected:
    // A boat, its mast, the sail on the mast and a pennant on the sail; and a quay apart.
    GameObject& boat = GameObject::Create("Boat");
    // Members are initialized in the order they are declared, so each parent must stay above its
    // child.
    GameObject& mast = GameObject::Create("Mast", &boat.transform());
    GameObject& sail = GameObject::Create("Sail", &mast.transform());
    GameObject& pennant = GameObject::Create("Pennant", &sail.transform());
    GameObject& quay = GameObject::Create("Quay");
};

TEST_F(TransformTest, EveryChangeAboveATransformReachesItsWorldPose) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on one another and their order matters. The sail hangs on the quay for two
    // of them and has to be back on the mast before the quay is destroyed, or it would no longer
    // be there to check.
    const std::vector<Change> changes = {
        {"moving the boat",
         [&] {
             boat.transform().SetPosition({3, 0, -2});
         }},
        {"turning the boat",
         [&] {
             boat.transform().SetEulerAngles({0, 40, 5});
         }},
        {"raising the mast",
         [&] {
             mast.transform().SetLocalPosition({0, 2, 0.5f});
         }},
        {"scaling the mast",
         [&] {
             mast.transform().SetLocalScale({1, 1.5f, 1});
         }},
        {"trimming the sail",
         [&] {
             sail.transform().SetLocalEulerAngles({0, -30, 0});
         }},
        {"the pennant in world terms",
         [&] {
             // Sets a world position deep in the chain, so the local one has to be worked back
             // through sail, mast and boat.
             pennant.transform().SetPosition({1, 5, 1});
         }},
        {"rotating about a point",
         [&] {
             boat.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 25);
         }},
        {"translating the sail",
         [&] {
             sail.transform().Translate({0.2f, 0, 0});
         }},
        {"the sail to the quay, keeping its pose", [&] { sail.transform().SetParent(&quay.transform()); }},
        {"moving the quay",
         [&] {
             // The pennant must follow too, through a parent chain that changed only one step
             // earlier.
             quay.transform().SetPosition({-5, 1, 0});
         }},
        {"the sail back, placed locally", [&] { sail.transform().SetParent(&mast.transform(), false); }},
        {"the mast off the boat", [&] { mast.transform().SetParent(nullptr); }},
        {"moving the boat alone",
         [&] {
             // The mast is a root at this point, so it, the sail and the pennant must stay where
             // they are.
             boat.transform().SetPosition({9, 0, 9});
         }},
        {"the mast back on the boat", [&] { mast.transform().SetParent(&boat.transform()); }},
        {"destroying the quay", [&] { DestroyImmediate(quay); }},
    };
    for (const Change& change : changes) {
        // Read everything first, so that each change lands on poses already kept.
        for (GameObject* o : {&boat, &mast, &sail, &pennant}) o->transform().localToWorldMatrix();
        change.make();
        // Checks all four, not just the object that changed, to catch a descendant left with an
        // old pose as well as one moved by mistake. The quay is left out because the last change
        // destroys it.
        for (GameObject* o : {&boat, &mast, &sail, &pennant}) ExpectMatches(o->transform(), change.what);
    }
}

TEST_F(TransformTest, AKeptPoseIsTheSameNumberAsOneWorkedOutAfresh) {
    boat.transform().SetPositionAndRotation({12.5f, 0.3f, -40}, Quat::Euler({2, 133, -4}));
    mast.transform().SetLocalPosition({0, 1.7f, 0.4f});
    sail.transform().SetLocalEulerAngles({0, 27, 0});
    const Vector3 first = pennant.transform().position();
    // Reading twice, or after a change elsewhere, gives the very same value.
    quay.transform().SetPosition({1, 1, 1});
    // These comparisons are exact, without a tolerance. Floating-point products depend on the
    // order of multiplication, so the engine has to combine parent and local poses in the same
    // order as the helpers above; regrouping them could change the last bits.
    EXPECT_EQ(pennant.transform().position(), first);
    EXPECT_EQ(pennant.transform().localToWorldMatrix(), FromScratch(pennant.transform()));
    EXPECT_EQ(pennant.transform().rotation(), RotationFromScratch(pennant.transform()));
}

}  // namespace
