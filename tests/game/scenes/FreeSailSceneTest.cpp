// The free-sailing scene as a learner meets it: the harbour, the instructions with the boat chooser, the
// start, the HUD reading the boat, a swap of boats, a crash and respawn, the edge of the sailing area and a
// broken layout file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/Flock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/art/Sailboats.h"
#include "game/camera/HoverFollowCam.h"
#include "game/camera/HoverFollowCamTarget.h"
#include "game/lessons/freesail/ExploreManager.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/WindManager.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/SceneList.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Messages.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "game/wildlife/DolphinStateMachine.h"
#include "support/LogLines.h"
#include "support/ShellTest.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

// Each test runs in its own fixture: Open loads the scene, and the helpers then reach it by object
// path or through the current boat instance. They look everything up afresh on each call, so they
// stay right after a reload or a swap of boats.
class FreeSailScene : public testing_support::ShellTest {
protected:
    FreeSailScene() { StartRun(); }

    // Scenes are registered first because LoadScene goes by name. Whatever the scene is to pick up
    // while loading, such as the stored boat, the device kind or the asset folder, must be set
    // before this call. Some tests call it again to load the scene anew.
    void Open() {
        RegisterGameScenes();
        SceneManager::LoadScene(SceneNames::FreeSail);
        Frames(2);
    }
    // Takes the full path from the root of the scene. Tests that only ask whether an object exists
    // call FindAtPath themselves and compare with null.
    GameObject& At(const char* path) {
        GameObject* object = GameObject::FindAtPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Presses through the UI system instead of calling a handler, and a refused click fails the
    // test with the path and the reason given.
    void Click(const char* path) {
        std::string problem;
        EXPECT_TRUE(UiSystem::Click(At(path), &problem)) << path << ": " << problem;
    }
    // The component type needs its engine:: prefix here, since this method's own name hides it
    // inside the class.
    std::string Text(const char* path) { return At(path).GetComponent<engine::Text>()->text; }
    // Degrees clockwise from north, so 90 is east and 180 south. Passing north to the left jumps
    // from 0 to just under 360.
    float Heading() { return NavBoatControl::instance()->transform().eulerAngles().y; }

    // An axis stays where it was put until it is set again, so a test ends each turn by setting it
    // back to 0.
    ScriptedInput script;
};

TEST_F(FreeSailScene, ItOpensOnTheInstructionsWithTheBoatHeldAtTheStart) {
    Open();
    // An error from any part of the scene fails here, while the layout file may not be mentioned
    // at any level. The search is case-sensitive, so a line holding the scene's name as "FreeSail"
    // does not trip it.
    for (const auto& line : Log::Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
        EXPECT_EQ(line.text.find("freesail"), std::string::npos) << line.text;  // the layout reads cleanly
    }
    EXPECT_TRUE(At("HUD/Instructions").activeSelf());
    EXPECT_EQ(ExploreManager::s_instance()->gameState(), ExploreManager::GameState::Instructions);
    for (const char* hidden :
         {"HUD/SafeArea/GameplayUI", "HUD/SafeArea/BoomSlider", "HUD/SafeArea/RudderSlider",
          "HUD/SafeArea/Speedometer", "HUD/SafeArea/WindIndicator", "HUD/SafeArea/PointOfSailDisplay",
          "HUD/SafeArea/DirectionHint"}) {
        EXPECT_FALSE(At(hidden).activeSelf()) << hidden;
    }
    NavBoatControl* boat = NavBoatControl::instance();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->gameObject().name, "DaySailor");
    // A kinematic body is not moved by forces, which is what holds the boat still while the
    // instructions are up.
    EXPECT_TRUE(boat->rigidbody()->isKinematic());
    // Compares addresses: the boat must hold the scene's own respawn object, not a copy at the
    // same place.
    EXPECT_EQ(boat->respawnTransform(), &At("RespawnPoint").transform());
    EXPECT_EQ(HoverFollowCamTarget::instance(), boat->GetComponent<HoverFollowCamTarget>());
    auto* follow = Camera::main()->GetComponent<HoverFollowCam>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->cameraMode, HoverFollowCam::CameraMode::Follow);
    // The day sailor's card is the one lit.
    EXPECT_TRUE(At("HUD/Instructions/Panel/BoatChooser/DaySailor/SelectedMark").activeSelf());
    EXPECT_FALSE(At("HUD/Instructions/Panel/BoatChooser/Catamaran/SelectedMark").activeSelf());
}

TEST_F(FreeSailScene, TheHarbourIsDressed) {
    Open();
    EXPECT_EQ(At("Harbour/Islands").transform().childCount(), 5);
    EXPECT_EQ(At("Harbour/Marks").transform().childCount(), 12);
    EXPECT_EQ(At("Harbour/MooredBoats").transform().childCount(), 6);
    EXPECT_GE(At("Harbour/Town/Houses").transform().childCount(), 20);
    EXPECT_NE(GameObject::FindAtPath("Harbour/Town/Lighthouse"), nullptr);
    EXPECT_NE(GameObject::FindAtPath("Harbour/Town/HarbourOffice"), nullptr);
    EXPECT_NE(GameObject::FindAtPath("Harbour/Pontoons/MainPontoon"), nullptr);
    EXPECT_NE(GameObject::FindAtPath("Harbour/Water"), nullptr);
    int lanterns = 0;
    for (Transform* mark : At("Harbour/Marks").transform().children()) {
        // Without a collider a mark could be sailed straight through.
        EXPECT_NE(mark->gameObject().GetComponent<SphereCollider>(), nullptr) << mark->gameObject().name;
        // A lantern need not be a direct child of its mark, so the whole object list is searched
        // for each mark and the ancestry decides. The sum over the twelve marks must come to 7.
        for (GameObject* object : detail::AllObjects()) {
            if (object->name == "lantern" && object->transform().IsChildOf(*mark)) ++lanterns;
        }
    }
    EXPECT_EQ(lanterns, 7);
    EXPECT_EQ(WindManager::s_instance->arrowPool.size(), 35u);
}

TEST_F(FreeSailScene, StartingSetsTheBoatOffAndTheHudReadsIt) {
    Open();
    Click("HUD/Instructions/Panel/StartButton");
    EXPECT_FALSE(At("HUD/Instructions").activeSelf());
    EXPECT_EQ(ExploreManager::s_instance()->gameState(), ExploreManager::GameState::Gameplay);
    // Starting releases the body to the physics, the reverse of the hold checked on opening.
    EXPECT_FALSE(NavBoatControl::instance()->rigidbody()->isKinematic());
    // The boat starts from rest and needs these seconds to gather the speed checked below.
    Seconds(4);
    EXPECT_TRUE(At("HUD/SafeArea/Speedometer").activeSelf());
    // Together with the heading below this fixes the wind: a boat pointing east with the wind
    // abeam on its port side has it from the north. The turns in the next test are reckoned from
    // that.
    EXPECT_EQ(Text("HUD/SafeArea/PointOfSailDisplay/PointOfSailText"), "Beam Reach on Port Tack");
    EXPECT_EQ(Text("HUD/SafeArea/GameplayUI/Compass/HeadingText"), "E");
    // stof reads the number at the front of the text and ignores anything after it, but throws if
    // the text does not begin with one.
    EXPECT_GT(std::stof(Text("HUD/SafeArea/Speedometer/VelocityText")), 3.0f);
}

TEST_F(FreeSailScene, BearingAwayAndTackingShowOnTheHud) {
    Open();
    Click("HUD/Instructions/Panel/StartButton");
    Seconds(1);
    // A positive axis turns the bow to the right, from east towards south and so away from the
    // north wind. In 1.7 seconds the heading has to grow from about 90 to more than 125.
    script.SetAxis("Horizontal", 1);  // bear away
    Seconds(1.7f);
    script.SetAxis("Horizontal", 0);
    Seconds(1);
    EXPECT_GT(Heading(), 125);
    EXPECT_EQ(Text("HUD/SafeArea/PointOfSailDisplay/PointOfSailText"), "Broad Reach on Port Tack");

    script.SetAxis("Horizontal", -1);  // head up, through the wind, onto starboard tack
    // Stops on the frame the tack is counted, so the helm is not held over any longer than needed.
    // The limit of 900 frames ends the loop if the boat never gets through the wind.
    for (int i = 0; i < 900 && NavBoatControl::instance()->tackCount() == 0; ++i) Frame();
    script.SetAxis("Horizontal", 0);
    EXPECT_EQ(NavBoatControl::instance()->tackCount(), 1);
    // Turning left from about 130 takes the heading down through 90 to 0 and on to just under 360,
    // so a value above 180 shows that the bow has crossed north.
    EXPECT_GT(Heading(), 180);
    Seconds(1);
    EXPECT_NE(Text("HUD/SafeArea/PointOfSailDisplay/PointOfSailText").find("Starboard Tack"),
              std::string::npos)
        << Text("HUD/SafeArea/PointOfSailDisplay/PointOfSailText");
}

TEST_F(FreeSailScene, ChoosingAnotherBoatSwapsItWhereItLiesAndTheCameraGoesWithIt) {
    Open();
    // Kept as a value, because the boat it is read from does not survive the swap.
    const Vector3 start = NavBoatControl::instance()->transform().position();
    Click("HUD/Instructions/Panel/BoatChooser/Catamaran");
    Frames(2);
    // The instance has to be fetched again after the swap, as a pointer taken before it would
    // refer to the day sailor.
    NavBoatControl* boat = NavBoatControl::instance();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->gameObject().name, "Catamaran");
    EXPECT_NEAR(glm::distance(boat->transform().position(), start), 0, 0.01f);
    EXPECT_TRUE(boat->rigidbody()->isKinematic());  // still waiting for the start
    EXPECT_EQ(HoverFollowCamTarget::instance(), boat->GetComponent<HoverFollowCamTarget>());
    // The fallback of -1 keeps a preference that was never written from passing as the catamaran's
    // index, 1.
    EXPECT_EQ(Preferences::GetInt(PrefKeys::currentBoat, -1), 1);
    EXPECT_EQ(FindObjectsOfType<NavBoatControl>(true).size(), 1u);  // the day sailor is gone
    EXPECT_TRUE(At("HUD/Instructions/Panel/BoatChooser/Catamaran/SelectedMark").activeSelf());
    EXPECT_FALSE(At("HUD/Instructions/Panel/BoatChooser/DaySailor/SelectedMark").activeSelf());
    Click("HUD/Instructions/Panel/StartButton");
    Frame();
    // The HUD must follow the swap too, so the icon is compared with the new boat's own sprite.
    EXPECT_EQ(At("HUD/SafeArea/WindIndicator/BoatIcon").GetComponent<Image>()->sprite, BoatIcon("Catamaran"));
    // The new boat has to be given the respawn point as well, or it would have nowhere to return
    // to after a crash.
    EXPECT_EQ(boat->respawnTransform(), &At("RespawnPoint").transform());
}

TEST_F(FreeSailScene, TheChosenBoatIsTheOneOnTheWaterNextTime) {
    // Stored before the scene loads, so that the boat is chosen while the scene is being built.
    // Index 2 is the cruiser.
    Preferences::SetInt(PrefKeys::currentBoat, 2);
    Open();
    EXPECT_EQ(NavBoatControl::instance()->gameObject().name, "CruisingMonohull");
    EXPECT_TRUE(At("HUD/Instructions/Panel/BoatChooser/CruisingMonohull/SelectedMark").activeSelf());
    // A swap logs this line, so its absence shows that the cruiser was put on the water directly
    // and did not replace another boat.
    EXPECT_FALSE(Log::Contains("Changing to boat CruisingMonohull"));  // no swap needed at the start
}

TEST_F(FreeSailScene, LeavingTheSailingAreaWarnsAndComingBackClearsIt) {
    Open();
    Click("HUD/Instructions/Panel/StartButton");
    Seconds(3);  // under way
    Rigidbody* body = NavBoatControl::instance()->rigidbody();
    // Placed on the inner side of the limit and pointed due south, so the boat crosses it by its
    // own sailing. Five frames later there must be no warning yet; four seconds later there must
    // be one.
    body->SetPosition({0, 0, -462});  // just inside the southern edge, running on out
    body->SetRotation(Quat::Euler(0, 180, 0));
    Frames(5);
    EXPECT_FALSE(CommonUI::instance()->messages()->showing());
    Seconds(4);
    Messages* messages = CommonUI::instance()->messages();
    ASSERT_NE(messages, nullptr);

    EXPECT_TRUE(messages->showing());
    EXPECT_EQ(messages->warningText->text, "WRONG WAY\nTURN BACK");
    // Only the position changes and the boat still points south, so it is being back inside the
    // area that has to clear the panel.
    body->SetPosition({0, 0, -300});
    Frames(5);
    EXPECT_FALSE(messages->showing());
}

TEST_F(FreeSailScene, AfterACrashTheBoatComesBackWithNoTurnCountedAndTheCameraAlreadyBehindIt) {
    Open();
    Click("HUD/Instructions/Panel/StartButton");
    Seconds(2);
    // On starboard tack, straight at the catamaran on its mooring.
    NavBoatControl* boat = NavBoatControl::instance();
    // 315 is north-west, which puts the north wind over the starboard side.
    boat->rigidbody()->SetPosition({82, 0, 55});
    boat->rigidbody()->SetRotation(Quat::Euler(0, 315, 0));
    // Runs until the collision itself starts the sinking. If the boat misses, the loop gives up
    // after 600 frames and the assertion below ends the test, since everything after it measures
    // the respawn.
    for (int i = 0; i < 600 && !boat->isSinking(); ++i) Frame();
    ASSERT_TRUE(boat->isSinking());
    // Frames of one physics step each, so that a step always follows the respawn within its frame.
    constexpr float kStep = 0.02f;
    // Allows at most 300 steps of 0.02, or 6 seconds, for the wreck to go down and the boat to
    // return.
    for (int i = 0; i < 300 && boat->isSinking(); ++i) Frame(kStep);
    ASSERT_FALSE(boat->isSinking());
    // Checked on the very frame the sinking ends, before the boat has had time to sail away from
    // the point.
    ASSERT_NEAR(glm::distance(boat->transform().position(), At("RespawnPoint").transform().position()), 0,
                0.01f);

    // Held by reference, so each pass of the loop reads where the camera is at that moment.
    const Transform& camera = Camera::main()->transform();
    float lowest = camera.position().y, farthest = 0, widestLook = 0;
    // Watches 150 steps of 0.02, or 3 seconds. Each pass samples before it advances, so the first
    // sample is the respawn frame itself, where a camera still out at the wreck would show.
    for (int i = 0; i < 150; ++i) {
        const Vector3 offset = camera.position() - boat->transform().position();
        lowest = std::min(lowest, camera.position().y);
        // Distance over the water only; height is left to the other measure.
        farthest = std::max(farthest, std::hypot(offset.x, offset.z));
        // DeltaAngle gives the short way round, so a camera at 359 and a boat at 2 differ by 3
        // degrees and not 357.
        widestLook = std::max(widestLook, std::abs(Mathf::DeltaAngle(camera.eulerAngles().y, Heading())));
        Frame(kStep);
    }
    // The day sailor's nearest zoom point is 8.6 m astern and 3.4 m up: the camera starts there and stays
    // there, looking along the boat, rather than diving after the wreck and sweeping in across the harbour.
    EXPECT_GT(lowest, 2.5f);
    // Leaves 3.4 m of slack over the 8.6 m astern, far less than a sweep across the harbour would
    // need.
    EXPECT_LT(farthest, 12.0f);
    EXPECT_LT(widestLook, 10.0f);
    // Sunk on starboard tack and back on port is no jibe.
    EXPECT_EQ(boat->tackCount(), 0);
    EXPECT_EQ(boat->jibeCount(), 0);
}

// The first time the learner sets off, the hints on the controls come one after another; the keys only on
// a desktop, where there are keys.
TEST_F(FreeSailScene, TheControlHintsComeOnceEachTheFirstTimeTheLearnerSetsOff) {
    for (DeviceKind kind : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        SCOPED_TRACE(kind == DeviceKind::Desktop ? "desktop" : "handheld");
        // Forgets which hints were seen, so the second device kind starts as a new learner just as
        // the first does.
        Preferences::DeleteAll();
        Application::SetDeviceKind(kind);
        Open();
        EXPECT_FALSE(At("HUD/SafeArea/Hints").activeSelf()) << "not behind the instructions";
        Click("HUD/Instructions/Panel/StartButton");
        Frames(2);
        std::vector<std::string> seen;
        // Four passes are one more than the longest expected list, so a hint too many would be
        // recorded and fail the comparison.
        for (int i = 0; i < 4; ++i) {
            std::string shown;
            for (Transform* hint : At("HUD/SafeArea/Hints").transform().children())
                if (hint->gameObject().activeInHierarchy()) shown = hint->gameObject().name;
            // No hint on screen means the sequence is over.
            if (shown.empty()) break;
            seen.push_back(shown);
            // The next hint is looked for only after this one is dismissed, so the list holds the
            // hints in the order the learner meets them.
            Click(("HUD/SafeArea/Hints/" + shown + "/OkButton").c_str());
            Frames(2);
        }
        const std::vector<std::string> expected =
            kind == DeviceKind::Desktop
                ? std::vector<std::string>{"Hint_hint_sliders", "Hint_hint_keyboard", "Hint_hint_camera"}
                : std::vector<std::string>{"Hint_hint_sliders", "Hint_hint_camera"};
        // Comparing whole lists checks order and number as well as names, so a hint shown twice
        // fails too.
        EXPECT_EQ(seen, expected);
        // Loads the scene again with the preferences kept, which is what tells a returning learner
        // from a new one.
        Open();
        Click("HUD/Instructions/Panel/StartButton");
        Frames(2);
        for (Transform* hint : At("HUD/SafeArea/Hints").transform().children())
            EXPECT_FALSE(hint->gameObject().activeInHierarchy()) << "seen once: " << hint->gameObject().name;
    }
}

// Each boat as the follow camera frames it under way: the masthead below the row of dials and the hull
// above the sliders.
TEST_F(FreeSailScene, TheFollowCameraKeepsEveryBoatClearOfTheHud) {
    // The index is the value stored as the chosen boat, so it has to match the model beside it;
    // otherwise the mast height of another boat would be measured.
    const struct {
        int index;
        art::SailboatModel (*model)();
    } boats[] = {{0, art::BuildDaySailor}, {1, art::BuildCatamaran}, {2, art::BuildCruisingYacht}};
    for (const auto& b : boats) {
        SCOPED_TRACE(b.index);
        Preferences::SetInt(PrefKeys::currentBoat, b.index);
        Open();
        Click("HUD/Instructions/Panel/StartButton");
        Seconds(4);
        // Brings the rectangles up to date before they are read below.
        UiSystem::UpdateLayout();
        const Camera& camera = *Camera::main();
        const Transform& boat = NavBoatControl::instance()->transform();
        // The masthead is the boat's position raised by the model's mast height, projected to the
        // screen.
        const Vector3 masthead =
            camera.WorldToScreenPoint(boat.position() + Vector3(0, b.model().mastHeight, 0));
        const Vector3 hull = camera.WorldToScreenPoint(boat.position());
        // Returns the whole screen rectangle, and the caller picks the edge. The cast requires the
        // object at the path to have a RectTransform.
        const auto bottomOf = [](const char* path) {
            return static_cast<const RectTransform&>(GameObject::FindAtPath(path)->transform()).ScreenRect();
        };
        // Screen y grows upwards, so the masthead must lie under the lower edge of the dials, and
        // the hull over the upper edge of the slider.
        EXPECT_LT(masthead.y, bottomOf("HUD/SafeArea/PointOfSailDisplay").y) << "the masthead shows";
        EXPECT_GT(hull.y, bottomOf("HUD/SafeArea/RudderSlider").yMax()) << "the hull shows";
    }
}

// A crash reads clearly: the wreck settles in sight of the camera, the panel names what it ran into and
// never warns of the boundary, then the boat is back at the start.
struct CrashCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    Vector3 from;
    float heading;
    // Compared with the panel's text in full, so it must match to the last character.
    const char* message;
    // The cause as ToString spells it.
    const char* cause;
};

// Adds the parameter to the scene fixture, so the crash cases can use Open, Click and the other
// helpers.
class FreeSailCrash : public FreeSailScene, public testing::WithParamInterface<CrashCase> {};

TEST_P(FreeSailCrash, TheWreckGoesDownInSightNamingTheCauseThenTheBoatIsBack) {
    const CrashCase& c = GetParam();
    Open();
    Click("HUD/Instructions/Panel/StartButton");
    Seconds(2);
    NavBoatControl* boat = NavBoatControl::instance();
    boat->rigidbody()->SetPosition(c.from);
    boat->rigidbody()->SetRotation(Quat::Euler(0, c.heading, 0));
    for (int i = 0; i < 900 && !boat->isSinking(); ++i) Frame();
    ASSERT_TRUE(boat->isSinking()) << c.name;
    EXPECT_EQ(ToString(boat->crashCause), c.cause) << c.name;
    Messages* messages = CommonUI::instance()->messages();
    // The height at the moment of impact is the zero from which the sinking is measured.
    const float struckAt = boat->transform().position().y;
    float deepest = struckAt, steepestLook = 0;
    int framesWithNotice = 0, sinkingFrames = 0;
    // The count of 400 steps, 8 seconds in all, keeps a boat that never comes back from hanging
    // the test.
    while (boat->isSinking() && sinkingFrames < 400) {
        Frame(0.02f);
        ++sinkingFrames;
        deepest = std::min(deepest, boat->transform().position().y);
        // The forward vector's y is negative when the camera looks down, hence the minus sign. The
        // limit of 0.6 below is the sine of about 37 degrees.
        steepestLook = std::max(steepestLook, -Camera::main()->transform().forward().y);
        ASSERT_NE(messages->warningText->text, "WRONG WAY\nTURN BACK") << c.name << " while sinking";
        // The step that ends the sinking is counted in sinkingFrames but leaves before the notice
        // is checked, hence the minus one below. If the boat returns on step 200, the notice must
        // have shown on the 199 before it.
        if (!boat->isSinking()) break;
        if (messages->showing() && messages->warningText->text == c.message) ++framesWithNotice;
    }
    // Tells a finished sinking from a loop that merely ran out of steps.
    ASSERT_FALSE(boat->isSinking());
    EXPECT_EQ(framesWithNotice, sinkingFrames - 1) << "the cause shows the whole time the boat goes down";
    EXPECT_LT(deepest, struckAt - 1.5f) << "the boat is seen going down";
    EXPECT_GT(deepest, struckAt - 5.0f) << "and not dropping out of sight";
    EXPECT_LT(steepestLook, 0.6f) << "the camera keeps the spot in view instead of tilting after the hull";
    Frames(5);
    EXPECT_FALSE(messages->showing()) << "back at the start, the panel is clear";
}

// The lambda names each case after its first field, so a failure is reported with MooredCatamaran
// or EastIsland at the end and not with a bare index.
INSTANTIATE_TEST_SUITE_P(
    Causes, FreeSailCrash,
    testing::Values(CrashCase{"MooredCatamaran", {82, 0, 55}, 315, "You hit a boat.", "Boat"},
                    CrashCase{"EastIsland", {180, 0, -10}, 100, "You ran aground.", "Aground"}),
    [](const testing::TestParamInfo<CrashCase>& shown) { return std::string(shown.param.name); });

TEST_F(FreeSailScene, ABrokenLayoutFileIsNamedAndTheBoatSailsOpenWater) {
    // Must outlive the loading of the scene, which reads the broken file from this folder.
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() / "levels");
    // The bare word is what makes this invalid JSON.
    assets.Write("levels/freesail.json", "{ \"islands\": [ oops ] }");
    const char* shipped = std::getenv("BOWLINE_ASSETS");
    // Copied before setenv is called, because the pointer from getenv may not stay valid once the
    // environment changes. An unset variable becomes an empty string here.
    const std::string restore = shipped ? shipped : "";
    ::setenv("BOWLINE_ASSETS", assets.path().string().c_str(), 1);
    Open();
    // Put back straight after loading, since the environment belongs to the whole process and
    // later tests would otherwise look for their assets in a deleted folder.
    if (restore.empty()) {
        ::unsetenv("BOWLINE_ASSETS");
    } else {
        ::setenv("BOWLINE_ASSETS", restore.c_str(), 1);
    }
    EXPECT_EQ(
        testing_support::CountLogLinesStartingWith(LogLevel::Error, "levels/freesail: not a JSON document"),
        1);
    EXPECT_EQ(At("Harbour/Islands").transform().childCount(), 0) << "no second harbour hides in the code";
    // The boat does not depend on the layout, so the learner can still sail.
    ASSERT_NE(NavBoatControl::instance(), nullptr);
}

TEST_F(FreeSailScene, ThePodRoamsWhileTheBoatWaitsThenJoinsItUnderSail) {
    Open();
    auto* pod = At("DolphinPod/Anchor").GetComponent<DolphinStateMachine>();
    ASSERT_NE(pod, nullptr);
    ASSERT_NE(pod->school(), nullptr);
    EXPECT_EQ(pod->school()->swimmers().size(), 5u);
    // Held at the start, the boat is not joined however long the learner reads the instructions.
    Seconds(45);
    // Checked after 45 seconds so that a pod merely slow to react would be caught joining the
    // waiting boat.
    EXPECT_EQ(pod->CurrentState()->stateName(), "DolphinRoamState");
    Click("HUD/Instructions/Panel/StartButton");
    Seconds(50);
    EXPECT_EQ(pod->CurrentState()->stateName(), "DolphinFollowState");
    const Vector3 boat = NavBoatControl::instance()->transform().position();
    // The state's name alone would not show that the pod has arrived, so its distance from the
    // boat is measured too.
    EXPECT_LT(Vec::Distance(pod->podPosition(), boat), 25.0f);
}

}  // namespace
