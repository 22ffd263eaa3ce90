// Pictures drawn offscreen and checked by their pixels where the answer is known.

#include <gtest/gtest.h>

// The PNG reader the written pictures are checked with, independent of the game's own loader.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ImageRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::Colors::Black;
using engine::Colors::Red;
using render_test::ColorDistance;
using render_test::ScreenPixel;

// Draws small scenes offscreen and compares single pixels with colours known in advance. A case
// builds cameras and meshes, captures a picture, and uses WorldToScreenPoint to find the pixel
// where a world position must appear. ScreenPixel counts y from the bottom, as the camera does,
// while GetPixel counts rows from the top, as the interface does. Several cases change the scene
// and capture again, which shows whether the renderer picks up the change. The later ones cover
// the 2D overlay, PNG files and the screen size.
class PictureTest : public render_test::RenderTest {};

// ---- the camera's math on real pixels ----

class RedCubeTest : public render_test::RenderTest,
                    public ::testing::WithParamInterface<engine::GraphicsApi> {
protected:
    // Replaces the base SetUp instead of extending it, so the window gets the graphics API named
    // by the test parameter.
    void SetUp() override { OpenWindow(GetParam()); }
};

TEST_P(RedCubeTest, CubeIsDrawnWhereTheCameraMathProjectsIt) {
    auto& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Off centre in both directions, so a mirrored or swapped axis would put the cube somewhere
    // else.
    const Vector3 centre{3, 1, 12};
    MakeMesh("Cube", engine::Primitives::Cube(Vector3(2)), centre, engine::Material::MakeUnlit(Red));
    engine::Texture2D image = Capture();
    // Stops here on a wrong size, since the pixel positions below assume this width.
    ASSERT_EQ(image.width, kWidth);

    Vector3 middle = camera.WorldToScreenPoint(centre);
    // The cube's centre is hidden inside it, but the line of sight to it passes through the front
    // face.
    EXPECT_LT(ColorDistance(ScreenPixel(image, middle.x, middle.y), Red), 0.02f);

    // Inside the front face is red; outside the box round all eight corners is background.
    Vector3 frontLow = camera.WorldToScreenPoint(centre + Vector3(-1, -1, -1));
    Vector3 frontHigh = camera.WorldToScreenPoint(centre + Vector3(1, 1, -1));
    // Starts inside out, so the first corner replaces both limits.
    Vector3 lo{1e9f}, hi{-1e9f};
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                // The front face alone would not do as the outline. Its left edge lies at x/z =
                // 2/11, but the back left edge lies at 2/13, nearer the middle of the picture, so
                // the cube's side shows beside the front.
                Vector3 s = camera.WorldToScreenPoint(centre + Vector3(x, y, z));
                lo = glm::min(lo, s);
                hi = glm::max(hi, s);
            }
        }
    }
    // Pixels of margin on either side of an edge, where rounding decides which colour a pixel
    // gets.
    const float m = 3;
    for (auto [x, y] : {std::pair{frontLow.x + m, frontLow.y + m},
                        {frontHigh.x - m, frontHigh.y - m},
                        {frontLow.x + m, frontHigh.y - m},
                        {frontHigh.x - m, frontLow.y + m}}) {
        EXPECT_LT(ColorDistance(ScreenPixel(image, x, y), Red), 0.02f) << "inside at " << x << "," << y;
    }
    for (auto [x, y] :
         {std::pair{lo.x - m, middle.y}, {hi.x + m, middle.y}, {middle.x, lo.y - m}, {middle.x, hi.y + m}}) {
        EXPECT_LT(ColorDistance(ScreenPixel(image, x, y), Black), 0.02f) << "outside at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothContexts, RedCubeTest,
                         ::testing::Values(engine::GraphicsApi::OpenGLES, engine::GraphicsApi::DesktopGL),
                         [](const auto& shown) {
                             // The returned text becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return shown.param == engine::GraphicsApi::OpenGLES ? "OpenGLES" : "DesktopGL";
                         });

TEST_F(PictureTest, ContextIsTheOneAskedFor) {
    EXPECT_TRUE(window->isGles()) << window->glVersion();
    // Opening again replaces the window made during set-up, so both kinds of context are seen in
    // one test.
    OpenWindow(engine::GraphicsApi::DesktopGL);
    EXPECT_FALSE(window->isGles()) << window->glVersion();
}

// ---- the sea and the sky ----

class HorizonTest : public render_test::RenderTest {
protected:
    void BuildSea() {
        // Looks level from 2.5 m up, which puts the horizon at about half the picture's height.
        auto& camera = MakeCamera({0, 2.5f, 0}, {0, 0, 0});
        camera.clearFlags = engine::CameraClearFlags::Skybox;
        // The sea's full diagonal is about 2830 m, so no part of it is cut off by the far plane.
        camera.farClipPlane = 3000;
        auto& sun = engine::GameObject::Create("Sun");
        sun.transform().SetEulerAngles({35, 150, 0});
        sun.AddComponent<engine::Light>();
        engine::WaterSettings::Get().waves = engine::WaterSettings::HarbourWaves();
        MakeMesh("Sea", engine::Primitives::Grid(2000, 2000, 100, 100), {0, 0, 0},
                 engine::Material::MakeWater());
    }
};

TEST_F(HorizonTest, SkyAboveTheHorizonAndWaterBelow) {
    BuildSea();
    const auto& sky = engine::RenderSettings::Get().sky;
    const auto& sea = engine::WaterSettings::Get();
    engine::Texture2D image = Capture();
    for (int x : {20, kWidth / 2, kWidth - 20}) {
        // Five pixels from the top edge; the bottom sample lies as far from the other edge.
        Color top = ScreenPixel(image, x, kHeight - 5);
        Color bottom = ScreenPixel(image, x, 5);
        // The sky at the top lies between its horizon and zenith colours.
        float skySpan = ColorDistance(sky.zenithColor, sky.horizonColor);
        // For a colour exactly on the line between the two, the distances add up to skySpan. The
        // factor 1.3 lets it stray a little from that line.
        EXPECT_LT(ColorDistance(top, sky.zenithColor) + ColorDistance(top, sky.horizonColor), skySpan * 1.3f)
            << "top at x " << x;
        // The water at the bottom is the sea's own colour, darker and less like the sky.
        EXPECT_GT(ColorDistance(bottom, top), 0.25f) << "bottom at x " << x;
        // A surface that merely mirrored the sky would come out nearer the horizon colour.
        EXPECT_LT(ColorDistance(bottom, sea.deepColor), ColorDistance(bottom, sky.horizonColor))
            << "bottom at x " << x;
        EXPECT_GT(bottom.b, bottom.r) << "bottom at x " << x;
    }
}

TEST_F(HorizonTest, NightSkyIsDarkAndTheSeaDarkerStill) {
    BuildSea();
    // Applied after the scene is built, so it changes the sky of a sea that is already in place.
    engine::RenderSettings::Get().ApplyNight();
    engine::Texture2D image = Capture();
    Color top = ScreenPixel(image, kWidth / 2, kHeight - 5);
    Color bottom = ScreenPixel(image, kWidth / 2, 5);
    // The length of the RGB vector stands for brightness. White has 1.73, and a limit of 0.25
    // allows a grey of about 0.14 per channel. The sea's limit of 0.35 allows about 0.2.
    EXPECT_LT(glm::length(Vector3(top)), 0.25f);
    EXPECT_LT(glm::length(Vector3(bottom)), 0.35f);
}

// ---- lines, trails, particles ----

TEST_F(PictureTest, LineIsDrawnAlongItsPoints) {
    auto& camera = MakeCamera({0, 0, 0});
    auto& line = engine::GameObject::Create("Line").AddComponent<engine::LineRenderer>();
    line.SetPositions({{-3, 0, 10}, {3, 0, 10}});
    // The line reaches 0.2 m to each side, so the points 0.5 m above and below are clear of it, as
    // is the one half a metre past its end.
    line.SetWidth(0.4f);
    line.SetColor(Red);
    engine::Texture2D image = Capture();
    for (float x : {-2.5f, 0.0f, 2.5f}) {
        Vector3 on = camera.WorldToScreenPoint({x, 0, 10});
        EXPECT_LT(ColorDistance(ScreenPixel(image, on.x, on.y), Red), 0.05f) << "on the line at " << x;
    }
    for (Vector3 off : {Vector3(0, 0.5f, 10), Vector3(0, -0.5f, 10), Vector3(3.5f, 0, 10)}) {
        Vector3 s = camera.WorldToScreenPoint(off);
        EXPECT_LT(ColorDistance(ScreenPixel(image, s.x, s.y), Black), 0.05f) << "off the line";
    }
}

TEST_F(PictureTest, TrailIsDrawnBehindAMovingObject) {
    auto& camera = MakeCamera({0, 0, 0});
    auto& boat = engine::GameObject::Create("Boat");
    // Placed before the trail is added, so that the trail cannot begin at the origin.
    boat.transform().SetPosition({-3, 0, 10});
    auto& trail = boat.AddComponent<engine::TrailRenderer>();
    // The run takes about one second, so no point of the wake expires before the capture.
    trail.time = 10;
    trail.widthMultiplier = 0.4f;
    trail.colorGradient = engine::Gradient::Solid(engine::Colors::Green);
    // 61 frames carry the boat from -3 to 3 in steps of 0.1 m, with both ends included.
    for (int i = 0; i <= 60; ++i) {
        boat.transform().SetPosition({-3 + 6.0f * static_cast<float>(i) / 60.0f, 0, 10});
        Frame();
    }
    engine::Texture2D image = Capture();
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        Vector3 on = camera.WorldToScreenPoint({x, 0, 10});
        EXPECT_LT(ColorDistance(ScreenPixel(image, on.x, on.y), engine::Colors::Green), 0.05f)
            << "wake at " << x;
    }
    for (Vector3 off : {Vector3(0, 0.5f, 10), Vector3(-3.8f, 0, 10), Vector3(3.8f, 0, 10)}) {
        Vector3 s = camera.WorldToScreenPoint(off);
        EXPECT_LT(ColorDistance(ScreenPixel(image, s.x, s.y), Black), 0.05f) << "no wake";
    }
    trail.Clear();
    // Clear leaves emission switched on, so it is turned off here to keep new points from being
    // laid before the next capture.
    trail.emitting = false;
    image = Capture();
    Vector3 middle = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_LT(ColorDistance(ScreenPixel(image, middle.x, middle.y), Black), 0.05f) << "cleared";
}

TEST_F(PictureTest, ParticlesAreSoftSpotsFacingTheCamera) {
    auto& camera = MakeCamera({0, 0, 0});
    auto& system = engine::GameObject::Create("Spark").AddComponent<engine::ParticleSystem>();
    system.transform().SetPosition({0, 0, 10});
    // The system plays from the moment it is added. Emptying it leaves the single particle emitted
    // below as the only one in the picture.
    system.StopAndClear();
    system.startSpeed = 0;
    // A size of 2 means a radius of 1 m, so 0.8 m lies just inside the rim and 1.2 m beyond it.
    system.startSize = 2;
    system.startColor = engine::Colors::Yellow;
    // Additive light over a black background leaves the particle's own colour in the pixel, so
    // yellow shows as red and green without blue.
    system.material = engine::Material::MakeAdditive();
    system.Emit(1);
    engine::Texture2D image = Capture();
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 10});
    Color spot = ScreenPixel(image, centre.x, centre.y);
    EXPECT_GT(spot.r, 0.8f);
    EXPECT_GT(spot.g, 0.8f);
    EXPECT_LT(spot.b, 0.2f);
    // Soft: dimmer towards the rim, nothing beyond it.
    Vector3 nearRim = camera.WorldToScreenPoint({0.8f, 0, 10});
    Vector3 beyond = camera.WorldToScreenPoint({1.2f, 0, 10});
    EXPECT_LT(ScreenPixel(image, nearRim.x, nearRim.y).r, spot.r - 0.2f);
    EXPECT_LT(ColorDistance(ScreenPixel(image, beyond.x, beyond.y), Black), 0.02f);
}

// ---- meshes changed at run time ----

TEST_F(PictureTest, BlendWeightMovesTheShapeIntoView) {
    auto& camera = MakeCamera({0, 0, 0});
    engine::MeshData quad = engine::Primitives::Quad(2, 2, Red);
    // The object stands at x = -20 and the shape adds 20, so full weight brings the quad to the
    // middle of the view and weight 0 leaves it out of sight.
    quad.blendShapes.push_back({"across", std::vector<Vector3>(quad.positions.size(), Vector3(20, 0, 0))});
    auto& object = MakeMesh("Sail", quad, {-20, 0, 10}, engine::Material::MakeUnlit());
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), centre.x, centre.y), Black), 0.02f);
    object.GetComponent<engine::MeshRenderer>()->SetBlendShapeWeight("across", 1.0f);
    // The undeformed quad is still far outside the view. Leaving meshes out by their unblended
    // bounds would lose this one.
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), centre.x, centre.y), Red), 0.02f);
}

TEST_F(PictureTest, MeshRewrittenEveryFrameShowsItsLatestShape) {
    auto& camera = MakeCamera({0, 0, 0});
    auto& object =
        MakeMesh("Path", engine::Primitives::Quad(1, 1, Red), {0, 0, 10}, engine::Material::MakeUnlit());
    auto& mesh = object.GetComponent<engine::MeshFilter>()->mesh();
    Vector3 right = camera.WorldToScreenPoint({2, 0, 10});
    // This capture draws the old shape first, so the next one fails if the renderer goes on using
    // what it had uploaded.
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), right.x, right.y), Black), 0.02f);
    auto vertices = mesh.vertices();
    // The quad spans -0.5 to 0.5, and moving it by 2 makes that 1.5 to 2.5, centred on the sampled
    // point.
    for (Vector3& v : vertices) v.x += 2;
    mesh.SetVertices(vertices);
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), right.x, right.y), Red), 0.02f);
}

TEST_F(PictureTest, BrokenMeshIsSkippedWithOneMessage) {
    MakeCamera({0, 0, 0});
    engine::MeshData data = engine::Primitives::Cube();
    data.indices[0] = 1000;
    MakeMesh("Broken", data, {0, 0, 5}, engine::Material::MakeUnlit(Red));
    Capture();
    // The second capture meets the same fault again. The message must not be repeated with each
    // picture.
    Capture();
    EXPECT_EQ(
        engine::Log::Count("Mesh Broken is not drawn: triangle index 1000 is past the last of 24 vertices"),
        1);
}

// ---- light and air ----

TEST_F(PictureTest, SunLightsTheFacesTurnedToIt) {
    auto& camera = MakeCamera({0, 4, -6}, {30, 0, 0});
    auto& sun = engine::GameObject::Create("Sun");
    // The light shines along the object's forward axis, which a pitch of 90 degrees turns from +Z
    // to straight down.
    sun.transform().SetEulerAngles({90, 0, 0});  // shining straight down
    sun.AddComponent<engine::Light>();
    engine::RenderSettings::Get().fog = false;
    MakeMesh("Crate", engine::Primitives::Cube(Vector3(2)), {0, 0, 0}, engine::Material::MakeLit());
    engine::Texture2D image = Capture();
    Vector3 top = camera.WorldToScreenPoint({0, 1, 0});
    // The front face stands parallel to the sun's rays and gets nothing from them, so what shows
    // here is ambient light.
    Vector3 front = camera.WorldToScreenPoint({0, 0, -1});
    float topLight = glm::length(Vector3(ScreenPixel(image, top.x, top.y)));
    float frontLight = glm::length(Vector3(ScreenPixel(image, front.x, front.y)));
    EXPECT_GT(topLight, frontLight + 0.3f);
    EXPECT_GT(frontLight, 0.2f) << "ambient light keeps the shaded side visible";
}

TEST_F(PictureTest, FarThingsFadeIntoTheFog) {
    auto& camera = MakeCamera({0, 0, 0});
    // The far cube's front is at z = 470, so the far plane has to lie well beyond that.
    camera.farClipPlane = 2000;
    auto& settings = engine::RenderSettings::Get();
    settings.fog = true;
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 100;
    settings.fogColor = {0.5f, 0.6f, 0.7f, 1};
    MakeMesh("Near", engine::Primitives::Cube(Vector3(2)), {-2, 0, 8}, engine::Material::MakeUnlit(Red));
    MakeMesh("Far", engine::Primitives::Cube(Vector3(60)), {200, 0, 500}, engine::Material::MakeUnlit(Red));
    engine::Texture2D image = Capture();
    // The near face is about 7.3 m away, before the fog starts at 10, so its red is untouched. The
    // far face is about 510 m away, past the end at 100, and shows pure fog colour.
    Vector3 nearPoint = camera.WorldToScreenPoint({-2, 0, 7});
    Vector3 farPoint = camera.WorldToScreenPoint({200, 0, 470});
    EXPECT_LT(ColorDistance(ScreenPixel(image, nearPoint.x, nearPoint.y), Red), 0.02f);
    EXPECT_LT(ColorDistance(ScreenPixel(image, farPoint.x, farPoint.y), settings.fogColor), 0.02f);
}

TEST_F(PictureTest, LanternLightsWhatIsNearIt) {
    auto& camera = MakeCamera({0, 6, -6}, {45, 0, 0});
    auto& settings = engine::RenderSettings::Get();
    settings.fog = false;
    // With both ambient colours black, the lantern is the only light in the scene.
    settings.ambientLight = Black;
    settings.ambientGroundColor = Black;
    MakeMesh("Pontoon", engine::Primitives::Grid(40, 40, 4, 4), {0, 0, 0}, engine::Material::MakeLit());
    auto& lantern = engine::GameObject::Create("Lantern");
    lantern.transform().SetPosition({-3, 1, 0});
    auto& light = lantern.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = Red;
    light.range = 4;
    engine::Texture2D image = Capture();
    Vector3 under = camera.WorldToScreenPoint({-3, 0, 0});
    // This point is about 7.1 m from the lantern, well past its range of 4, while the spot under
    // it is 1 m away.
    Vector3 away = camera.WorldToScreenPoint({4, 0, 0});
    Color lit = ScreenPixel(image, under.x, under.y);
    EXPECT_GT(lit.r, 0.4f);
    EXPECT_LT(lit.g, 0.1f);
    EXPECT_LT(ColorDistance(ScreenPixel(image, away.x, away.y), Black), 0.02f) << "beyond its range";
}

TEST_F(PictureTest, TransparentSurfacesBlendOverWhatIsBehind) {
    auto& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Colors::Blue);
    MakeMesh("Glass", engine::Primitives::Quad(4, 4), {0, 0, 5},
             engine::Material::MakeTransparent({1, 0, 0, 0.25f}));
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 5});
    // An alpha of 0.25 takes a quarter of the red and leaves three quarters of the blue behind it.
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), centre.x, centre.y), Color(0.25f, 0, 0.75f, 1)), 0.02f);
}

TEST_F(PictureTest, CameraLeavesOutLayersItIsNotToSee) {
    auto& camera = MakeCamera({0, 0, 0});
    auto& marker =
        MakeMesh("Marker", engine::Primitives::Cube(), {0, 0, 5}, engine::Material::MakeUnlit(Red));
    marker.layer = 5;
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 5});
    // Shows that the marker is visible to begin with, so that its absence below is due to the
    // mask.
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), centre.x, centre.y), Red), 0.02f);
    // The mask has one bit per layer. Clearing bit 5 hides the marker's layer and keeps all the
    // others.
    camera.cullingMask = ~(1 << 5);
    EXPECT_LT(ColorDistance(ScreenPixel(Capture(), centre.x, centre.y), Black), 0.02f);
}

// ---- several cameras ----

TEST_F(PictureTest, ViewportsAndDepthOrderLayerTheCameras) {
    auto& left = MakeCamera({0, 0, 0}, {0, 0, 0}, Red);
    // The rectangle is x, y, width and height as fractions of the screen, so the two cameras share
    // it half and half.
    left.rect = {0, 0, 0.5f, 1};
    auto& right = MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Colors::Blue);
    right.rect = {0.5f, 0, 0.5f, 1};
    auto& overlay = MakeCamera({0, 0, 0}, {0, 0, 0});
    overlay.depth = 1;
    // Drawn last because of its higher depth. It clears depth but not colour, so the red and blue
    // halves stay visible around its cube.
    overlay.clearFlags = engine::CameraClearFlags::Depth;
    MakeMesh("Mark", engine::Primitives::Cube(Vector3(1)), {0, 0, 5},
             engine::Material::MakeUnlit(engine::Colors::Green));
    engine::Texture2D image = Capture();
    EXPECT_LT(ColorDistance(ScreenPixel(image, 20, kHeight / 2), Red), 0.02f);
    EXPECT_LT(ColorDistance(ScreenPixel(image, kWidth - 20, kHeight / 2), engine::Colors::Blue), 0.02f);
    // The half-width cameras draw the same cube in the middle of their own halves. The green at
    // the centre of the screen comes from the overlay camera, and the samples near the edges avoid
    // all three cubes.
    EXPECT_LT(ColorDistance(ScreenPixel(image, kWidth / 2, kHeight / 2), engine::Colors::Green), 0.02f);
    EXPECT_EQ(renderer->stats().cameras, 3);
}

TEST_F(PictureTest, RenderCameraTakesOneCamerasViewAtItsOwnSize) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, Red);
    auto& certificate = MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Colors::Blue);
    // Being disabled keeps a camera out of ordinary frames, but RenderCamera draws it when it is
    // asked for by name.
    certificate.SetEnabled(false);
    MakeMesh("Seal", engine::Primitives::Cube(Vector3(1)), {0, 0, 5},
             engine::Material::MakeUnlit(engine::Colors::Green));
    engine::Texture2D image = renderer->RenderCamera(certificate, 100, 100);
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 100);
    EXPECT_LT(ColorDistance(image.GetPixel(2, 2), engine::Colors::Blue), 0.02f);
    EXPECT_LT(ColorDistance(image.GetPixel(50, 50), engine::Colors::Green), 0.02f);
    // A square picture: the 1 m cube at 5 m covers the same share of its height as on the wide screen.
    certificate.SetTargetSize({100, 100});
    // A point on the cube's front face, just below its top edge at 0.5 m.
    Vector3 edge = certificate.WorldToScreenPoint({0, 0.45f, 4.5f});
    // The camera's y grows upwards and the picture's rows run downwards, hence 99 - y for 100
    // rows.
    EXPECT_LT(ColorDistance(image.GetPixel(50, 99 - static_cast<int>(edge.y)), engine::Colors::Green), 0.02f);
}

TEST_F(PictureTest, WindowFrameDrawsAndCountsItsWork) {
    MakeCamera({0, 0, 0});
    MakeMesh("Cube", engine::Primitives::Cube(), {0, 0, 5}, engine::Material::MakeLit());
    renderer->RenderFrame();
    window->Swap();
    EXPECT_EQ(renderer->stats().cameras, 1);
    // One mesh with one material takes one draw call, and a cube's 6 faces of 2 triangles make 12.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().triangles, 12);
    EXPECT_EQ(engine::Screen::width(), kWidth);
}

TEST_F(PictureTest, NoCameraGivesABlackPicture) {
    // The cube is there to show that nothing is drawn without a camera, and that the picture comes
    // back black.
    MakeMesh("Cube", engine::Primitives::Cube(), {0, 0, 5}, engine::Material::MakeUnlit(Red));
    engine::Texture2D image = Capture();
    EXPECT_LT(ColorDistance(image.GetPixel(kWidth / 2, kHeight / 2), Black), 0.02f);
}

// ---- the interface over the view ----

class OverlayTest : public render_test::RenderTest {
protected:
    // A rectangle in the interface's pixels (top-left origin) as two triangles of one command.
    void AddRect(engine::DrawList2D& list, engine::Vector4 rect, Color color, engine::Vector4 uv,
                 engine::DrawCommand2D::Texture texture, engine::Vector4 clip = {0, 0, 0, 0}) {
        // Indices count from the start of the whole list, so each rectangle adds the number of
        // vertices already there.
        auto first = static_cast<uint32_t>(list.vertices.size());
        // The rectangle is given as x, y, width and height, but uv holds two corners: left, top,
        // right, bottom.
        float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
        list.vertices.push_back({{x0, y0}, {uv.x, uv.y}, color});
        list.vertices.push_back({{x1, y0}, {uv.z, uv.y}, color});
        list.vertices.push_back({{x1, y1}, {uv.z, uv.w}, color});
        list.vertices.push_back({{x0, y1}, {uv.x, uv.w}, color});
        engine::DrawCommand2D command;
        command.texture = texture;
        // Has to be read before the insertion below, which moves the end of the index list.
        command.firstIndex = static_cast<uint32_t>(list.indices.size());
        command.indexCount = 6;
        // The default of all zeros means no clipping, not an empty area.
        command.clip = clip;
        // Two triangles that share the diagonal from the top-left to the bottom-right corner.
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        list.commands.push_back(command);
    }
};

TEST_F(OverlayTest, PanelsTextAndClippingDrawOverTheScene) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Colors::Blue);
    engine::DrawList2D list;
    // A red panel top-left.
    AddRect(list, {10, 10, 50, 30}, Red, {0, 0, 1, 1}, engine::DrawCommand2D::Texture::None);
    // A "glyph" from the atlas: its left half is covered, its right half empty.
    engine::FontAtlasImage atlas;
    atlas.width = 2;
    atlas.height = 1;
    // One byte of coverage per texel: the left one is full, the right one empty.
    atlas.coverage = {255, 0};
    atlas.version = 1;
    // All four corners use the middle of the left texel, u = 0.25, so filtering cannot mix in its
    // neighbour. The next rectangle does the same with the right texel at 0.75.
    AddRect(list, {100, 10, 20, 20}, engine::Colors::White, {0.25f, 0.5f, 0.25f, 0.5f},
            engine::DrawCommand2D::Texture::FontAtlas);
    AddRect(list, {130, 10, 20, 20}, engine::Colors::White, {0.75f, 0.5f, 0.75f, 0.5f},
            engine::DrawCommand2D::Texture::FontAtlas);
    // A half-transparent green box clipped to its left half.
    AddRect(list, {200, 100, 100, 100}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, engine::DrawCommand2D::Texture::None,
            {200, 100, 50, 100});

    engine::Overlay2D overlay{&list, &atlas};
    engine::Texture2D image = renderer->CaptureImage(kWidth, kHeight, overlay);
    EXPECT_LT(ColorDistance(image.GetPixel(30, 20), Red), 0.02f);
    EXPECT_LT(ColorDistance(image.GetPixel(80, 20), engine::Colors::Blue), 0.02f);
    EXPECT_LT(ColorDistance(image.GetPixel(110, 20), engine::Colors::White), 0.02f) << "covered glyph";
    EXPECT_LT(ColorDistance(image.GetPixel(140, 20), engine::Colors::Blue), 0.02f) << "empty glyph";
    // Half of the green over half of the blue gives 0.5 in each.
    EXPECT_LT(ColorDistance(image.GetPixel(220, 150), Color(0, 0.5f, 0.5f, 1)), 0.03f)
        << "blended inside the clip";
    // The box runs from x = 200 to 300 but its clip ends at 250, so 220 is drawn and 270 is not.
    EXPECT_LT(ColorDistance(image.GetPixel(270, 150), engine::Colors::Blue), 0.02f) << "clipped away";

    // Captured at twice the size, the interface stretches with it.
    overlay.layoutSize = {kWidth, kHeight};
    engine::Texture2D large = renderer->CaptureImage(kWidth * 2, kHeight * 2, overlay);
    // In layout pixels this is (55, 35), inside the red panel. Unscaled, the panel would end at
    // (60, 40) and miss this pixel.
    EXPECT_LT(ColorDistance(large.GetPixel(110, 70), Red), 0.02f);
    // This is (270, 150) in layout pixels, so the clip must be scaled along with the box.
    EXPECT_LT(ColorDistance(large.GetPixel(540, 300), engine::Colors::Blue), 0.02f) << "clipped away";
}

TEST_F(OverlayTest, RegisteredImagesAreDrawnAndMissingOnesSkipped) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Colors::Blue);
    auto picture = std::make_shared<engine::Texture2D>(2, 2, engine::Colors::Yellow);
    uint32_t id = engine::ImageRegistry::Get().Add(picture);
    engine::DrawList2D list;
    AddRect(list, {10, 10, 40, 40}, engine::Colors::White, {0, 0, 1, 1},
            engine::DrawCommand2D::Texture::Image);
    // AddRect does not set an image id, so it is filled in on the command just added.
    list.commands.back().imageId = id;
    AddRect(list, {100, 10, 40, 40}, engine::Colors::White, {0, 0, 1, 1},
            engine::DrawCommand2D::Texture::Image);
    // An id that was not registered. Its rectangle must be left out without disturbing the one
    // before it.
    list.commands.back().imageId = id + 99;
    // No command here uses the font atlas, so the overlay can go without one.
    engine::Texture2D image = renderer->CaptureImage(kWidth, kHeight, {&list, nullptr});
    EXPECT_LT(ColorDistance(image.GetPixel(30, 30), engine::Colors::Yellow), 0.02f);
    EXPECT_LT(ColorDistance(image.GetPixel(120, 30), engine::Colors::Blue), 0.02f);

    // The id stays the same, so the unchanged draw list must show the new picture.
    engine::ImageRegistry::Get().Replace(id, std::make_shared<engine::Texture2D>(2, 2, Red));
    image = renderer->CaptureImage(kWidth, kHeight, {&list, nullptr});
    EXPECT_LT(ColorDistance(image.GetPixel(30, 30), Red), 0.02f) << "a replaced picture is uploaded again";
}

// ---- pictures on disk ----

TEST_F(PictureTest, ScreenshotIsWrittenAsPngAndReadsBackTheSame) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Colors::Blue);
    MakeMesh("Cube", engine::Primitives::Cube(Vector3(2)), {0, 0, 6}, engine::Material::MakeUnlit(Red));
    engine::Texture2D shot = Capture();
    testing_support::TempDir folder;
    auto path = folder / "harbour.png";
    // Puts a file in the way, so the test also shows that saving replaces what was there.
    folder.Write("harbour.png", "an older file");
    ASSERT_TRUE(shot.SavePNG(path));

    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, to match the layout of
    // shot.rgba.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a PNG";
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_TRUE(std::equal(shot.rgba.begin(), shot.rgba.end(), pixels));
    // The buffer belongs to the caller and has to go back through the library's own function.
    stbi_image_free(pixels);
    // Top-left is the sky-less blue background, the centre the cube: rows are stored top first.
    EXPECT_EQ(shot.GetPixel(0, 0), engine::Colors::Blue);
    EXPECT_EQ(shot.GetPixel(kWidth / 2, kHeight / 2), Red);

    // Reads the file with the engine's own loader as well, which must give the same bytes as the
    // picture that was saved.
    auto again = engine::Texture2D::LoadPNG(path);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->rgba, shot.rgba);
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(PictureTest, UnwritablePlacesAndBadFilesAreReportedNotFaked) {
    engine::Texture2D picture(4, 4, Red);
    testing_support::TempDir folder;
    auto missing = folder / "no-such-folder" / "shot.png";
    // Saving does not create missing folders. It returns false, writes nothing and ends with an
    // error in the log.
    EXPECT_FALSE(picture.SavePNG(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(engine::Log::Lines().empty());
    EXPECT_EQ(engine::Log::Lines().back().level, engine::LogLevel::Error);

    // A picture without pixels is refused before any file appears.
    EXPECT_FALSE(engine::Texture2D().SavePNG(folder / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));

    // The name ends in .png but the content does not match, so the loader must judge by the
    // content.
    folder.Write("fake.png", "not a picture");
    EXPECT_FALSE(engine::Texture2D::LoadPNG(folder / "fake.png").has_value());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      (folder / "fake.png").string() + " is not a PNG picture"));

    // A width of zero gives an empty picture and an error.
    EXPECT_TRUE(renderer->CaptureImage(0, 100).empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Cannot draw a picture of 0x100"));
}

TEST_F(PictureTest, WindowTellsTheScreenItsSizeAndTakesResolutionRequests) {
    // A deliberately wrong size, which the next frame has to correct from the window.
    engine::Screen::SetSize(1, 1);
    renderer->RenderFrame();  // each frame brings the screen up to date
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
    engine::Screen::SetResolution(400, 300, false);
    // No frame is drawn after the request, so the window and the screen must both have taken the
    // new size within the call.
    EXPECT_EQ(window->drawableSize(), engine::Vector2(400, 300));
    EXPECT_EQ(engine::Screen::width(), 400);
    EXPECT_EQ(engine::Screen::height(), 300);
}

}  // namespace
