// The sailing widgets of the HUD and the registry that lessons reach them through.

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/NumberFormat.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Messages.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/ScoreDisplay.h"
#include "game/ui/hud/StopWatch.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace hud_test {
namespace {

using namespace engine;

// The fixture sends saved data to a temporary folder and supplies small builders for UI nodes,
// labels and boats. Most tests wire a widget by hand, set the boat's heading or velocity, run a
// frame and read the text or rotation the widget wrote.
class Hud : public testing_support::EngineTest {
protected:
    // Members are constructed before this body runs, so the temporary folder exists here although
    // it is declared further down.
    Hud() { Application::SetPersistentDataPath(data.path().string()); }

    testing_support::TempDir data;
    GameObject& Ui(const std::string& name, Transform* parent = nullptr) {
        return GameObject::CreateWith<RectTransform>(name, parent);
    }
    Text& TextOn(GameObject& parent, const std::string& name) {
        return Ui(name, &parent.transform()).AddComponent<Text>();
    }

    // Gravity is off so that falling adds nothing to the velocity a test chose. The newest boat
    // becomes PlayerBoat::instance(), so where two are made the learner's boat has to come last.
    PlayerBoat& Boat(const std::string& name, float maxSpeed, Vector3 velocity = Vector3(0)) {
        GameObject& object = GameObject::Create(name);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        PlayerBoat& boat = object.AddComponent<PlayerBoat>();
        boat._maxSpeed = maxSpeed;
        return boat;
    }
};

TEST(CompassNames, BoundariesTakeTheEarlierNameAndNorthStartsAt338Point5) {
    struct Case {
        float heading;
        const char* name;
    };
    // Sectors are 45 degrees wide and a boundary belongs to the name before it: 22.5 is still N
    // and 22.6 is NE. North is the exception, starting at 338.5, so 338.4 is still NW. Headings
    // outside a single turn are wrapped first: -90 reads as 270 and 450 as 90.
    const Case cases[] = {
        {0, "N"},       {22.5f, "N"},   {22.6f, "NE"},  {67.5f, "NE"}, {67.6f, "E"},   {112.5f, "E"},
        {112.6f, "SE"}, {157.5f, "SE"}, {180, "S"},     {202.5f, "S"}, {202.6f, "SW"}, {247.5f, "SW"},
        {270, "W"},     {292.5f, "W"},  {292.6f, "NW"}, {338, "NW"},   {338.4f, "NW"}, {338.5f, "N"},
        {359.9f, "N"},  {-90, "W"},     {450, "E"},     {720, "N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UICompass::HeadingName(c.heading), c.name) << "heading " << c.heading;
    }
}

TEST_F(Hud, TheCompassTurnsItsPointerAndNamesTheBoatsHeadingWithItsOffset) {
    GameObject& widget = Ui("Compass");
    // The pointer must be the first child, ahead of the heading label, because the compass adopts
    // its first child when no indicator has been set.
    GameObject& pointer = Ui("Pointer", &widget.transform());
    Text& name = TextOn(widget, "HeadingText");
    UICompass& compass = widget.AddComponent<UICompass>();
    compass.headingText = &name;
    compass.degreesOffset = 10;
    EXPECT_EQ(compass.childedCompassIndicator.get(), &pointer.transform());  // the first child, unset
    PlayerBoat& boat = Boat("Boat", 5);
    boat.transform().SetRotation(Quat::Euler(0, 80, 0));
    Frame();
    // The offset is added before naming: 80 + 10 = 90, which is E. Without it, 80 would also be E,
    // so it is the pointer's angle below that proves the offset.
    EXPECT_EQ(name.text, "E");
    // The pointer turns by minus the heading. Comparing rotations by the angle between them avoids
    // a false difference between -90 and 270.
    EXPECT_NEAR(Quat::Angle(pointer.transform().localRotation(), Quat::Euler(0, 0, -90)), 0, 0.01f);
}

TEST(SpeedometerValues, TheShownSpeedIsHorizontalKnotsOverTheSceneScale) {
    struct Case {
        Vector3 velocity;
        float speed;
    };
    // The vertical part is dropped: (3, 7, 4) has a horizontal length of 5, and 5 * 1.94384 / 2.9
    // is about 3.35. A speed of 2.9 cancels the scale and leaves the plain factor from metres a
    // second to knots.
    for (const Case c : {Case{{0, 0, 0}, 0}, Case{{3, 7, 4}, 5 * 1.94384f / 2.9f},
                         Case{{0, 0, -2.9f}, 1.94384f}, Case{{10, 0, 0}, 10 * 1.94384f / 2.9f}}) {
        EXPECT_NEAR(UISpeedometer::DisplaySpeed(c.velocity), c.speed, 1e-5f);
    }
    // The full sweep is -111 degrees at top speed, and the needle moves in proportion: 3 of 6
    // gives half of it, -55.5.
    EXPECT_FLOAT_EQ(UISpeedometer::NeedleAngle(3, 6), -55.5f);
    EXPECT_FLOAT_EQ(UISpeedometer::NeedleAngle(6, 6), -111.0f);
    EXPECT_FLOAT_EQ(UISpeedometer::NeedleAngle(3, 0), 0.0f);  // a boat without a top speed rests the needle
}

TEST_F(Hud, TheSpeedometerShowsOneDecimalAndFreezesWhileTheBoatIsSunk) {
    GameObject& widget = Ui("Speedometer");
    Text& value = TextOn(widget, "VelocityText");
    GameObject& pivot = Ui("Pivot", &widget.transform());
    UISpeedometer& speedometer = widget.AddComponent<UISpeedometer>();
    speedometer.velocityText = &value;
    speedometer.speedDialPivot = &pivot.transform();
    PlayerBoat& other = Boat("Other", 5);
    // Top speed 5 in game speed, 3.35 knots; sailing at it, the needle stands at the end of the dial.
    PlayerBoat& boat = Boat("Boat", 5, {3, 0, 4});  // 5 m/s: 3.35 shown
    ASSERT_EQ(PlayerBoat::instance(), &boat);
    Frame();
    // 5 * 1.94384 / 2.9 is 3.3514, just over the halfway mark, so one decimal rounds up to 3.4.
    EXPECT_EQ(value.text, "3.4");
    // Euler angles are read back between 0 and 360, so the needle's -111 appears as 249.
    EXPECT_NEAR(pivot.transform().localEulerAngles().z, 360 - 111, 0.1f);
    boat.rigidbody()->SetVelocity({0, 0, 2.5f});  // half the top speed: half the sweep
    Frame();
    EXPECT_NEAR(pivot.transform().localEulerAngles().z, 360 - 55.5f, 0.1f);
    // The speed goes back to 5 with a frame to show it, so the text that gets frozen is 3.4 and
    // can be told from the 0.0 of a stopped boat.
    boat.rigidbody()->SetVelocity({3, 0, 4});
    Frame();

    other.DoOnBoatSink();  // not the learner's boat
    EXPECT_FALSE(speedometer.pause);
    boat.DoOnBoatSink();
    EXPECT_TRUE(speedometer.pause);
    // The boat has stopped, yet the text must keep its last value for as long as the pause lasts.
    boat.rigidbody()->SetVelocity({0, 0, 0});
    Frames(2);
    EXPECT_EQ(value.text, "3.4");
    // Spawning lifts the pause but writes nothing that is checked here. The fresh value is read
    // after the next frame.
    boat.DoOnBoatSpawn();
    EXPECT_FALSE(speedometer.pause);
    Frame();
    EXPECT_EQ(value.text, "0.0");
}

TEST_F(Hud, InGermanTheSpeedHasADecimalCommaAndTheCompassGermanLetters) {
    GameObject& speedWidget = Ui("Speedometer");
    Text& value = TextOn(speedWidget, "VelocityText");
    speedWidget.AddComponent<UISpeedometer>().velocityText = &value;
    GameObject& compassWidget = Ui("Compass");
    Ui("Pointer", &compassWidget.transform());
    Text& name = TextOn(compassWidget, "HeadingText");
    compassWidget.AddComponent<UICompass>().headingText = &name;
    // This is the speed formula turned round: 6.8 * 2.9 / 1.94384 is about 10.14 metres a second,
    // which the widget shows as 6.8.
    PlayerBoat& boat = Boat("Boat", 10, {0, 0, 6.8f * 2.9f / 1.94384f});
    struct Case {
        Language language;
        float yaw;
        const char* speed;
        const char* heading;
    } cases[] = {
        {Language::en_us, 90, "6.8", "E"},   {Language::de_de, 90, "6,8", "O"},
        {Language::de_de, 45, "6,8", "NO"},  {Language::de_de, 135, "6,8", "SO"},
        {Language::de_de, 315, "6,8", "NW"}, {Language::en_us, 45, "6.8", "NE"},
    };
    // The first two rows change the language and nothing else, so a widget that rewrote its text
    // only on a new heading or speed would fail. The widgets stay alive throughout, and one frame
    // is enough for them to follow a switch.
    for (const Case& c : cases) {
        LocalizationManager::instance().SetLanguage(c.language);
        boat.transform().SetRotation(Quat::Euler(0, c.yaw, 0));
        // The velocity is turned along with the boat, so it keeps pointing ahead while the speed
        // stays at 6.8.
        boat.rigidbody()->SetVelocity(boat.transform().forward() * (6.8f * 2.9f / 1.94384f));
        Frame();
        EXPECT_EQ(value.text, c.speed) << c.yaw;
        EXPECT_EQ(name.text, c.heading) << c.yaw;
    }
    LocalizationManager::instance().SetLanguage(Language::de_de);
    // 12.25 is exact in binary, so no rounding blurs the check of the separator. With no decimals
    // asked for, the separator is left out as well.
    EXPECT_EQ(LocalizedDecimal(12.25f, 2), "12,25");
    EXPECT_EQ(LocalizedDecimal(7, 0), "7");
    LocalizationManager::instance().SetLanguage(Language::en_us);
    EXPECT_EQ(LocalizedDecimal(12.25f, 2), "12.25");
}

TEST_F(Hud, TheWindIndicatorShowsTheBoatTypesIconAndTurnsWithTheHeading) {
    Image* iconImage = nullptr;
    Transform* needleNode = nullptr;
    UIWindIndicator* made = nullptr;
    {
        BuildScope scope;  // as a scene builds it: the fields are set before the widget wakes
        GameObject& widget = Ui("WindIndicator");
        needleNode = &Ui("Needle", &widget.transform()).transform();
        iconImage = &Ui("Icon", &widget.transform()).AddComponent<Image>();
        made = &widget.AddComponent<UIWindIndicator>();
        made->needle = needleNode;
        made->iconImage = iconImage;
        made->defaultIcon = BoatIcon("");
        // Catamaran is listed twice on purpose, with different icons, so the test can tell whether
        // the first or the last match is used.
        made->boatIcons = {{"DaySailor", BoatIcon("DaySailor")},
                           {"Catamaran", BoatIcon("DaySailor")},
                           {"Catamaran", BoatIcon("Catamaran")}};
    }
    Image& icon = *iconImage;
    Transform& needle = *needleNode;
    UIWindIndicator& indicator = *made;
    Frame();
    EXPECT_EQ(icon.sprite, BoatIcon(""));  // no sailboat yet

    // The object's name is what makes this boat a Catamaran: nothing else given to it here carries
    // the type.
    GameObject& boat = GameObject::Create("Catamaran");
    boat.AddComponent<Rigidbody>().SetUseGravity(false);
    boat.AddComponent<NavBoatControl>();
    boat.transform().SetRotation(Quat::Euler(0, 90, 0));
    Frame();                                        // the boat's first run raises its spawn
    EXPECT_EQ(icon.sprite, BoatIcon("Catamaran"));  // the last matching entry wins
    // The needle turns by plus the heading, the opposite direction to the compass pointer.
    EXPECT_NEAR(needle.localEulerAngles().z, 90, 0.01f);
    // A type that is not in the list falls back to the default icon.
    EXPECT_EQ(indicator.IconFor("Dinghy"), BoatIcon(""));
}

TEST_F(Hud, TheLatestHudIsTheRegistryAndItsWidgetsAreReachable) {
    GameObject& first = Ui("FirstHud");
    CommonUI& a = first.AddComponent<CommonUI>();
    EXPECT_EQ(CommonUI::instance(), &a);
    GameObject& second = Ui("SecondHud");
    CommonUI& b = second.AddComponent<CommonUI>();
    EXPECT_EQ(CommonUI::instance(), &b);  // no duplicate check: the newest wins

    ScoreDisplay& score = Ui("Score", &second.transform()).AddComponent<ScoreDisplay>();
    Messages& messages = Ui("Messages", &second.transform()).AddComponent<Messages>();
    GameObject& hint = Ui("DirectionHint", &second.transform());
    b.SetScoreDisplay(&score);
    b.SetMessages(&messages);
    b.SetDirectionHint(&hint);
    EXPECT_EQ(CommonUI::instance()->scoreDisplay(), &score);
    EXPECT_EQ(CommonUI::instance()->messages(), &messages);
    EXPECT_EQ(CommonUI::instance()->directionHint(), &hint);
    // No speedometer was registered with this HUD, and asking for one gives null. Callers have to
    // check before they use a widget.
    EXPECT_EQ(CommonUI::instance()->speedometer(), nullptr);

    // The destroyed widget is gone once the frame has run. The registry was not told to forget it,
    // so it has to notice by itself that the object no longer exists.
    engine::Destroy(score.gameObject());
    Frame();
    EXPECT_EQ(b.scoreDisplay(), nullptr);  // a widget that is gone reads as none
    engine::Destroy(second);
    Frame();
    // The first HUD is still alive, but the registry does not fall back to it. Once the newest is
    // destroyed there is no instance until another HUD is made.
    EXPECT_EQ(CommonUI::instance(), nullptr);
}

TEST_F(Hud, TheSailingHudRegistersEveryWidgetItBuilds) {
    // The builder returns pointers to the widgets it made. Comparing them with the registry
    // catches a widget that was built but not registered, or registered in another's slot.
    SailingHud hud = BuildSailingHud();
    Frame();
    CommonUI* ui = CommonUI::instance();
    ASSERT_EQ(ui, hud.commonUI);
    EXPECT_EQ(ui->speedometer(), hud.speedometer);
    EXPECT_EQ(ui->windIndicator(), hud.windIndicator);
    EXPECT_EQ(ui->compass(), hud.compass);
    EXPECT_EQ(ui->pointOfSailText(), hud.pointOfSailText);
    EXPECT_EQ(ui->boomSlider(), hud.boomSlider);
    EXPECT_EQ(ui->rudderSlider(), hud.rudderSlider);
    EXPECT_EQ(ui->messages(), hud.messages);
    // Object names and nesting form these paths, so renaming or moving a node in the builder
    // breaks the lookup even when the registry is right.
    EXPECT_EQ(GameObject::FindAtPath("HUD/SafeArea/BoomSlider"), &hud.boomSlider->gameObject());
    EXPECT_EQ(GameObject::FindAtPath("HUD/SafeArea/PointOfSailDisplay/PointOfSailText"),
              &hud.pointOfSailText->gameObject());
    // The rudder runs equally far to both sides and rests at 0, in the middle.
    EXPECT_FLOAT_EQ(hud.rudderSlider->minValue(), -35);
    EXPECT_FLOAT_EQ(hud.rudderSlider->maxValue(), 35);
    EXPECT_FLOAT_EQ(hud.rudderSlider->value(), 0);
    EXPECT_FLOAT_EQ(hud.boomSlider->maxValue(), 80);
    EXPECT_FALSE(hud.messages->showing());
}

TEST_F(Hud, MessagesShowOneTextAtATimeAndHideTogether) {
    GameObject& panel = Ui("Messages");
    Text& warning = TextOn(panel, "Warning");
    Text& congratulation = TextOn(panel, "Congratulation");
    Messages& messages = panel.AddComponent<Messages>();
    messages.warningText = &warning;
    messages.congratulationText = &congratulation;
    // Hiding before anything was shown must work, and it gives the next step an inactive panel to
    // switch on.
    messages.Hide();
    EXPECT_FALSE(panel.activeSelf());

    messages.ShowWarning("WRONG WAY\nTURN BACK");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(warning.gameObject().activeSelf());
    EXPECT_FALSE(congratulation.gameObject().activeSelf());
    EXPECT_EQ(warning.text, "WRONG WAY\nTURN BACK");

    // There is no Hide in between: showing one text has to switch the other off, or both would be
    // visible together.
    messages.ShowCongratulations("Well done!");
    EXPECT_FALSE(warning.gameObject().activeSelf());
    EXPECT_TRUE(congratulation.gameObject().activeSelf());
    EXPECT_EQ(congratulation.text, "Well done!");

    messages.Hide();
    EXPECT_FALSE(panel.activeSelf());
    // activeSelf reads the label's own flag, not its parent's. The labels must be off themselves,
    // or showing the panel later would bring an old message back.
    EXPECT_FALSE(warning.gameObject().activeSelf());
    EXPECT_FALSE(congratulation.gameObject().activeSelf());
}

TEST_F(Hud, TheScoreShowsAPlainWholeNumber) {
    GameObject& widget = Ui("Score");
    Text& text = TextOn(widget, "ScoreText");
    ScoreDisplay& score = widget.AddComponent<ScoreDisplay>();
    score.scoreText = &text;
    // 123456 shows that no thousands separator is put in, and -5 that a negative score is neither
    // clamped nor refused.
    for (int value : {100, 0, -5, 123456}) {
        score.SetScore(value);
        EXPECT_EQ(score.Score(), value);
        EXPECT_EQ(text.text, std::to_string(value));
    }
}

TEST(StopWatchText, MinutesAndSecondsEachTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut off and not rounded, unlike the certificate's time: 59.99 stays 00'59".
    // Minutes may grow past two digits, as 6000 seconds gives 100'00", and stop at 99999'59" for
    // huge values. Negative times, NaN and infinity show zero.
    for (const Case c : {Case{0, "00'00\""}, Case{59.99f, "00'59\""}, Case{60, "01'00\""},
                         Case{65.4f, "01'05\""}, Case{3599.5f, "59'59\""}, Case{6000, "100'00\""},
                         Case{-3, "00'00\""}, Case{std::nanf(""), "00'00\""}, Case{1e30f, "99999'59\""},
                         Case{-1e30f, "00'00\""}, Case{std::numeric_limits<float>::infinity(), "00'00\""}}) {
        EXPECT_EQ(StopWatch::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(Hud, TheStopWatchRunsFromItsFirstFramePausesAndRestarts) {
    GameObject& widget = Ui("StopWatch");
    Text& label = TextOn(widget, "TimeLabel");
    StopWatch& watch = widget.AddComponent<StopWatch>();
    watch.timeLabel = &label;
    Seconds(61);
    EXPECT_TRUE(watch.running);
    EXPECT_NEAR(watch.time(), 61, 0.05f);
    // The watch counts from its first frame, so after 61 seconds it stands just short of 61, and
    // cutting off the fraction leaves 01'00".
    EXPECT_EQ(label.text, "01'00\"");
    watch.Pause();
    // Five seconds pass while paused and are not made up later: one more second after Unpause
    // gives 62, not 67.
    Seconds(5);
    EXPECT_NEAR(watch.time(), 61, 0.05f);
    watch.Unpause();
    Seconds(1);
    EXPECT_NEAR(watch.time(), 62, 0.05f);
    // Calling Start on a running watch sets it back to zero and rewrites the label at once, as no
    // frame runs before the checks.
    watch.Start();
    EXPECT_FLOAT_EQ(watch.time(), 0);
    EXPECT_EQ(label.text, "00'00\"");
}

}  // namespace
}  // namespace hud_test
