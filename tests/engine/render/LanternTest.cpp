// Lanterns light the surfaces near them only while they burn: the renderer draws frames without lamps
// with programs that leave the lamps out, and must change back the moment one is lit.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::Colors::Black;
using engine::Colors::Red;
using render_test::ColorDistance;
using render_test::ScreenPixel;

class LanternTest : public render_test::RenderTest {
protected:
    // A fresh engine for each case, so no lantern of the last one is left.
    void NewScene() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(1234u);
        engine::Screen::SetSize(kWidth, kHeight);
        auto& settings = engine::RenderSettings::Get();
        settings.fog = false;
        settings.ambientLight = Black;
        settings.ambientGroundColor = Black;
        engine::WaterSettings::Get()
            .waves.clear();  // a mirror-flat sea puts the lantern's streak in one place
    }

    engine::Texture2D Capture() { return renderer->CaptureImage(kWidth, kHeight); }
};

struct LitSurface {
    std::string name;
    std::function<std::shared_ptr<engine::Material>()> material;
    Vector3 camera;
    Vector3 cameraEuler;
    Vector3 lantern;
    Vector3 seen;  // the point on the surface that the lantern lights, as the camera sees it
};

TEST_F(LanternTest, LightComesAndGoesWithTheLantern) {
    const LitSurface surfaces[] = {
        {"lit pontoon",
         [] { return engine::Material::MakeLit(); },
         {0, 6, -6},
         {45, 0, 0},
         {-3, 1, 0},
         {-3, 0, 0}},
        {"lit glass",
         [] { return engine::Material::MakeTransparent(engine::Colors::White, true); },
         {0, 6, -6},
         {45, 0, 0},
         {-3, 1, 0},
         {-3, 0, 0}},
        // The camera and the lantern stand alike over the water: the streak lies halfway between them.
        {"sea",
         [] { return engine::Material::MakeWater(); },
         {0, 2, -6},
         {18.4f, 0, 0},
         {0, 2, 6},
         {0, 0, 0}},
    };
    for (const LitSurface& s : surfaces) {
        SCOPED_TRACE(s.name);
        NewScene();
        auto& camera = MakeCamera(s.camera, s.cameraEuler);
        MakeMesh("Surface", engine::Primitives::Grid(40, 40, 8, 8), {0, 0, 0}, s.material());
        auto& lantern = engine::GameObject::Create("Lantern");
        lantern.transform().SetPosition(s.lantern);
        auto& light = lantern.AddComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = Red;
        light.range = 4;
        const Vector3 at = camera.WorldToScreenPoint(s.seen);

        const Color burning = ScreenPixel(Capture(), at.x, at.y);
        lantern.SetActive(false);
        const Color dark = ScreenPixel(Capture(), at.x, at.y);
        lantern.SetActive(true);
        const Color again = ScreenPixel(Capture(), at.x, at.y);

        EXPECT_GT(burning.r - dark.r, 0.2f) << "the lantern's red on the surface";
        EXPECT_LT(std::abs(burning.g - dark.g), 0.05f) << "a red lantern adds no green";
        EXPECT_LT(ColorDistance(again, burning), 0.01f) << "lit again, the same light";
    }
}

}  // namespace
