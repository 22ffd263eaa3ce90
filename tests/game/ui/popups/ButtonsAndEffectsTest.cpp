/*
 * Checks the small controls around the menus: buttons driven by holding, by keys and by touch,
 * clicks outside a panel, layout and blink effects, the slide show, the opening logo, the version
 * label, the single interface root and the fireworks. The shared fixture supplies a canvas, a
 * scripted keyboard and pointer and a list of click times. Tests set a component's fields, run a
 * frame so that it starts, then let a set number of frames or seconds pass before reading its
 * state. Some of them stop game time to show that a control runs on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UiTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/ConfirmationPopUp.h"
#include "game/ui/UiKit.h"
#include "game/ui/popups/AppVersionText.h"
#include "game/ui/popups/BlinkOnEnable.h"
#include "game/ui/popups/ClickAndHoldButton.h"
#include "game/ui/popups/ClickButtonWithKey.h"
#include "game/ui/popups/ClickedOutsideRectTransform.h"
#include "game/ui/popups/DynamicButton.h"
#include "game/ui/popups/FireworksSpawner.h"
#include "game/ui/popups/GUIManager.h"
#include "game/ui/popups/LerpRectTransform.h"
#include "game/ui/popups/OpeningCredits.h"
#include "game/ui/popups/PowerPointPlayer.h"

namespace {

using engine::GameObject;
using engine::PointerInput;
using engine::Vector2;

class Controls : public ui_test::UiTest {
protected:
    Controls() {
        GameObject& made = UiKit::Canvas("Canvas", 0);
        UiKit::Rect(made).Stretch();
        canvas = &made.transform();
    }
    engine::Button& MakeButton(const char* name, Vector2 position = {0, 0}) {
        engine::Button& button = UiKit::TextButton(name, *canvas, {200, 88}, position, name);
        // Each click stores its real time, so a test can count the clicks and also measure the
        // gaps between them.
        button.onClick.AddListener([this] { clicks.push_back(engine::Time::unscaledTime()); });
        return button;
    }
    // Feeds one phase straight to the event system, past the scripted input. A press therefore has
    // no end until the test feeds an Up or moves the pointer away.
    void Pointer(PointerInput::Phase phase, Vector2 at) {
        PointerInput pointer;
        pointer.phase = phase;
        pointer.position = at;
        engine::EventSystem::current().Feed(pointer);
    }
    static Vector2 Centre(GameObject& object) {
        // The layout has to be brought up to date first, or an object made in this frame could
        // report a centre from before it was placed.
        engine::UiSystem::UpdateLayout();
        return UiKit::Rect(object).ScreenCenter();
    }
    engine::Transform* canvas = nullptr;
    std::vector<float> clicks;
    engine::ScriptedInput input;
};

// ---- the hidden reset ----

class HoldToReset : public Controls {
protected:
    HoldToReset() {
        GameManager::instance();
        GameObject& area = UiKit::Panel("ResetArea", *canvas, {300, 100});
        hold = &area.AddComponent<ClickAndHoldButton>();
        hold->onReleaseEarly.AddListener([this] { ++early; });
        Frame();
        // One star for award 0 makes the completed count 1. The tests below read that count to
        // tell whether the progress was kept or cleared.
        SaveDataManager::instance().SetAwardDataStarCount(0, 1);
    }
    ClickAndHoldButton* hold = nullptr;
    int early = 0;
};

TEST_F(HoldToReset, LettingGoAfterHalfASecondAsksNothing) {
    const Vector2 at = Centre(hold->gameObject());
    Pointer(PointerInput::Phase::Down, at);
    EXPECT_TRUE(hold->pointerDown);
    // Half the time that opens the question, so the release must report an early end and nothing
    // more.
    Seconds(0.5f);
    Pointer(PointerInput::Phase::Up, at);
    Frames(2);
    EXPECT_EQ(early, 1);
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
    EXPECT_EQ(SaveDataManager::instance().GetAwardsCompletedCount(), 1);
}

TEST_F(HoldToReset, SlidingOffEarlyAsksNothing) {
    Pointer(PointerInput::Phase::Down, Centre(hold->gameObject()));
    Seconds(0.3f);
    // The point is close to the screen's corner, off the area. The pointer is never released, so
    // the early event has to come from leaving.
    Pointer(PointerInput::Phase::Move, {5, 5});
    // Together with the 0.3 s before it this passes the one second mark. A hold that kept counting
    // after the pointer had left would bring up the question here.
    Seconds(1.0f);
    EXPECT_EQ(early, 1);
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
}

TEST_F(HoldToReset, HoldingASecondAsksAndAYesClearsTheProgressAndGoesHome) {
    Pointer(PointerInput::Phase::Down, Centre(hold->gameObject()));
    // The extra 0.05 s is three frames of margin over the one second hold.
    Seconds(1.05f);
    ASSERT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    EXPECT_EQ(ConfirmationPopUp::instance()->descriptionOfActionText->text, "Reset awards data?");
    EXPECT_EQ(early, 0);
    ConfirmationPopUp::instance()->Confirm();
    EXPECT_TRUE(engine::Log::Contains("resetting"));
    EXPECT_EQ(SaveDataManager::instance().GetAwardsCompletedCount(), 0);
    // Confirming only starts the change of scene; the loading has to be run to its end before the
    // active scene can be read.
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(HoldToReset, ANoKeepsTheProgress) {
    Pointer(PointerInput::Phase::Down, Centre(hold->gameObject()));
    Seconds(1.05f);
    ConfirmationPopUp::instance()->Deny();
    EXPECT_EQ(SaveDataManager::instance().GetAwardsCompletedCount(), 1);
    // "Lesson" is the scene the test began in, so a refusal must not start any loading.
    EXPECT_EQ(ActiveScene(), "Lesson");
}

// ---- key buttons ----

TEST_F(Controls, AKeyPressClicksOnceHoweverLongItIsHeld) {
    engine::Button& button = MakeButton("Next");
    ClickButtonWithKey& keys = button.gameObject().AddComponent<ClickButtonWithKey>();
    keys.keyCodes = {engine::KeyCode::Space};
    Frame();
    // The key stays down for about thirty frames. One click shows that the press is what counts,
    // not the frames on which the key is held.
    input.Key("Space", true);
    Seconds(0.5f);
    EXPECT_EQ(clicks.size(), 1u);
    input.Key("Space", false);
    Frame();
    input.Key("Return", true);  // not one of its keys
    Seconds(0.2f);
    EXPECT_EQ(clicks.size(), 1u);
    keys.anyKey = true;
    // Return is let go and a frame passes before A goes down, so the second click can only come
    // from a new press.
    input.Key("Return", false);
    Frame();
    input.Key("A", true);
    Frames(2);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Controls, AHeldKeyRepeatsAtMostEveryTenthOfASecond) {
    engine::Button& button = MakeButton("Faster");
    ClickButtonWithKey& keys = button.gameObject().AddComponent<ClickButtonWithKey>();
    // Switches from one click for each press to clicks that repeat while the key is held.
    keys.useKeyDown = false;
    keys.keyCodes = {engine::KeyCode::UpArrow};
    Frame();
    input.Key("Up", true);
    Seconds(1.0f);
    // A gap of just over 0.1 s comes to six or seven frames at 60 a second. One second then holds
    // 60 / 7, about 8.6, to 60 / 6 = 10 clicks, hence the range from 8 to 10.
    ASSERT_GE(clicks.size(), 8u);
    EXPECT_LE(clicks.size(), 10u);
    for (size_t i = 1; i < clicks.size(); ++i) EXPECT_GT(clicks[i] - clicks[i - 1], keys.repeatTime);
}

TEST_F(Controls, AHiddenGreyedOrFadedButtonIsNeverClickedByItsKey) {
    // The button needs a parent group whose alpha can change, so it is built here instead of by
    // MakeButton, which hangs its buttons directly on the canvas.
    GameObject& group = UiKit::Node("Faded", canvas);
    engine::CanvasGroup& fade = group.AddComponent<engine::CanvasGroup>();
    engine::Button& button = UiKit::TextButton("Under", group.transform(), {200, 88}, {0, 0}, "Under");
    button.onClick.AddListener([this] { clicks.push_back(0); });
    button.gameObject().AddComponent<ClickButtonWithKey>().anyKey = true;
    Frame();
    // A whole press and release, with frames after each, so that the next call counts as a new
    // press and not as a key still held.
    auto press = [&] {
        input.Key("Space", true);
        Frames(2);
        input.Key("Space", false);
        Frames(2);
    };
    fade.alpha = 0;
    press();
    EXPECT_TRUE(clicks.empty()) << "fully transparent group";
    // The group becomes visible again before the button is disabled, so that each check has a
    // single reason for the missing click.
    fade.alpha = 0.5f;
    button.SetInteractable(false);
    press();
    EXPECT_TRUE(clicks.empty()) << "not interactable";
    button.SetInteractable(true);
    press();
    EXPECT_EQ(clicks.size(), 1u) << "half faded still counts";
}

// ---- click outside ----

TEST_F(Controls, APressBesideThePanelIsAClickOutside) {
    GameObject& panel = UiKit::Panel("Menu", *canvas, {400, 300});
    int outside = 0;
    panel.AddComponent<ClickedOutsideRectTransform>().OnClickedOutside.AddListener([&] { ++outside; });
    Frame();
    const Vector2 centre = Centre(panel);
    input.Pointer(engine::PointerAction::Down, centre.x, centre.y);
    Frames(2);
    input.Pointer(engine::PointerAction::Up, centre.x, centre.y);
    Frames(2);
    EXPECT_EQ(outside, 0);
    // Close to the screen's corner, outside the 400 by 300 panel. The event is expected on the
    // press itself, since the pointer is still down when it is counted.
    input.Pointer(engine::PointerAction::Down, 20, 20);
    Frames(2);
    EXPECT_EQ(outside, 1);
}

// ---- press pulse ----

TEST_F(Controls, APressGrowsAndTintsTheButtonAndAReleaseReturnsIt) {
    engine::Button& button = MakeButton("Pulse");
    DynamicButton& pulse = button.gameObject().AddComponent<DynamicButton>();
    pulse.enlargeScale = 1.2f;
    pulse.idle = {0.2f, 0.4f, 0.6f, 1};
    pulse.highlighted = {1, 0.8f, 0.2f, 1};
    Frame();
    engine::Image& image = *button.gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(image.color, pulse.idle);
    const Vector2 at = Centre(button.gameObject());
    Pointer(PointerInput::Phase::Down, at);
    Seconds(0.1f);
    // After 0.1 s the scale must be on its way, neither still at 1 nor already at 1.2. By 0.3 s it
    // has to stand exactly at the target.
    EXPECT_GT(button.transform().localScale().x, 1.05f);
    EXPECT_LT(button.transform().localScale().x, 1.17f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
    EXPECT_EQ(image.color, pulse.highlighted);
    Pointer(PointerInput::Phase::Up, at);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    EXPECT_EQ(image.color, pulse.idle);
}

// ---- layout morph ----

TEST_F(Controls, APanelMorphsBetweenItsTwoLayoutsOnRealTime) {
    GameObject& panel = UiKit::Panel("Morph", *canvas, {100, 100});
    LerpRectTransform& morph = panel.AddComponent<LerpRectTransform>();
    // The value moves 2 units a second, so 0.25 s brings it to 0.5 and the width to 100 + 0.5 *
    // 200 = 200. The tolerance of 5 on the width covers an error of 0.02 in the value, which makes
    // 4.
    morph.lerpSpeed = 2;
    // The four groups are size, anchored position, rotation in degrees and scale, as the checks at
    // the end read them.
    morph.valuesAt0 = {{100, 100}, {0, 0}, {0, 0, 0}, {1, 1, 1}};
    morph.valuesAt1 = {{300, 200}, {200, -100}, {0, 0, 90}, {2, 2, 1}};
    Frame();
    engine::Time::SetTimeScale(0);  // even while paused
    morph.SetValue(1);
    Seconds(0.25f);
    EXPECT_NEAR(morph.currentValue, 0.5f, 0.02f);
    EXPECT_NEAR(UiKit::Rect(panel).size().x, 200, 5);
    Seconds(0.5f);
    // By now 0.75 s at speed 2 would give 1.5, so the value must have stopped at 1.
    EXPECT_FLOAT_EQ(morph.currentValue, 1);
    engine::RectTransform& rect = UiKit::Rect(panel);
    EXPECT_NEAR(rect.size().x, 300, 0.01f);
    EXPECT_NEAR(rect.size().y, 200, 0.01f);
    EXPECT_NEAR(rect.anchoredPosition().x, 200, 0.01f);
    EXPECT_NEAR(rect.localEulerAngles().z, 90, 0.01f);
    EXPECT_NEAR(rect.localScale().x, 2, 0.001f);
}

// ---- blink ----

TEST_F(Controls, AGraphicBlinksInOutInOutInAndStaysOn) {
    GameObject& mark = UiKit::Panel("Mark", *canvas, {60, 60});
    // The object is switched off before the component is added, so that the later SetActive(true)
    // is what starts the blinking.
    mark.SetActive(false);
    BlinkOnEnable& blink = mark.AddComponent<BlinkOnEnable>();
    engine::Image& image = *mark.GetComponent<engine::Image>();
    mark.SetActive(true);
    EXPECT_FLOAT_EQ(image.color.a, 0) << "it starts from off";
    std::vector<float> alphas;
    // Sixty frames are one second, longer than the five fades together, 0.75 s, so the last
    // samples lie after the end.
    for (int i = 0; i < 60; ++i) {
        Frame();
        alphas.push_back(image.color.a);
    }
    // Five fades of 0.15 s each: the last one ends on, and it stays there.
    EXPECT_FALSE(blink.blinking());
    EXPECT_FLOAT_EQ(alphas.back(), 1);
    // Each fade out is timed by the off time but paced by the on time: it gets about half way, then drops.
    int drops = 0;
    for (size_t i = 1; i < alphas.size(); ++i) {
        // A drop is a jump from a visible alpha to exactly 0. Of the five fades two go out, so two
        // drops are expected.
        if (alphas[i] == 0 && alphas[i - 1] > 0) {
            ++drops;
            EXPECT_NEAR(alphas[i - 1], 0.5f, 0.1f) << "frame " << i;
        }
    }
    EXPECT_EQ(drops, 2);
}

TEST_F(Controls, NothingToBlinkIsSaidOnce) {
    GameObject& empty = UiKit::Node("Empty", canvas);
    empty.AddComponent<BlinkOnEnable>();
    Frame();
    EXPECT_TRUE(engine::Log::Contains("No graphic found to blink."));
}

// ---- slide show ----

TEST_F(Controls, TheSlideShowShowsEachSlideForItsTimeAndFinishes) {
    GameObject& holder = GameObject::Create("Show");
    PowerPointPlayer& show = holder.AddComponent<PowerPointPlayer>();
    std::vector<GameObject*> texts;
    for (int i = 0; i < 3; ++i) {
        GameObject& text = GameObject::Create("Text" + std::to_string(i), &holder.transform());
        text.SetActive(false);
        show.textObjects.emplace_back(&text);
        texts.push_back(&text);
    }
    show.numberOfSlides = 3;
    show.timeDelayUntilNextSlide = {1, 2, 1};
    // Writes the visible texts as ones and zeros, so "010" means that only the second one shows.
    // This also catches two slides showing together.
    auto shown = [&] {
        std::string s;
        for (GameObject* t : texts) s += t->activeSelf() ? '1' : '0';
        return s;
    };
    Frame();
    show.StartPowerPoint();
    EXPECT_EQ(shown(), "100");
    // The checks fall at 1.05, 3.05 and 4.05 s, just past the ends of the slides at 1, 1 + 2 = 3
    // and 3 + 1 = 4 s.
    Seconds(1.05f);
    EXPECT_EQ(shown(), "010");
    EXPECT_EQ(show.currentIndex, 1);
    Seconds(2.0f);
    EXPECT_EQ(shown(), "001");
    Seconds(1.0f);
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(show.isPlaying);
    EXPECT_TRUE(show.powerPointHasFinished);
}

TEST_F(Controls, FinishingTheSlideShowStopsItAtOnce) {
    // This show has no text objects; the slide count and the delays are enough to run it.
    PowerPointPlayer& show = GameObject::Create("Show").AddComponent<PowerPointPlayer>();
    show.numberOfSlides = 4;
    show.timeDelayUntilNextSlide = {1, 1, 1, 1};
    Frame();
    show.StartPowerPoint();
    show.FinishPowerPoint();
    // The first slide would have ended after one second, so an index still at 0 shows that
    // finishing also stopped the timing.
    Seconds(2.0f);
    EXPECT_EQ(show.currentIndex, 0);
    EXPECT_TRUE(show.powerPointHasFinished);
}

// ---- opening logo, version, interface root ----

TEST_F(Controls, TheOpeningLogoWaitsOnRealTimeThenTheMainMenuLoads) {
    GameManager::instance();
    // With game time at a standstill, only a wait on real time can ever end.
    engine::Time::SetTimeScale(0);
    GameObject::Create("Logo").AddComponent<OpeningCredits>().minimunLogoTime = 1.5f;
    // The checks lie on either side of the 1.5 s: at 1.4 s the old scene is still active, and at
    // 1.6 s the loading has begun.
    Seconds(1.4f);
    EXPECT_EQ(ActiveScene(), "Lesson");
    Seconds(0.2f);
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(Controls, TheVersionLabelReadsTheVersionAndTheBuildNumber) {
    engine::Text& label = UiKit::Label("Version", *canvas, {200, 30}, {0, 0}, "", 18);
    label.gameObject().AddComponent<AppVersionText>().buildNumber = "42";
    engine::Text& bare = UiKit::Label("Bare", *canvas, {200, 30}, {0, 0}, "", 18);
    bare.gameObject().AddComponent<AppVersionText>();
    Frame();
    EXPECT_EQ(label.text, engine::Application::version() + " 42");
    // Without a build number the text is the bare version, with no trailing space.
    EXPECT_EQ(bare.text, engine::Application::version());
}

TEST_F(Controls, ASecondInterfaceRootRemovesItself) {
    GUIManager& first = GameObject::Create("GUI").AddComponent<GUIManager>();
    GameObject& second = GameObject::Create("GUI2");
    second.AddComponent<GUIManager>();
    Frame();
    EXPECT_EQ(GUIManager::instance(), &first);
    // The whole object has to go, not just the second component, while the instance stays with the
    // root that came first.
    EXPECT_EQ(GameObject::Find("GUI2"), nullptr);
}

// ---- fireworks ----

class Fireworks : public Controls {
protected:
    Fireworks() {
        spawner = &GameObject::Create("Fireworks").AddComponent<FireworksSpawner>();
        for (int g = 0; g < 2; ++g) {
            ParticleSystemGroup group;
            for (int i = 0; i < 3; ++i) {
                GameObject& burst = GameObject::Create("Burst" + std::to_string(g) + std::to_string(i));
                engine::ParticleSystem& effect = burst.AddComponent<engine::ParticleSystem>();
                // Nothing plays by itself, so an effect counted as lit must have been started by
                // the spawner.
                effect.playOnAwake = false;
                group.partileSystems.emplace_back(&effect);
            }
            spawner->particleSystemGroups.push_back(std::move(group));
        }
        Frame();
    }
    // Counts the effects in each group that are both active and playing; each true adds one. Two
    // groups of three give results such as {1, 1} or {3, 0}.
    std::vector<int> LitPerGroup() const {
        std::vector<int> lit;
        for (const auto& group : spawner->particleSystemGroups) {
            int n = 0;
            for (const auto& effect : group.partileSystems)
                n += effect->gameObject().activeSelf() && effect->isPlaying();
            lit.push_back(n);
        }
        return lit;
    }
    FireworksSpawner* spawner = nullptr;
};

TEST_F(Fireworks, OnePerGroupLightsExactlyOneEffectInEachGroup) {
    spawner->spawnMode = FireworksSpawner::Mode::OnePerGroup;
    // No stop is called between the rounds. The count can stay at one for each group only if a new
    // spawn puts out what the last one lit.
    for (int round = 0; round < 5; ++round) {
        spawner->SpawnFireworks();
        EXPECT_EQ(LitPerGroup(), (std::vector<int>{1, 1}));
    }
}

TEST_F(Fireworks, ARandomGroupLightsAWholeGroupAndStopPutsEverythingOut) {
    spawner->spawnMode = FireworksSpawner::Mode::RandomGroup;
    spawner->SpawnFireworks();
    std::vector<int> lit = LitPerGroup();
    // The choice of group is random, so either is accepted, but it must be lit whole while the
    // other stays dark.
    EXPECT_TRUE(lit == (std::vector<int>{3, 0}) || lit == (std::vector<int>{0, 3}));
    spawner->StopFireworks();
    EXPECT_EQ(LitPerGroup(), (std::vector<int>{0, 0}));
}

}  // namespace

namespace {

TEST_F(Controls, AnyKeyOnTheSkipButtonEndsTheSlideShow) {
    PowerPointPlayer& show = GameObject::Create("Show").AddComponent<PowerPointPlayer>();
    show.numberOfSlides = 3;
    // Five seconds a slide means that nothing ends by itself during this test; a finished show can
    // only come from the skip button.
    show.timeDelayUntilNextSlide = {5, 5, 5};
    engine::Button& skip = UiKit::Button("SkipButton", *canvas, {200, 88}, {0, 0}, TextKeys::uiSkip);
    engine::Ref<PowerPointPlayer> ref(show);
    // The listener holds a reference rather than a plain pointer and tests it before use, because
    // the button and the show are separate objects and either may go first.
    skip.onClick.AddListener([ref] {
        if (ref) ref->FinishPowerPoint();
    });
    skip.gameObject().AddComponent<ClickButtonWithKey>().anyKey = true;
    Frame();
    show.StartPowerPoint();
    Seconds(1.0f);
    // A second passes with no key down, and the show must still be running: the button may not
    // fire without a press.
    EXPECT_TRUE(show.isPlaying);
    input.Key("Escape", true);
    Frames(2);
    EXPECT_FALSE(show.isPlaying);
    EXPECT_TRUE(show.powerPointHasFinished);
    // The show was cut off during its first slide, so ending it must not move the index on.
    EXPECT_EQ(show.currentIndex, 0);

    // A tap does the same.
    show.powerPointHasFinished = false;
    show.StartPowerPoint();
    std::string problem;
    ASSERT_TRUE(engine::UiSystem::Click(skip.gameObject(), &problem)) << problem;
    // The flag was cleared before the restart, so finding it set again can only be the work of
    // this click.
    EXPECT_TRUE(show.powerPointHasFinished);
}

}  // namespace
