#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterSettings.h"
#include "engine/render/Window.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/SailMesh.h"
#include "game/art/Sailboats.h"
#include "game/art/ShowcaseMotion.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace art;
using engine::GameObject;
using engine::MeshRenderer;

namespace {

class HarbourShowcaseTest : public testing_support::EngineTest {
protected:
    std::vector<MeshRenderer*> Renderers() { return engine::FindObjectsOfType<MeshRenderer>(); }

    float Weight(MeshRenderer& r, std::string_view shape) {
        const int index = r.mesh()->GetBlendShapeIndex(shape);
        return index >= 0 ? r.GetBlendShapeWeight(index) : 0.0f;
    }
};

}  // namespace

TEST_F(HarbourShowcaseTest, EverythingItShowsCanBeDrawn) {
    const HarbourShowcase scene = BuildHarbourShowcase();
    Frame();
    ASSERT_NE(scene.camera, nullptr);
    EXPECT_EQ(engine::Camera::main(), scene.camera->GetComponent<engine::Camera>());
    const auto renderers = Renderers();
    EXPECT_GT(renderers.size(), 100u);
    int lanterns = 0, sails = 0;
    for (MeshRenderer* r : renderers) {
        ASSERT_NE(r->mesh(), nullptr) << r->gameObject().name;
        EXPECT_EQ(r->mesh()->Problem(), "") << r->gameObject().transform().Path();
        if (r->gameObject().name == "lantern") {
            ++lanterns;
            EXPECT_GT(glm::length(Vector3(r->sharedMaterial()->emission)), 0.05f)
                << "a lantern that does not glow";
        }
        if (r->mesh()->GetBlendShapeIndex(kFillStarboard) >= 0) {
            ++sails;
            EXPECT_NE(r->sharedMaterial()->name, "Art") << "sails use the cloth material";
        }
    }
    EXPECT_GE(lanterns, 5);
    EXPECT_GE(sails, 2 * 4);  // four sailboats, a mainsail and a jib each
    EXPECT_EQ(scene.water->GetComponent<MeshRenderer>()->sharedMaterial()->shader, engine::ShaderKind::Water);
    for (const auto& line : engine::Log::Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(HarbourShowcaseTest, LoadsAsAScene) {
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
    EXPECT_LT(glm::distance(boom->position(), Vector3(10, 0, 20) + dinghy.model.PivotInModel(parts::Boom)),
              1e-4f);
    EXPECT_EQ(sail->GetComponent<MeshRenderer>()->sharedMaterial(), materials.cloth);
    EXPECT_EQ(boat.transform().Find("hull")->GetComponent<MeshRenderer>()->sharedMaterial(), materials.solid);
    EXPECT_EQ(sail->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(),
              dinghy.model.Find(parts::Mainsail)->mesh.vertexCount());

    // Boom out 40 degrees to starboard: the clew end of the sail goes to starboard.
    boom->SetLocalRotation(engine::Quat::Euler(0, -40, 0));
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
        if (light->type != engine::LightType::Point) continue;
        ++lamps;
        EXPECT_EQ(light->transform().parent()->gameObject().name, "lantern");
        EXPECT_GT(light->color.r + light->color.g + light->color.b, 0.5f);
    }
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
        EXPECT_NEAR(at.y, sea.HeightAt(at.x, at.z, engine::Time::time()), 0.02f);
        EXPECT_NEAR(glm::distance(Vector2(at.x, at.z), Vector2(sailing->centre.x, sailing->centre.z)),
                    sailing->radius, 0.01f);
        const float boomYaw = engine::Mathf::DeltaAngle(0.0f, sailing->boom->localEulerAngles().y);
        const float starboard = Weight(*sailing->mainsail, kFillStarboard);
        const float port = Weight(*sailing->mainsail, kFillPort);
        // Boom out to starboard (negative yaw) fills the sail to starboard, and the other way round.
        if (boomYaw < -5.0f) {
            EXPECT_GE(starboard, port);
        }
        if (boomYaw > 5.0f) {
            EXPECT_GE(port, starboard);
        }
    }
    EXPECT_GT(glm::distance(start, boat.transform().position()), 5.0f);
}

TEST(ShowcaseRig, TrimsToTheWind) {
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
        if (c.heelSign == 0) {
            EXPECT_NEAR(rig.heel, 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(engine::Mathf::Sign(rig.heel), c.heelSign);
        }
    }
    EXPECT_NEAR(std::fabs(ShowcaseSailing::RigForHeading(180.0f, 12.0f).boomYaw), 72.0f, 0.01f);
}

// The showcase drawn offscreen: sky above, sea below, the channel's red and green marks where the camera
// says they are.
TEST_F(HarbourShowcaseTest, RendersTheHarbour) {
    auto window = engine::Window::Open({.width = 640, .height = 360, .headless = true});
    if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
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
    EXPECT_EQ(loaded->rgba, picture.rgba);

    const Color sky = picture.GetPixel(w / 2, 4);
    EXPECT_GT(sky.b, sky.r);
    const Color sea = picture.GetPixel(w / 2, h - 4);
    EXPECT_GT(sea.b, sea.r);

    auto& camera = *scene.camera->GetComponent<engine::Camera>();
    auto pixelAt = [&](const char* name, float height) {
        GameObject* mark = GameObject::Find(name);
        EXPECT_NE(mark, nullptr) << name;
        if (!mark) return Color(0);
        const Vector3 v = camera.WorldToViewportPoint(mark->transform().position() + Vector3(0, height, 0));
        EXPECT_GT(v.z, 0.0f);
        return picture.GetPixel(static_cast<int>(v.x * w), static_cast<int>((1.0f - v.y) * h));
    };
    const Color red = pixelAt("PortMark", 1.2f);
    EXPECT_GT(red.r, red.g + 0.2f);
    EXPECT_GT(red.r, red.b + 0.2f);
    const Color green = pixelAt("StarboardMark", 0.7f);
    EXPECT_GT(green.g, green.r + 0.15f);
    EXPECT_GT(green.g, green.b);
}
