// The newsletter invitation in the real main menu, with a real bowline-server on 127.0.0.1: when it shows,
// the learner typing into it with the keyboard, the address reaching the server, and the pop-up on the
// screens of a laptop, a notched phone and a tablet in both languages. Without a server the menu is as it
// always was.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../ui/LayoutChecks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/SceneList.h"
#include "game/services/EmailSubmissionScreen.h"
#include "game/services/NewsletterSignup.h"
#include "game/services/OnlineServices.h"
#include "game/services/PushNotifications.h"
#include "game/ui/popups/NewsletterInvitation.h"
#include "support/Frames.h"
#include "support/LogLines.h"
#include "support/RunningServer.h"
#include "support/ShellTest.h"

namespace {

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using Clock = NewsletterSignup::Clock;
using Stage = NewsletterInvitation::Stage;
using namespace std::chrono_literals;

// Plays a learner's way through the newsletter invitation: waiting for it to fall due, opening it
// from the main menu, typing, submitting, failing, retrying and putting it off. A test launches
// the menu, taps through the start panel and waits for the pop-up, because it stays hidden until
// that tap. State is carried by the stored preferences, which outlast a relaunch, and by the
// server, whose storage shows what really arrived. A parameterised fixture at the end repeats the
// stages on several screens and in two languages to check the layout.
const std::string kInvitation = "Canvas/Newsletter/Invitation";
// Built from the constant above, which works because constants in one file are initialised from
// top to bottom. The tests find objects by these paths, so renaming an object in the scene means
// changing them here.
const std::string kPanel = kInvitation + "/SafeArea/Panel";
const std::string kForm = kPanel + "/Form";

class NewsletterInvitationScene : public testing_support::ShellTest {
protected:
    // The game started on the main menu, with the school's server set or without one, and the stored
    // moment of the invitation already passed when `due`.
    void Launch(bool withServer = true, const char* locale = "en-US", bool due = false) {
        StartRun(locale);
        // The stored moment and the server address are both set before the menu loads. Without an
        // address the menu is built with no newsletter object at all.
        if (due) ScheduleDue();
        if (withServer) OnlineServices::Get().SetServerUrl(server.url());
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::MainMenu);
        Frames(2);
    }
    void Relaunch(bool due = false) {
        // The qualified name is needed: this method hides the one in the base class, and a plain
        // call would call itself without end.
        testing_support::ShellTest::Relaunch();
        Launch(true, "en-US", due);
    }
    // As the clock would stand once the stored moment has passed.
    static void ScheduleDue() {
        // The moment is kept as a packed number in text form. One minute in the past is enough for
        // the invitation to count as due.
        Preferences::SetString(PrefKeys::timeForNextPopup,
                               std::to_string(NewsletterSignup::Pack(Clock::now() - 1min)));
    }
    void TapToStart() { Click("Canvas/StartPanel"); }
    // The schedule's check comes a second of real time after the learner is known to be subscribed.
    bool WaitForInvitation() {
        return testing_support::FramesUntil(*engine, [] { return Shown(kInvitation); });
    }
    // A learner with a due invitation, who has tapped through the start panel and sees it.
    void OpenInvitation() {
        Launch(true, "en-US", true);
        TapToStart();
        // A failed ASSERT only leaves this helper, not the test that called it, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitForInvitation()) << "the invitation did not show";
        Frames(2);  // on the screen, with the cursor in the first field
    }

    // Looks the field up afresh on each call, so no reference is kept across a relaunch that
    // rebuilds the menu.
    static engine::InputField& Field(const char* name) {
        return *At(kForm + "/" + name).GetComponent<engine::InputField>();
    }
    static NewsletterInvitation& Invitation() {
        return *At(kInvitation).GetComponent<NewsletterInvitation>();
    }
    static bool Logged(std::string_view part) {
        // With no level given, lines of any level count.
        return testing_support::CountLogLines(std::nullopt, part) > 0;
    }
    static bool ErrorShown() { return Shown(kForm + "/EmailError"); }
    void Click(const std::string& path) {
        std::string problem;
        // A refused click fails the test with the reason and the path, but the test goes on. The
        // frame afterwards lets the click take effect before anything is checked.
        EXPECT_TRUE(engine::UiSystem::Click(At(path), &problem)) << path << ": " << problem;
        Frame();
    }
    // Keys and text as a keyboard sends them, each taking a frame to arrive.
    void Type(const std::string& text) {
        input.Text(text);
        Frame();
    }
    // Press and release each get a frame of their own, so that pressing the same key repeatedly
    // counts as separate presses.
    void Press(const char* key) {
        input.Key(key, true);
        Frame();
        input.Key(key, false);
        Frame();
    }

    // Belongs to the fixture and not to the run, so what it has stored is still there after a
    // relaunch.
    testing_support::RunningServer server;
    engine::ScriptedInput input;
};

TEST_F(NewsletterInvitationScene, AFreshLearnerIsInvitedAtTheFirstMenuVisitAfterTheTenMinutes) {
    Launch();
    TapToStart();
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return PushNotifications::subscribed(); }));
    // Just under ten minutes remain when the schedule reports, so the text starts with 9. This
    // shows that the countdown began from the full ten.
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return Logged("Pop up in 9."); }));
    EXPECT_TRUE(Log::Contains("Scheduled first popup in 10"));
    EXPECT_FALSE(Shown(kInvitation)) << "ten minutes are not up";

    // The learner comes back to the menu from a lesson once the ten minutes have passed.
    ScheduleDue();
    GameManager::instance().LoadMainMenu();
    FinishLoading();
    ASSERT_TRUE(WaitForInvitation());
    EXPECT_TRUE(Log::Contains("Showing pop up!"));
    EXPECT_TRUE(Field("FirstNameField").isFocused()) << "ready to type the first name";
    // Rounds down to the start of the UTC day before adding the thirty days. An invitation shown
    // on 3 March at 15:40 therefore sets the next one for 2 April at 00:00.
    const auto midnight = std::chrono::floor<std::chrono::days>(Clock::now());
    EXPECT_EQ(Preferences::GetString(PrefKeys::timeForNextPopup),
              std::to_string(NewsletterSignup::Pack(midnight + 30 * 24h)))
        << "the next invitation thirty days on, at UTC midnight";
}

TEST_F(NewsletterInvitationScene, TheLearnerTypesTheirNameAndAddressAndTheServerKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenInvitation());
    Type("Ada");
    Press("Return");
    EXPECT_TRUE(Field("LastNameField").isFocused()) << "Return hands on to the last name";
    Type("Lovelace");
    Press("Return");
    ASSERT_TRUE(Field("EmailField").isFocused());

    // No error while the address is typed for the first time, right or wrong.
    for (const char* typed : {"Ada", "@", "example"}) {
        Type(typed);
        EXPECT_FALSE(ErrorShown()) << Field("EmailField").text();
    }
    // Return in the last field tries to submit. With a faulty address it only brings up the error
    // and leaves both the stage and the cursor where they were.
    Press("Return");
    EXPECT_TRUE(ErrorShown()) << "a capital letter and no dot in the domain";
    EXPECT_TRUE(Field("EmailField").isFocused()) << "the cursor stays to put it right";
    EXPECT_EQ(Invitation().stage(), Stage::Form) << "nothing was sent";

    // From now on the message follows every change.
    for (int i = 0; i < 11; ++i) Press("Backspace");
    EXPECT_EQ(Field("EmailField").text(), "");
    Type("ada@example");
    EXPECT_TRUE(ErrorShown());
    Type(".org");
    EXPECT_FALSE(ErrorShown());

    // Straight after the press, before a frame in which the answer could already arrive on a slow machine.
    std::string problem;
    // Clicks through the UI system directly because the Click helper would also run a frame, and
    // the sending stage might be over by then.
    ASSERT_TRUE(engine::UiSystem::Click(At(kForm + "/SubmitButton"), &problem)) << problem;
    EXPECT_EQ(Invitation().stage(), Stage::Sending);
    EXPECT_FALSE(At(kForm + "/SubmitButton").GetComponent<engine::Button>()->interactable())
        << "one address, sent once";
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return Invitation().stage() == Stage::Thanks; }));
    EXPECT_EQ(server.storage().NewsletterAddressCount("ada@example.org"), 1);
    EXPECT_TRUE(Preferences::HasKey(PrefKeys::submittedEmail));
    EXPECT_FALSE(Shown(kForm)) << "only the thanks and the way out";
    EXPECT_FALSE(Shown(kPanel + "/Text")) << "no invitation to what is done";
    EXPECT_TRUE(Shown(kPanel + "/Thanks"));
    // The names travel separately from the address, so the thanks stage does not prove that they
    // have arrived. They are looked up under this installation's id and need a wait of their own.
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [this] {
        const auto stored = server.storage().FindSubscription(OnlineServices::Get().installId());
        return stored && stored->tags.find("Lovelace") != std::string::npos &&
               stored->tags.find("Ada") != std::string::npos;
    })) << "both names reach the learner's subscription as tags";

    Click(kPanel + "/CloseButton");
    EXPECT_FALSE(Shown(kInvitation));

    // Never again, even when the stored moment has come round.
    Relaunch(true);
    TapToStart();
    // Longer than the one second before the schedule's check, so a missing pop-up is a decision
    // and not just an early look.
    Seconds(2);
    EXPECT_FALSE(Shown(kInvitation));
}

TEST_F(NewsletterInvitationScene, TappingAnotherFieldPutsTheCursorThere) {
    ASSERT_NO_FATAL_FAILURE(OpenInvitation());
    ASSERT_TRUE(Field("FirstNameField").isFocused());
    Type("Ada");
    // Return in the first name field hands the cursor on to the last name. Leaving the same field
    // by a tap must not set off that step, or the address would be typed into the wrong field.
    Click(kForm + "/EmailField");
    EXPECT_TRUE(Field("EmailField").isFocused()) << "not pulled over to the last name";
    EXPECT_FALSE(Field("LastNameField").isFocused());
    Type("ada@example.org");
    EXPECT_EQ(Field("EmailField").text(), "ada@example.org");
    EXPECT_EQ(Field("LastNameField").text(), "");
}

TEST_F(NewsletterInvitationScene, ASignUpTheServerCannotTakeSaysSoAndCanBeTriedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenInvitation());
    // The names stay empty throughout this test, which shows that an address alone is enough to
    // sign up.
    Click(kForm + "/EmailField");
    Type("ada@example.org");
    server.Stop();
    Click(kForm + "/SubmitButton");
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return Invitation().stage() == Stage::Failed; }));
    EXPECT_TRUE(Shown(kPanel + "/FailedMessage"));
    EXPECT_TRUE(Shown(kForm)) << "the form keeps what was typed";
    EXPECT_EQ(Field("EmailField").text(), "ada@example.org");
    EXPECT_TRUE(At(kForm + "/SubmitButton").GetComponent<engine::Button>()->interactable());
    // The mark is written only once the server has taken the address. Written earlier, it would
    // end the invitations for a learner who never got signed up.
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::submittedEmail));
    EXPECT_TRUE(Logged("The newsletter address was not taken: "));

    // The game is not told a new address, so the retry depends on the server coming back at the
    // one it had before.
    server.Start();
    Click(kForm + "/SubmitButton");
    // The old failure message goes as soon as the new attempt starts, without waiting for its
    // result.
    EXPECT_FALSE(Shown(kPanel + "/FailedMessage"));
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return Invitation().stage() == Stage::Thanks; }));
    EXPECT_EQ(server.storage().NewsletterAddressCount("ada@example.org"), 1);
}

TEST_F(NewsletterInvitationScene, NotNowPutsItAwayForThirtyDays) {
    ASSERT_NO_FATAL_FAILURE(OpenInvitation());
    Click(kForm + "/NotNowButton");
    EXPECT_FALSE(Shown(kInvitation));
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::submittedEmail));

    // Not made due this time: the moment stored when the invitation was shown has to survive the
    // relaunch and hold the next one back.
    Relaunch();
    TapToStart();
    // Waiting for the reported time left makes sure the schedule has been looked at before the
    // pop-up's absence is checked.
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return Logged("Pop up in "); }));
    EXPECT_FALSE(Shown(kInvitation)) << "the next one is a month away";
}

TEST_F(NewsletterInvitationScene, BehindTheStartPanelItWaitsForTheLearnerToTapThrough) {
    Launch(true, "en-US", true);
    // Once the learner is subscribed and the stored moment has passed, the start panel is all that
    // still holds the invitation back.
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return PushNotifications::subscribed(); }));
    Seconds(2);
    EXPECT_FALSE(Shown(kInvitation)) << "not spent unseen under the title screen";
    TapToStart();
    EXPECT_TRUE(WaitForInvitation());
}

TEST_F(NewsletterInvitationScene, WithNoServerTheMenuHasNoInvitationAndKeepsNoSchedule) {
    Launch(false);
    TapToStart();
    Seconds(3);
    // The object must not exist at all; a merely hidden one would fail here.
    EXPECT_EQ(GameObject::FindAtPath("Canvas/Newsletter"), nullptr);
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::timeForNextPopup));
    EXPECT_FALSE(Logged("Scheduled first popup"));
    EXPECT_EQ(Log::Count("Online services are off: no server address is set (--server URL or the server_url "
                         "setting)"),
              1);
}

// ---- on the learner's screen ----

class NewsletterInvitationLayout : public NewsletterInvitationScene,
                                   public testing::WithParamInterface<layout_checks::Device> {
protected:
    // Runs before the test launches the game, so the menu is built for this screen from its first
    // frame.
    NewsletterInvitationLayout() { layout_checks::PutOnScreen(GetParam()); }
    ~NewsletterInvitationLayout() override {
        // The device kind is a setting of the whole process. Left as a phone or tablet, it would
        // carry over into the tests that run next.
        engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    }
};

TEST_P(NewsletterInvitationLayout, EveryStageFitsAndIsEasyToTap) {
    const layout_checks::Device& d = GetParam();
    // Only "de" selects German, and any other language string starts the game in English. A
    // further language in the list below needs its own branch here.
    Launch(true, std::string(d.language) == "de" ? "de-DE" : "en-US", true);
    TapToStart();
    ASSERT_TRUE(WaitForInvitation());
    layout_checks::ExpectControlsFit(At(kPanel), d, "invitation");
    const engine::UiRect panel = layout_checks::ScreenRectOf(At(kPanel));
    EXPECT_TRUE(layout_checks::Inside(panel, d.safeColumns())) << "the panel keeps clear of the notch";

    // The message is switched on by hand so that its space can be measured without typing a faulty
    // address, and it is hidden again before the later stages are measured.
    At(kForm + "/EmailError").SetActive(true);
    layout_checks::ExpectControlsFit(At(kPanel), d, "the address refused");
    At(kForm + "/EmailError").SetActive(false);
    // The stages are entered by direct calls, so their layout is checked without stopping the
    // server or sending an address.
    Invitation().ShowFailed();
    layout_checks::ExpectControlsFit(At(kPanel), d, "the sign-up failed");
    Invitation().ShowThanks();
    layout_checks::ExpectControlsFit(At(kPanel), d, "thanks");
}

// Three screens in two languages make six runs. Each language is measured on each screen because
// text of a different length can push a control out of its place.
INSTANTIATE_TEST_SUITE_P(
    Screens, NewsletterInvitationLayout,
    testing::Values(layout_checks::Device{"Laptop", 1280, 720, 96, false, "en-us"},
                    layout_checks::Device{"Laptop", 1280, 720, 96, false, "de"},
                    layout_checks::Device{"Phone", 2340, 1080, 410, true, "en-us", 132, 0, 132, 63},
                    layout_checks::Device{"Phone", 2340, 1080, 410, true, "de", 132, 0, 132, 63},
                    layout_checks::Device{"Tablet", 2048, 1536, 264, true, "en-us"},
                    layout_checks::Device{"Tablet", 2048, 1536, 264, true, "de"}),
    layout_checks::DeviceName);

}  // namespace
