/*
 * Builds the harbour showcase and checks it as a running scene: its objects and materials, how
 * boats, dolphins, lamps and wake behave over time, and the picture that comes out. Tests advance
 * the engine with Frame, Frames or Seconds and then read the transforms. The sea comes from
 * WaterSettings and the clock from Time, so expected wave heights are worked out for the moment
 * the movers were last placed. Tests that draw open a headless window and skip when there is no GL
 * context. The rig test calls a plain function and needs no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "engine/render/Window.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/SailMesh.h"
#include "game/art/Sailboats.h"
#include "game/art/ShowcaseMotion.h"
#include "game/scenes/SceneList.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace art;
using engine::GameObject;
using engine::MeshRenderer;

namespace {

class HarbourShowcaseTest : public testing_support::EngineTest {
protected:
    std::vector<MeshRenderer*> Renderers() { return engine::FindObjectsOfType<MeshRenderer>(); }
    // With the parts merged into batches, whose own renderers are switched off.
    std::vector<MeshRenderer*> AllRenderers() { return engine::FindObjectsOfType<MeshRenderer>(true); }

    // A mesh without the shape reads as weight 0, and the negative index is not passed on to the
    // renderer.
    float Weight(MeshRenderer& r, std::string_view shape) {
        const int index = r.mesh()->GetBlendShapeIndex(shape);
        return index >= 0 ? r.GetBlendShapeWeight(index) : 0.0f;
    }

    // The box a renderer's mesh fills in the world.
    static engine::Bounds WorldBounds(const MeshRenderer& r) {
        // The result is lined up with the world axes, so for a turned part it can be larger than
        // the mesh itself.
        return engine::TransformBounds(r.mesh()->bounds(), r.transform().localToWorldMatrix());
    }

    // Distance along the ray to where it enters the box; infinity when it misses.
    static float Entry(Vector3 origin, Vector3 direction, const engine::Bounds& box) {
        // Cuts the ray with the box's pair of planes on each axis and keeps the stretch common to
        // all three. From the origin along z, a box from 5 to 7 in z and -1 to 1 in x and y leaves
        // 5 to 7, so the answer is 5. Starting near at 0 gives 0 from inside the box and infinity
        // for a box behind. The direction must have unit length for the result to be a distance.
        float near = 0.0f, far = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = box.min()[axis] - origin[axis], hi = box.max()[axis] - origin[axis];
            // A ray parallel to these planes would divide by almost zero. It either starts between
            // them, and the axis sets no limit, or it misses.
            if (std::fabs(direction[axis]) < 1e-6f) {
                if (lo > 0 || hi < 0) return std::numeric_limits<float>::infinity();
                continue;
            }
            const float a = lo / direction[axis], b = hi / direction[axis];
            // With a negative direction the ray meets the high side first, so the two values are
            // sorted here.
            near = std::max(near, std::min(a, b));
            far = std::min(far, std::max(a, b));
        }
        return near <= far ? near : std::numeric_limits<float>::infinity();
    }
};

}  // namespace

TEST_F(HarbourShowcaseTest, EverythingItShowsCanBeDrawn) {
    const HarbourShowcase scene = BuildHarbourShowcase();
    Frame();
    ASSERT_NE(scene.camera, nullptr);
    EXPECT_EQ(engine::Camera::main(), scene.camera->GetComponent<engine::Camera>());
    // Parts whose renderers were switched off by merging are included, so the count and the checks
    // cover the models' own parts.
    const auto renderers = AllRenderers();
    EXPECT_GT(renderers.size(), 100u) << "every part of every model, drawn alone or in a merged mesh";
    int lanterns = 0, sails = 0;
    for (MeshRenderer* r : renderers) {
        ASSERT_NE(r->mesh(), nullptr) << r->gameObject().name;
        EXPECT_EQ(r->mesh()->Problem(), "") << r->gameObject().transform().Path();
        if (r->gameObject().name == "lantern") {
            ++lanterns;
            EXPECT_GT(glm::length(Vector3(r->sharedMaterial()->emission)), 0.05f)
                << "a lantern that does not glow";
        }
        // Sails are recognised by having a fill shape, not by their names.
        if (r->mesh()->GetBlendShapeIndex(kFillStarboard) >= 0) {
            ++sails;
            EXPECT_NE(r->sharedMaterial()->name, "Art") << "sails use the cloth material";
        }
    }
    EXPECT_GE(lanterns, 5);
    EXPECT_GE(sails, 2 * 4);  // four sailboats, a mainsail and a jib each
    EXPECT_EQ(scene.water->GetComponent<MeshRenderer>()->sharedMaterial()->shader, engine::ShaderKind::Water);
    // Anything logged above Info while the scene was built or first run fails the test.
    for (const auto& line : engine::Log::Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(HarbourShowcaseTest, LoadsAsAScene) {
    // Registered under a name and index of its own, so the test does not need the game's scene
    // list.
    engine::SceneManager::Register("HarbourUnderTest", 77, BuildHarbourScene);
    engine::SceneManager::LoadScene("HarbourUnderTest");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "HarbourUnderTest");
    ASSERT_NE(GameObject::Find("Harbour/DaySailor"), nullptr);
    EXPECT_NE(GameObject::Find("Harbour/Lighthouse"), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
}

// A model becomes one object per part, each at its pivot under its parent part, so the game moves a part by
// turning its object: swinging the boom carries the mainsail with it.
TEST_F(HarbourShowcaseTest, InstantiatedPartsHangFromTheirPivots) {
    const SailboatModel dinghy = BuildDaySailor();
    const ArtMaterials materials = ArtMaterials::Make();
    GameObject& boat = Instantiate(SharedModel::From(dinghy.model), "Dinghy", materials);
    boat.transform().SetPosition({10, 0, 20});
    Frame();
    engine::Transform* boom = boat.transform().Find("hull/mast/boom");
    engine::Transform* sail = boat.transform().Find("hull/mast/boom/mainsail");
    ASSERT_NE(boom, nullptr);
    ASSERT_NE(sail, nullptr);
    // The boat is moved but not turned, so the boom's world position is simply the boat's position
    // plus the pivot in the model.
    EXPECT_LT(glm::distance(boom->position(), Vector3(10, 0, 20) + dinghy.model.PivotInModel(parts::Boom)),
              1e-4f);
    EXPECT_EQ(sail->GetComponent<MeshRenderer>()->sharedMaterial(), materials.cloth);
    EXPECT_EQ(boat.transform().Find("hull")->GetComponent<MeshRenderer>()->sharedMaterial(), materials.solid);
    // Equal vertex counts show that the shared model passes the sail's mesh on whole.
    EXPECT_EQ(sail->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(),
              dinghy.model.Find(parts::Mainsail)->mesh.vertexCount());

    // Boom out 40 degrees to starboard: the clew end of the sail goes to starboard.
    boom->SetLocalRotation(engine::Quat::Euler(0, -40, 0));
    // The point lies 2 units aft on the sail. Turned by -40 degrees it moves 2 * sin 40, about
    // 1.29, to positive x, which clears the limit of 1.
    const Vector3 clew = sail->TransformPoint(Vector3(0, 0.1f, -2.0f));
    EXPECT_GT(clew.x - 10.0f, 1.0f);
}

TEST_F(HarbourShowcaseTest, AtNightTheLanternsLightTheirSurroundings) {
    BuildHarbourShowcase({.night = true});
    Frame();
    int lanterns = 0, lamps = 0;
    for (MeshRenderer* r : Renderers()) {
        if (r->gameObject().name == "lantern") ++lanterns;
    }
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
        // Other kinds of light, which do not belong to a lantern, are left out of the count.
        if (light->type != engine::LightType::Point) continue;
        ++lamps;
        EXPECT_EQ(light->transform().parent()->gameObject().name, "lantern");
        EXPECT_GT(light->color.r + light->color.g + light->color.b, 0.5f);
    }
    // Without this, a scene with no lanterns and no lamps would pass the comparison below.
    EXPECT_GT(lanterns, 0);
    EXPECT_EQ(lamps, lanterns);
}

// The day sailor sails its loop on the water, its rig trimmed to the side the wind puts it on.
TEST_F(HarbourShowcaseTest, DaySailorSailsWithItsRigOnTheLeewardSide) {
    const HarbourShowcase scene = BuildHarbourShowcase();
    GameObject& boat = *scene.sailingBoat;
    auto* sailing = boat.GetComponent<ShowcaseSailing>();
    ASSERT_NE(sailing, nullptr);
    ASSERT_NE(sailing->boom, nullptr);
    ASSERT_NE(sailing->mainsail, nullptr);
    Frame();
    const Vector3 start = boat.transform().position();
    const auto& sea = engine::WaterSettings::Get();
    for (int second = 0; second < 20; ++second) {
        Seconds(1.0f);
        const Vector3 at = boat.transform().position();
        // The time is read after the last frame has run, so the height is that of the water the
        // boat was just set on.
        EXPECT_NEAR(at.y, sea.HeightAt(at.x, at.z, engine::Time::time()), 0.02f);
        // Measured in the horizontal plane, because the waves lift the boat off its centre's
        // height.
        EXPECT_NEAR(glm::distance(Vector2(at.x, at.z), Vector2(sailing->centre.x, sailing->centre.z)),
                    sailing->radius, 0.01f);
        // Euler angles may come back as 0 to 360. DeltaAngle turns 320 into -40, so a boom to
        // starboard is not taken for one far out to port.
        const float boomYaw = engine::Mathf::DeltaAngle(0.0f, sailing->boom->localEulerAngles().y);
        const float starboard = Weight(*sailing->mainsail, kFillStarboard);
        const float port = Weight(*sailing->mainsail, kFillPort);
        // Boom out to starboard (negative yaw) fills the sail to starboard, and the other way round.
        if (boomYaw < -5.0f) {
            // Between -5 and 5 degrees nothing is asked of the sail, as the boom is then close to
            // the middle and belongs clearly to neither side.
            EXPECT_GE(starboard, port);
        }
        if (boomYaw > 5.0f) {
            EXPECT_GE(port, starboard);
        }
    }
    // A boat lying still on its circle could pass the checks above, so the distance covered is
    // tested as well.
    EXPECT_GT(glm::distance(start, boat.transform().position()), 5.0f);
}

TEST(ShowcaseRig, TrimsToTheWind) {
    // Expected signs of boom and heel and the value of trim for a heading. A negative sign is
    // starboard for both angles, while a positive trim is starboard.
    const struct {
        float heading;
        float boomSign, trim, heelSign;
    } cases[] = {
        {90.0f, -1, 1.0f, -1},  // port tack, beam reach: boom and belly to starboard, heel to starboard
        {270.0f, 1, -1.0f, 1},  // starboard tack: all to port
        {135.0f, -1, 1.0f, -1}, {-45.0f, 1, -1.0f, 1},  // same as 315
        {10.0f, -1, 0.0f, 0},                           // nearly head to wind: the sails flap, no heel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        const ShowcaseSailing::Rig rig = ShowcaseSailing::RigForHeading(c.heading, 12.0f);
        EXPECT_EQ(engine::Mathf::Sign(rig.boomYaw), c.boomSign);
        EXPECT_NEAR(rig.trim, c.trim, 0.01f);
        // No heel is tested as a value close to zero, since a tiny remainder would still have a
        // sign.
        if (c.heelSign == 0) {
            EXPECT_NEAR(rig.heel, 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(engine::Mathf::Sign(rig.heel), c.heelSign);
        }
    }
    // Straight downwind the boom may lie on either side, so just the size of its angle is checked.
    EXPECT_NEAR(std::fabs(ShowcaseSailing::RigForHeading(180.0f, 12.0f).boomYaw), 72.0f, 0.01f);
}

// The showcase drawn offscreen: sky above, sea below, the channel's red and green marks where the camera
// says they are.
TEST_F(HarbourShowcaseTest, RendersTheHarbour) {
    auto window = engine::Window::Open({.width = 640, .height = 360, .headless = true});
    if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
    // The renderer draws through the window, which is declared first and so is destroyed last.
    engine::Renderer renderer(*window);
    ASSERT_TRUE(renderer.ready());
    const HarbourShowcase scene = BuildHarbourShowcase();
    Frames(3);
    const int w = 640, h = 360;
    const engine::Texture2D picture = renderer.CaptureImage(w, h);
    ASSERT_EQ(picture.width, w);

    testing_support::TempDir dir;
    ASSERT_TRUE(picture.SavePNG(dir / "harbour.png"));
    const auto loaded = engine::Texture2D::LoadPNG(dir / "harbour.png");
    ASSERT_TRUE(loaded.has_value());
    // PNG is lossless, so the picture read back must match byte for byte.
    EXPECT_EQ(loaded->rgba, picture.rgba);

    // Rows count from the top: row 4 lies in the sky, and h - 4 is just above the lower edge, in
    // the sea.
    const Color sky = picture.GetPixel(w / 2, 4);
    EXPECT_GT(sky.b, sky.r);
    const Color sea = picture.GetPixel(w / 2, h - 4);
    EXPECT_GT(sea.b, sea.r);

    auto& camera = *scene.camera->GetComponent<engine::Camera>();
    // Gives the drawn colour at a height above a named object. The viewport runs from 0 to 1 with
    // y upward while pixel rows run downward, so y is flipped: 0.25 in a picture 360 high is row
    // 270.
    auto pixelAt = [&](const char* name, float height) {
        GameObject* mark = GameObject::Find(name);
        // ASSERT cannot be used in a lambda that returns a value, so a missing mark is recorded
        // here and the next line leaves before the pointer is used.
        EXPECT_NE(mark, nullptr) << name;
        if (!mark) return Color(0);
        const Vector3 v = camera.WorldToViewportPoint(mark->transform().position() + Vector3(0, height, 0));
        // A point behind the camera can also project into the picture, so its depth must be
        // positive.
        EXPECT_GT(v.z, 0.0f);
        return picture.GetPixel(static_cast<int>(v.x * w), static_cast<int>((1.0f - v.y) * h));
    };
    const Color red = pixelAt("PortMark", 1.2f);
    // Asking for a clear margin keeps a greyish pixel from passing as red.
    EXPECT_GT(red.r, red.g + 0.2f);
    EXPECT_GT(red.r, red.b + 0.2f);
    const Color green = pixelAt("StarboardMark", 0.7f);
    EXPECT_GT(green.g, green.r + 0.15f);
    EXPECT_GT(green.g, green.b);
}

// The still harbour and each floating model's rigid parts are merged, so the whole view costs few draws,
// and the sea is finely cut in front of the camera and reaches the horizon.
TEST_F(HarbourShowcaseTest, DrawsTheViewInFewCalls) {
    auto window = engine::Window::Open({.width = 320, .height = 180, .headless = true});
    if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
    engine::Renderer renderer(*window);
    ASSERT_TRUE(renderer.ready());
    for (bool night : {false, true}) {
        SCOPED_TRACE(night);
        const HarbourShowcase scene = BuildHarbourShowcase({.night = night});
        Frames(2);
        renderer.RenderFrame();
        EXPECT_LE(renderer.stats().drawCalls, 40);
        EXPECT_LT(renderer.stats().triangles, 60000);

        const engine::Mesh& sea = *scene.water->GetComponent<MeshRenderer>()->mesh();
        const Vector3 eye = scene.camera->transform().position();
        // Starting at 1e9 makes the check on fineness fail if no triangle begins near the camera.
        float nearest = 1e9f, farthest = 0.0f;
        for (size_t i = 0; i + 2 < sea.triangles().size(); i += 3) {
            const Vector3 a = sea.vertices()[sea.triangles()[i]], b = sea.vertices()[sea.triangles()[i + 1]];
            const float fromEye = glm::distance(Vector2(a.x, a.z), Vector2(eye.x, eye.z));
            // Measures the first edge of triangles whose first corner lies within 20 units of the
            // camera, seen from above. The mesh's own coordinates are compared with the camera's
            // world position, which relies on the water object being neither moved nor turned.
            if (fromEye < 20.0f) nearest = std::min(nearest, glm::distance(a, b));
            farthest = std::max(farthest, fromEye);
        }
        EXPECT_LE(nearest, 1.0f) << "the water under the camera is finely cut";
        EXPECT_GT(farthest, 500.0f) << "the sea reaches the horizon";
        // The daytime harbour is removed and a frame run before the next pass, so the night's
        // figures do not include its draws.
        engine::Destroy(*scene.root);
        Frame();
    }
}

// Each model shown on its own is in the picture with nothing standing between it and the camera: the
// sightline to the middle of its hull passes through no other model.
TEST_F(HarbourShowcaseTest, TheBoatsOnShowStandClearInTheView) {
    // Without animation the boats stay at the places they were given, so the result does not hang
    // on a moment in time.
    const HarbourShowcase scene = BuildHarbourShowcase({.animate = false});
    Frame();
    auto& camera = *scene.camera->GetComponent<engine::Camera>();
    const Vector3 eye = scene.camera->transform().position();
    for (const char* name : {"Harbour/Powerboat", "Harbour/Catamaran", "Harbour/DaySailor"}) {
        SCOPED_TRACE(name);
        GameObject* boat = GameObject::Find(name);
        ASSERT_NE(boat, nullptr);
        const Vector3 middle = WorldBounds(*boat->GetComponentInChildren<MeshRenderer>()).center;
        const Vector3 view = camera.WorldToViewportPoint(middle);
        EXPECT_GT(view.z, 0.0f);
        // The middle of the boat must keep 5 percent of the picture away from each edge.
        EXPECT_GT(view.x, 0.05f);
        EXPECT_LT(view.x, 0.95f);
        EXPECT_GT(view.y, 0.05f);
        EXPECT_LT(view.y, 0.95f);
        const float distance = glm::distance(eye, middle);
        const Vector3 direction = (middle - eye) / distance;
        for (MeshRenderer* r : Renderers()) {
            // The sea's box spans the whole view, and the sightlines run through it.
            if (&r->gameObject() == scene.water) continue;
            bool own = false;
            // Walks up from the renderer to the root. Meeting the boat on the way means the part
            // is its own and cannot be in its way.
            for (const engine::Transform* t = &r->transform(); t; t = t->parent())
                own |= t == &boat->transform();
            if (own) continue;
            // Something behind the boat is no obstacle, so the box may be entered beyond its
            // middle or missed, which gives infinity. The boxes enclose more than the meshes do,
            // so the test is stricter than the picture.
            EXPECT_GT(Entry(eye, direction, WorldBounds(*r)), distance)
                << r->transform().Path() << " is in the way";
        }
    }
}

// The pod swims close enough to the camera to be seen, and every dolphin arcs right out of the water: nose
// up as it rises, nose down as it falls back in.
TEST_F(HarbourShowcaseTest, DolphinsLeapClearOfTheWaterCloseToTheCamera) {
    const HarbourShowcase scene = BuildHarbourShowcase();
    Frame();
    const Vector3 eye = scene.camera->transform().position();
    const auto& sea = engine::WaterSettings::Get();
    std::vector<ShowcaseDolphin*> pod = engine::FindObjectsOfType<ShowcaseDolphin>();
    ASSERT_FALSE(pod.empty());
    for (ShowcaseDolphin* dolphin : pod) {
        SCOPED_TRACE(dolphin->phase);
        engine::Transform& body = *dolphin->transform().Find("body");
        const auto& vertices = body.GetComponent<engine::MeshFilter>()->sharedMesh()->data().positions;
        // Holds the best frame's value of the lowest vertex above the water. Lowest values of -0.3
        // and then 0.2 give 0.2, and a result above zero means that in some frame the whole body
        // was clear.
        float clearest = -1e9f, farthest = 0.0f;
        bool roseNoseUp = true, fellNoseDown = true;
        float lastY = dolphin->transform().position().y;
        const float start = engine::Time::time();
        // The dolphins are watched one after another for 12 seconds of engine time, and the clock
        // runs on between them.
        while (engine::Time::time() - start < 12.0f) {
            Frame();
            const float now = engine::Time::time();
            float lowest = 1e9f;
            for (const Vector3& v : vertices) {
                const Vector3 w = body.TransformPoint(v);
                // The water is taken under the vertex itself, as its height differs along the
                // body.
                lowest = std::min(lowest, w.y - sea.HeightAt(w.x, w.z, now));
            }
            clearest = std::max(clearest, lowest);
            const Vector3 at = dolphin->transform().position();
            farthest = std::max(farthest, glm::distance(eye, at));
            const float forwardY = dolphin->transform().forward().y;
            // Frames with a change of 0.01 or less are passed over, because near the top of the
            // arc the nose is turning from up to down. One wrong frame keeps the flag false.
            if (at.y - lastY > 0.01f) roseNoseUp &= forwardY > 0.0f;
            if (at.y - lastY < -0.01f) fellNoseDown &= forwardY < 0.0f;
            lastY = at.y;
        }
        EXPECT_GT(clearest, 0.0f) << "never all the way out of the water";
        EXPECT_LT(farthest, 42.0f);
        EXPECT_TRUE(roseNoseUp);
        EXPECT_TRUE(fellNoseDown);
    }
}

// Behind the day sailor a wake lies on the water along the track it sailed, spreading and fading with age.
TEST_F(HarbourShowcaseTest, TheDaySailorLeavesAWakeAlongItsTrack) {
    const HarbourShowcase scene = BuildHarbourShowcase();
    const auto& sailing = *scene.sailingBoat->GetComponent<ShowcaseSailing>();
    const auto& sea = engine::WaterSettings::Get();
    // Gives the boat time to lay a trail long enough to be measured.
    Seconds(6.0f);
    GameObject* wakeObject = GameObject::Find("Harbour/DaySailor/Wake");
    ASSERT_NE(wakeObject, nullptr);
    const auto& wake = *wakeObject->GetComponent<engine::TrailRenderer>();
    // Stops the test before front and back are called on a list that may be empty.
    ASSERT_GE(wake.positionCount(), 8);
    const Vector2 centre(sailing.centre.x, sailing.centre.z);
    for (const auto& point : wake.points()) {
        // Half a unit is allowed, since the trail is left by an object on the boat that need not
        // lie exactly on the circle.
        EXPECT_NEAR(glm::distance(Vector2(point.position.x, point.position.z), centre), sailing.radius, 0.5f);
        EXPECT_GT(point.position.y, -sea.MaxAmplitude());
        EXPECT_LT(point.position.y, sea.MaxAmplitude() + 0.5f);
    }
    // The newest point is at the stern, the oldest a few seconds of sailing astern.
    EXPECT_LT(glm::distance(wake.points().back().position, wakeObject->transform().position()), 1.0f);
    EXPECT_GT(glm::distance(wake.points().front().position, wake.points().back().position), 6.0f);
    // Position 0 is the new end at the boat and 1 the old end, so the wake must be wider and
    // fainter toward 1.
    EXPECT_GT(wake.WidthAt(1.0f), wake.WidthAt(0.0f));
    EXPECT_LT(wake.colorGradient.Evaluate(0.9f).a, wake.colorGradient.Evaluate(0.0f).a);
    EXPECT_GT(wake.colorGradient.Evaluate(0.0f).a, 0.2f);
    const Color white = wake.colorGradient.Evaluate(0.0f);
    // If the smallest of the three channels is above 0.9, the colour is close to white.
    EXPECT_GT(std::min({white.r, white.g, white.b}), 0.9f);
}

// The evening harbour is a scene of its own, opened by name like the daytime one.
TEST_F(HarbourShowcaseTest, TheNightHarbourOpensByName) {
    RegisterGameScenes();
    std::vector<int> indices;
    for (const auto& entry : engine::SceneManager::RegisteredScenes()) indices.push_back(entry.buildIndex);
    // adjacent_find sees equal neighbours alone, so the indices are sorted first: 3, 1, 3 becomes
    // 1, 3, 3 and the pair is found.
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end())
        << "two scenes share an index";

    engine::SceneManager::LoadScene(SceneNames::HarbourNight);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SceneNames::HarbourNight);
    int lamps = 0;
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>())
        lamps += light->type == engine::LightType::Point;
    EXPECT_GT(lamps, 3);

    // Loading the day after the night also shows that the night's lamps are gone along with their
    // scene.
    engine::SceneManager::LoadScene(SceneNames::Harbour);
    Frames(2);
    lamps = 0;
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>())
        lamps += light->type == engine::LightType::Point;
    EXPECT_EQ(lamps, 0) << "the daytime harbour has its lanterns out";
}

// The scenario dump reads what the movers are doing as drawn: the day sailor's heading, boom and heel, a
// dolphin's height, how high a floating mark rides on the wave under it.
TEST_F(HarbourShowcaseTest, TheDumpReportsTheMoversAsTheyAreDrawn) {
    const HarbourShowcase scene = BuildHarbourShowcase();
    Seconds(7.3f);
    const auto dump = nlohmann::json::parse(bowline::DumpWorld());
    // Finds the fields a component wrote for the object at a path. The type is matched by its
    // ending, so a prefix in the dumped name does no harm. If nothing matches, the failure is
    // recorded and an empty object returned, and the value calls below then use their defaults.
    auto fieldsOf = [&](const std::string& path, const std::string& type) {
        for (const auto& object : dump["objects"]) {
            if (object["path"] != path || !object.contains("fields")) continue;
            for (const auto& [name, fields] : object["fields"].items()) {
                if (name.ends_with(type)) return fields;
            }
        }
        ADD_FAILURE() << path << " lists no " << type;
        return nlohmann::json::object();
    };
    const auto& sailing = *scene.sailingBoat->GetComponent<ShowcaseSailing>();
    const auto boat = fieldsOf("Harbour/DaySailor", "ShowcaseSailing");
    // Compared as a difference of angles, so 359.995 and 0 count as 0.005 apart.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(boat.value("heading", 0.0f),
                                          scene.sailingBoat->transform().eulerAngles().y),
                0.0f, 0.01f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(boat.value("boomYaw", 0.0f), sailing.boom->localEulerAngles().y),
                0.0f, 0.01f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(boat.value("heel", 0.0f), sailing.hull->localEulerAngles().z), 0.0f,
                0.01f);
    // The trim is worked out again from the dumped heading. The default of 9 lies far outside the
    // trims of -1 to 1 in the rig test, so a missing field fails.
    EXPECT_NEAR(boat.value("trim", 9.0f),
                ShowcaseSailing::RigForHeading(boat.value("heading", 0.0f), 12.0f).trim, 1e-3f);

    // Every dolphin and floating mark, read from the dump alone.
    int dolphins = 0, floats = 0;
    // No frame runs between the dump and this line, so the wave heights below belong to the dumped
    // positions.
    const float now = engine::Time::time();
    for (const auto& object : dump["objects"]) {
        if (!object.contains("fields")) continue;
        const auto& p = object["position"];
        const Vector3 at(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        for (const auto& [type, fields] : object["fields"].items()) {
            if (type.ends_with("ShowcaseDolphin")) {
                ++dolphins;
                EXPECT_NEAR(fields.value("height", 99.0f), at.y, 1e-3f);
                EXPECT_TRUE(fields.contains("phase"));
            }
            if (type.ends_with("FloatOnWaves")) {
                ++floats;
                const float wave = engine::WaterSettings::Get().HeightAt(at.x, at.z, now);
                // A float sits at the wave's height plus its draft offset, so taking the wave away
                // must leave the offset.
                EXPECT_NEAR(at.y - wave, fields.value("draftOffset", 99.0f), 1e-3f) << object["path"];
                EXPECT_TRUE(fields.contains("yaw"));
            }
        }
    }
    // The loop checks nothing if the dump lists no movers, so finding some of both kinds is
    // required.
    EXPECT_GT(dolphins, 0);
    EXPECT_GT(floats, 0);
}
