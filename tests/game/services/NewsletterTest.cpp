// The newsletter invitation's schedule, the form's validation while typing, and the hand-over to the push
// service on a real bowline-server.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputField.h"
#include "game/save/PrefKeys.h"
#include "game/services/EmailSubmissionScreen.h"
#include "game/services/NewsletterSignup.h"
#include "game/services/OnlineServices.h"
#include "game/services/PushNotifications.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/RunningServer.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::Preferences;
using namespace std::chrono_literals;
using Clock = NewsletterSignup::Clock;

// Runs a table of addresses through IsValidEmail; each row pairs an input with the expected
// answer. The rows pin down edges that are easy to lose when the pattern changes: a capital letter
// is refused on both sides of the @ and even inside quotes, a closing dot after the domain is
// accepted, a domain without a dot is refused, letters outside ASCII pass as UTF-8 while the bytes
// ff fe do not, and a digit may form a middle label but not end the last one. The two longest rows
// must come back as false as well.
TEST(EmailPattern, AcceptsAndRefusesAsTheFormShould) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"skipper@example.org", true},
        {"skipper@example.org.", true},
        {"Skipper@example.org", false},
        {"skipper@Example.org", false},
        {"skipper@localhost", false},
        {"first.last@harbour.example.org", true},
        {"first..last@example.org", false},
        {".first@example.org", false},
        {"first.@example.org", false},
        {"a+b!#$%&'*/=?^_`{|}~-@example.org", true},
        {"\"sail away\"@example.org", true},
        {"\"sail\\\"away\"@example.org", true},
        {"\"Sail\"@example.org", false},
        {"segler@hafen.de", true},
        {"m\xc3\xb6we@k\xc3\xbc"
         "ste.de",
         true},
        {"skipper@example.o1", false},
        {"skipper@1.example", true},
        {"skipper@example.c", true},
        {"skipper@-example.org", false},
        {"skipper example@example.org", false},
        {"", false},
        {"@example.org", false},
        {"skipper@", false},
        {"\xff\xfe@example.org", false},
        {std::string(200, 'a') + "@" + std::string(200, 'b') + ".org", false},
        {"a@" + std::string(150, 'a') + "." + std::string(150, '.') + "!", false},
    };
    for (const auto& [address, valid] : cases) EXPECT_EQ(IsValidEmail(address), valid) << address;
}

TEST(NewsletterDates, PackedFormRoundTripsAndMarksUtc) {
    // The extra 1,234,567 microseconds make the moment 1.234567 seconds later than a whole second.
    // A packed tick is 100 nanoseconds, so a microsecond is exactly ten ticks and the round trip
    // loses nothing.
    const Clock::time_point moment = Clock::from_time_t(1'700'000'000) + 1234567us;
    const std::int64_t packed = NewsletterSignup::Pack(moment);
    // The kind sits in the top two bits, above the tick count. UTC is binary 01 there, which
    // leaves the sign bit clear, so the packed number stays positive.
    EXPECT_EQ(packed >> 62, 1) << "kind UTC";
    EXPECT_EQ(NewsletterSignup::Unpack(packed), std::chrono::time_point_cast<Clock::duration>(moment));
    // 1 January 1970 is tick 621355968000000000 of the packed calendar.
    EXPECT_EQ(NewsletterSignup::Pack(Clock::from_time_t(0)),
              621'355'968'000'000'000 | (std::int64_t{1} << 62));
    // The three spans cover the optional parts of the text. Days and their dot appear when there
    // is at least one whole day, a fraction appears with seven digits when it is not zero, and a
    // minus sign stands in front of the whole: minus 721 hours is 30 days and 1 hour, so
    // "-30.01:00:00".
    EXPECT_EQ(NewsletterSignup::SpanText(9min + 59s), "00:09:59");
    EXPECT_EQ(NewsletterSignup::SpanText(-(30 * 24h + 1h)), "-30.01:00:00");
    EXPECT_EQ(NewsletterSignup::SpanText(1s + 500ms), "00:00:01.5000000");
}

// Gives each test a server, an empty data folder and a clock that moves when the test changes
// `now`. A test builds the signup with MakeSignup and subscribes with Subscribe, in whichever
// order it wants to examine, because the signup has to cope with both.
class NewsletterTest : public testing_support::EngineTest {
protected:
    NewsletterTest() {
        engine::Application::SetPersistentDataPath(data.path().string());
        // This flag is static and would carry over from an earlier test in the same process.
        NewsletterSignup::didReset = false;
    }
    // The base class is destroyed after this class's members. Ending the engine here lets its
    // components go while the server, the folder and the `now` they read still exist.
    ~NewsletterTest() override { engine.reset(); }

    NewsletterSignup& MakeSignup() {
        auto& object = engine::GameObject::Create("Newsletter");
        auto& popup = engine::GameObject::Create("Popup");
        // The popup starts hidden, so finding it active later proves that the signup opened it.
        popup.SetActive(false);
        auto& signup = object.AddComponent<NewsletterSignup>();
        signup.popup = &popup;
        // The lambda reads `now` on each call instead of keeping a copy, so `now += 9min` in a
        // test moves the signup's clock too. It has to be in place before the first frame, which
        // already writes a schedule.
        signup.utcNow = [this] { return now; };
        return signup;
    }
    void Subscribe() {
        OnlineServices::Get().SetServerUrl(server.url());
        PushNotifications::Initialize("bowline");
        // Confirmation comes from the server while frames run, hence the wait. ASSERT_TRUE leaves
        // its function with a plain return, so this helper must return void.
        ASSERT_TRUE(testing_support::FramesUntil(*engine, [] { return PushNotifications::subscribed(); }));
    }

    testing_support::RunningServer server;
    testing_support::TempDir data;
    Clock::time_point now = Clock::from_time_t(1'750'000'000);  // 15 June 2025, 15:06:40 UTC
};

TEST_F(NewsletterTest, ALearnerWhoNeverSubscribesNeverSeesIt) {
    OnlineServices::Get().SetServerUrl("");
    PushNotifications::Initialize("bowline");
    NewsletterSignup& signup = MakeSignup();
    signup.showDelay = 0;
    Frames(5);
    // A year is far beyond the ten minutes of a first schedule, so the missing subscription is
    // what keeps the popup away, not the date.
    now += 24h * 365;
    Frames(5);
    EXPECT_FALSE(signup.popup->activeSelf());
    EXPECT_FALSE(Log::Contains("Showing pop up!"));
}

// Follows one schedule by the clock. It starts at 15:06:40, so the first invitation is due at
// 15:16:40. At 15:15:40 a minute is left and the popup stays hidden; at 15:17:40 it is overdue and
// shows, and the next date is stored.
TEST_F(NewsletterTest, FirstInvitationTenMinutesOnThenThirtyDaysFromMidnight) {
    NewsletterSignup& signup = MakeSignup();
    Frame();  // the first frame already makes the first schedule
    EXPECT_EQ(Preferences::GetString(PrefKeys::timeForNextPopup),
              std::to_string(NewsletterSignup::Pack(now + 10min)));
    EXPECT_TRUE(Log::Contains("Scheduled first popup in 10"));

    Subscribe();
    now += 9min;
    // Calling the handler directly asks for a new check against the moved clock, without a second
    // subscription.
    signup.HandleUserSubscribed();
    Seconds(1.2f);
    EXPECT_FALSE(signup.popup->activeSelf());
    EXPECT_TRUE(Log::Contains("Pop up in 1"));

    now += 2min;
    signup.HandleUserSubscribed();
    Seconds(1.2f);
    EXPECT_TRUE(signup.popup->activeSelf());
    EXPECT_TRUE(Log::Contains("Showing pop up!"));
    // Rounding down to days drops the time of day in UTC: 15 June 15:17:40 becomes 15 June 00:00,
    // so the next invitation is due on 15 July at 00:00.
    const Clock::time_point midnight = std::chrono::floor<std::chrono::days>(now);
    EXPECT_EQ(Preferences::GetString(PrefKeys::timeForNextPopup),
              std::to_string(NewsletterSignup::Pack(midnight + 30 * 24h)));
}

TEST_F(NewsletterTest, AnUnreadableScheduleIsReplacedByAFirstOne) {
    Preferences::SetString(PrefKeys::timeForNextPopup, "next tuesday");
    NewsletterSignup& signup = MakeSignup();
    // No frame has run yet. Asking for the date is enough to get the first schedule of ten minutes
    // in place of text that is not a number.
    EXPECT_EQ(signup.GetPopupDateTime(), std::chrono::time_point_cast<Clock::duration>(now + 10min));
}

TEST_F(NewsletterTest, ASubmittedAddressStopsTheChecks) {
    Preferences::SetString(PrefKeys::submittedEmail, "true");
    Subscribe();
    NewsletterSignup& signup = MakeSignup();
    // With a subscription in place and the popup asked for at once, the stored address is the one
    // thing left that can hold it back.
    signup.showImmediately = true;
    Seconds(2);
    EXPECT_FALSE(signup.popup->activeSelf());
}

TEST_F(NewsletterTest, AScheduleThatStartedFirstHearsOfASubscriptionFromAnEarlierRun) {
    // Stands for a subscription confirmed in an earlier run. The later assertions depend on it,
    // since two frames are run instead of waiting for a reply.
    Preferences::SetString(PrefKeys::pushSubscribed, "true");
    NewsletterSignup& signup = MakeSignup();
    signup.showDelay = 0;
    Frame();  // it first runs before the push service starts: nobody is subscribed yet
    EXPECT_FALSE(Log::Contains("Pop up in 10"));
    OnlineServices::Get().SetServerUrl(server.url());
    PushNotifications::Initialize("bowline");
    Frames(2);
    EXPECT_TRUE(PushNotifications::subscribed());
    EXPECT_TRUE(Log::Contains("Pop up in 10")) << "the check runs without waiting for the server";
}

// Builds the form by hand from three input fields and a hidden error object, and counts its three
// events so that tests can tell a submission from its outcome. The closing frame lets the form
// start, after which the first name has the focus.
class EmailFormTest : public NewsletterTest {
protected:
    EmailFormTest() {
        auto& object = engine::GameObject::Create("Form");
        form = &object.AddComponent<EmailSubmissionScreen>();
        form->firstNameInput = &engine::GameObject::Create("First").AddComponent<engine::InputField>();
        form->lastNameInput = &engine::GameObject::Create("Last").AddComponent<engine::InputField>();
        form->emailInput = &engine::GameObject::Create("Email").AddComponent<engine::InputField>();
        auto& error = engine::GameObject::Create("EmailError");
        error.SetActive(false);
        form->emailError = &error;
        form->OnSubmission.AddListener([this] { ++submissions; });
        form->OnSubmissionSuccess.AddListener([this] { ++successes; });
        form->OnSubmissionFail.AddListener([this] { ++failures; });
        Frame();
    }
    bool ErrorShown() const { return form->emailError->activeSelf(); }

    EmailSubmissionScreen* form = nullptr;
    int submissions = 0, successes = 0, failures = 0;
};

TEST_F(EmailFormTest, TheErrorWaitsUntilTheFieldWasLeftThenFollowsEveryChange) {
    EXPECT_TRUE(form->firstNameInput->isFocused());
    for (const char* typed : {"s", "sk", "skipper@", "skipper@example"}) {
        form->emailInput->SetText(typed);
        EXPECT_FALSE(ErrorShown()) << typed << ": still typing for the first time";
    }
    form->HandleEmailEditingEnded("skipper@example");
    EXPECT_TRUE(ErrorShown());
    form->emailInput->SetText("skipper@example.org");
    EXPECT_FALSE(ErrorShown());
    form->emailInput->SetText("Skipper@example.org");
    EXPECT_TRUE(ErrorShown());
    form->HandleEmailEditingEnded("");
    EXPECT_FALSE(ErrorShown()) << "an empty address is not an error on leaving the field";
}

TEST_F(EmailFormTest, FocusMovesFromFieldToField) {
    form->HandleFirstNameEditEnd("Ada");
    EXPECT_TRUE(form->lastNameInput->isFocused());
    form->HandleLastNameEditEnd("Lovelace");
    EXPECT_TRUE(form->emailInput->isFocused());
}

TEST_F(EmailFormTest, AnInvalidAddressSendsNothing) {
    // The field was never left, so the error would still be held back while typing; pressing
    // submit shows it regardless.
    form->emailInput->SetText("not an address");
    form->SubmitInput();
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(submissions, 0);
}

TEST_F(EmailFormTest, AnAcceptedAddressIsStoredTaggedAndStopsTheInvitations) {
    Subscribe();
    form->firstNameInput->SetText("Ada");
    form->emailInput->SetText("ada@example.org");
    form->SubmitInput();
    // The submission event is raised within SubmitInput, before any frame runs. Success follows
    // later, when the server's reply is handled.
    EXPECT_EQ(submissions, 1);
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [this] { return successes == 1; }));
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(Preferences::HasKey(PrefKeys::submittedEmail));
    EXPECT_EQ(server.storage().NewsletterAddressCount("ada@example.org"), 1);
    const auto& tags = PushNotifications::registration().tags;
    EXPECT_EQ(tags.at("first_name"), "Ada");
    EXPECT_EQ(tags.count("last_name"), 0u) << "an empty name sends no tag";
    // The registration checked above is the game's own copy of the tags. The server gets them
    // separately, so more frames may be needed. FindSubscription can come back empty, which is why
    // `stored` is tested before its text is searched.
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [this] {
        const auto stored = server.storage().FindSubscription(OnlineServices::Get().installId());
        return stored && stored->tags.find("first_name") != std::string::npos;
    }));
}

TEST_F(EmailFormTest, ARefusedAddressStoresNothing) {
    // Nothing listens at the address any more, so the request fails without an answer. The key
    // that stops the invitations must then stay unset.
    server.Stop();
    OnlineServices::Get().SetServerUrl(server.url());
    form->emailInput->SetText("ada@example.org");
    form->SubmitInput();
    ASSERT_TRUE(testing_support::FramesUntil(*engine, [this] { return failures == 1; }));
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::submittedEmail));
}

}  // namespace
