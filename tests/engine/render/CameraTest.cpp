// Camera math without a GPU: where world points land on the screen and back.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

class CameraMathTest : public testing_support::EngineTest {
protected:
    // Fixes the pixel size that the expected values rest on, such as 640, 360 for the centre.
    void SetUp() override { engine::Screen::SetSize(1280, 720); }

    // Each call adds another camera to the scene and the earlier ones stay, which matters to tests
    // that ask for the main camera. The caller gets a reference and does not own the object.
    Camera& MakeCamera(Vector3 position, Vector3 euler, const std::string& name = "Camera") {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// The tolerance is absolute and applies to each axis separately, not to the distance between the
// points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraMathTest, PointsAheadRightAndAboveLandWhereALeftHandedViewPutsThem) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Straight ahead along +Z: the middle of the screen, z the distance.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f, "ahead");
    Vector3 right = camera.WorldToScreenPoint({2, 0, 10});
    Vector3 up = camera.WorldToScreenPoint({0, 2, 10});
    EXPECT_GT(right.x, 640.0f);
    EXPECT_NEAR(right.y, 360.0f, 1e-3f);
    EXPECT_GT(up.y, 360.0f) << "screen y grows upward";
    // The vertical field of view spans the screen's height: a point on its upper edge is at the top.
    float halfHeight = 10.0f * std::tan(engine::Mathf::Deg2Rad * camera.fieldOfView * 0.5f);
    // At depth 10 the visible half height is 10 * tan(fieldOfView / 2), so this point must project
    // to the top row, 720, whatever the default field of view is.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, halfHeight, 10}).y, 720.0f, 0.05f);
    // The sign of z is what tells a caller that a point is behind the camera; x and y alone do not
    // say so.
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraMathTest, TurnedCameraFollowsTheWorldsYaw) {
    // Yaw 90 faces +X; its right is then -Z (clockwise seen from above).
    Camera& camera = MakeCamera({0, 0, 0}, {0, 90, 0});
    ExpectNear(camera.WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10}, 1e-4f, "ahead");
    // Viewport coordinates run from 0 to 1 across the view, so anything above 0.5 is right of the
    // centre.
    EXPECT_GT(camera.WorldToViewportPoint({10, 0, -2}).x, 0.5f);
}

struct RoundTripCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    // The part of the target the camera draws to, as x, y, width and height in fractions: {0.5, 0,
    // 0.5, 1} is the right half.
    Vector4 rect;
};

TEST_F(CameraMathTest, ScreenPointsRayAndWorldPointsRoundTrip) {
    const RoundTripCase cases[] = {
        {"level", {0, 2, -5}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"looking down from a boat", {3, 6, -12}, {25, 40, 0}, false, {0, 0, 1, 1}},
        {"rolled", {-4, 1, 2}, {-10, 200, 15}, false, {0, 0, 1, 1}},
        {"right half of the screen", {0, 5, 0}, {30, -70, 0}, false, {0.5f, 0, 0.5f, 1}},
        {"map from above", {10, 50, 10}, {90, 0, 0}, true, {0, 0, 1, 1}},
    };
    // Given in the camera's own space with positive z, so they lie in front of the camera however
    // a case places and turns it.
    const Vector3 points[] = {{0, 0, 10}, {3.5f, -1, 20}, {-6, 4, 40}, {1, 0.5f, 6}};
    for (const auto& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler, c.name);
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 30;
        camera.rect = c.rect;
        for (Vector3 local : points) {
            Vector3 world = camera.transform().TransformPoint(local);
            Vector3 screen = camera.WorldToScreenPoint(world);
            // The allowed error grows with distance, since rounding does too: 0.02 for the point
            // 10 units ahead, and about 0.08 for the one roughly 40 units away.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f * glm::length(local), c.name);

            // The ray through that pixel passes through the point.
            engine::Ray ray = camera.ScreenPointToRay(screen);
            Vector3 toPoint = world - ray.origin;
            // The projection of the point onto the ray, which is the distance along it for a
            // direction of length one. GetPoint(along) then gives back the point only if the point
            // lies on the ray; one off to the side would differ.
            float along = glm::dot(toPoint, ray.direction);
            // Rules out a ray that points away, whose line would still pass through the point.
            EXPECT_GT(along, 0.0f) << c.name;
            ExpectNear(ray.GetPoint(along), world, 2e-3f * glm::length(local), c.name);
            // And starts on the near plane.
            EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-3f) << c.name;
        }
    }
}

// On the 1280 x 720 screen the rect gives a 640 x 360 area starting at x = 640; z and w of the
// result hold width and height. Its centre is 640 + 320 = 960 across and 180 up from the bottom.
TEST_F(CameraMathTest, ViewportRectAndTargetSizeShapeThePixels) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    Vector4 r = camera.pixelRect();
    EXPECT_FLOAT_EQ(r.x, 640);
    EXPECT_FLOAT_EQ(r.z, 640);
    EXPECT_FLOAT_EQ(r.w, 360);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {960, 180, 10}, 1e-3f, "centre of the quarter");

    camera.rect = {0, 0, 1, 1};
    // An explicit target size takes the place of the screen's, so the aspect becomes 1 and the
    // centre moves to 500, 500 although the screen is still 1280 x 720.
    camera.SetTargetSize({1000, 1000});
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {500, 500, 10}, 1e-3f, "certificate-sized target");
}

// The answer must follow each change at once, so main is asked again after every step. A tagged
// camera wins only while it is enabled; with none, the earliest created camera that is still
// usable is taken.
TEST_F(CameraMathTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0}, "First");
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Tagged");
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &first);
    engine::Destroy(first.gameObject());
    // The second camera lost its tag above, so it wins here only as the first one remaining.
    EXPECT_EQ(Camera::main(), &tagged) << "a camera being destroyed is main no more";
    // Deactivating the object rules its camera out just as disabling the component does, and with
    // no candidate left the result is null.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
