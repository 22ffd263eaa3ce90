// The game's online clients against a real bowline-server on 127.0.0.1: the outbox, the push facility,
// analytics intake and the newsletter address.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/OnlineServices.h"
#include "game/services/PushNotifications.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/LogLines.h"
#include "support/RunningServer.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::Preferences;
using testing_support::FramesUntil;

// Runs the game's client against a server of its own, with the outbox file in a temporary folder.
// Tests queue something, run frames until the outbox is empty and then look into the server's
// storage, so they check what arrived, not merely what was sent.
class OnlineServicesTest : public testing_support::EngineTest {
protected:
    OnlineServicesTest() {
        engine::Application::SetPersistentDataPath(data.path().string());
        // The closing slash is deliberate: Restart sets the address without it, and both spellings
        // have to reach the same paths.
        online().SetServerUrl(server.url() + "/");
    }
    // Ends the engine while the server and the folder, which are members of this class, still
    // exist.
    ~OnlineServicesTest() override { engine.reset(); }

    static OnlineServices& online() { return OnlineServices::Get(); }
    // Stops this run's engine and starts another on the same data folder, as quitting and starting would.
    void Restart() {
        // The old engine must be gone before the new one is built; assigning directly would
        // construct the second while the first is still alive. The data path and the address are
        // then set again for the new run.
        engine.reset();
        engine = std::make_unique<engine::Engine>(99u);
        engine::Application::SetPersistentDataPath(data.path().string());
        online().SetServerUrl(server.url());
        Frame();
    }
    bool OutboxEmpties() {
        // The outbox pointer can be null, so it is tested before its size is read.
        return FramesUntil(
            *engine, [] { return online().outbox() && online().outbox()->size() == 0; }, 20);
    }

    testing_support::RunningServer server;
    testing_support::TempDir data;
};

// Both Queue and Initialize run into the missing address, yet the message is logged once. Queue
// reports false and no outbox file is created.
TEST_F(OnlineServicesTest, WithoutAnAddressEverythingIsOffAndSaidOnce) {
    online().SetServerUrl("");
    EXPECT_FALSE(online().Queue("/data", {{"frames", nlohmann::json::array()}}));
    EXPECT_FALSE(online().enabled());
    PushNotifications::Initialize("app");
    EXPECT_FALSE(PushNotifications::subscribed());
    EXPECT_EQ(Log::Count("Online services are off: no server address is set (--server URL or the server_url "
                         "setting)"),
              1);
    EXPECT_FALSE(std::filesystem::exists(data / "outbox.json"));
}

TEST_F(OnlineServicesTest, PushSubscriptionIsConfirmedByTheServerAndCarriesTags) {
    int permissionChanges = 0;
    // The observer and the listener are registered before Initialize so that they catch the first
    // change.
    PushNotifications::SetPermissionObserver([&] { ++permissionChanges; });
    std::vector<bool> changes;
    auto subscription =
        PushNotifications::subscriptionChanged().Subscribe([&](bool now) { changes.push_back(now); });
    PushNotifications::Initialize("bowline");
    EXPECT_FALSE(PushNotifications::subscribed()) << "not before the server took it";
    ASSERT_TRUE(FramesUntil(*engine, [] { return PushNotifications::subscribed(); }));
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(permissionChanges, 1);
    EXPECT_TRUE(Preferences::HasKey(PrefKeys::pushSubscribed));
    EXPECT_EQ(PushNotifications::userId(), online().installId());

    PushNotifications::SendTags({{"award_earned-count", "3"}, {"module_played_module 1", "true"}});
    ASSERT_TRUE(OutboxEmpties());
    const auto stored = server.storage().FindSubscription(online().installId());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->permission);
    // Comparing parsed JSON keeps the order of keys and the spacing out of the test. The tag names
    // hold a hyphen, underscores and a space, and must arrive unchanged.
    EXPECT_EQ(nlohmann::json::parse(stored->tags),
              (nlohmann::json{{"award_earned-count", "3"}, {"module_played_module 1", "true"}}));
}

TEST_F(OnlineServicesTest, AnalyticsEventsArriveInBatches) {
    auto& object = engine::GameObject::Create("Analytics");
    auto& helper = object.AddComponent<AnalyticsHelper>();
    Frame();
    helper.SendModeCompleteEvent("Apparent Wind", "", 95.5f, {});
    helper.SendCustomEvent("award_screen_viewed", {});
    // Hands over the gathered events at once. It has to come before the wait, because an outbox
    // that holds nothing yet would already count as emptied. The mode name "Apparent Wind" arrives
    // in lower case with an underscore and "_completed" added.
    online().FlushEvents();
    ASSERT_TRUE(OutboxEmpties());
    EXPECT_EQ(server.storage().EventCount("apparent_wind_completed"), 1);
    EXPECT_EQ(server.storage().EventCount("award_screen_viewed"), 1);
}

// Three items with one event each are queued while the server is down. They must survive thirty
// frames of failed sending and a restart, then arrive as exactly three events, neither lost nor
// doubled.
TEST_F(OnlineServicesTest, OfflineItemsWaitOnDiskAcrossRunsAndArriveOnce) {
    server.Stop();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(online().Queue("/analytics/events",
                                   {{"installId", online().installId()},
                                    {"events", {{{"name", "offline_event"}, {"parameters", {{"n", i}}}}}}}));
    Frames(30);
    ASSERT_EQ(online().outbox()->size(), 3u);
    EXPECT_GE(testing_support::CountLogLinesStartingWith(
                  engine::LogLevel::Info, "Online: /analytics/events waits for the server (Can not connect"),
              1);

    Restart();  // the game was quit while offline
    ASSERT_NE(online().outbox(), nullptr);
    // Restart set the address while the server was stopped, so the server has to come back at the
    // same one.
    server.Start();
    ASSERT_TRUE(OutboxEmpties());
    EXPECT_EQ(server.storage().EventCount("offline_event"), 3);
}

TEST_F(OnlineServicesTest, AResendAfterALostReplyIsStoredOnce) {
    // The first run sent the item and the server stored it, but the game ended before the reply arrived:
    // the outbox still holds it.
    ASSERT_TRUE(
        online().Queue("/analytics/events",
                       {{"installId", online().installId()},
                        {"events", {{{"name", "lost_reply"}, {"parameters", nlohmann::json::object()}}}}}));
    // Takes a copy, because the entry leaves the outbox once it is delivered. No frame has run
    // since Queue, so the game itself has not sent it yet.
    const OutboxItem item = *online().outbox()->Front();
    // Storing the event directly under the item's id plays the delivery whose reply was lost. When
    // the outbox then sends the same id, the server must accept it without counting the event
    // again, so the count stays at 1.
    ASSERT_EQ(server.storage().StoreEvents(item.id, online().installId(), {{"lost_reply", "{}"}}), 1);
    ASSERT_TRUE(OutboxEmpties());
    EXPECT_EQ(server.storage().EventCount("lost_reply"), 1);
}

TEST_F(OnlineServicesTest, ARefusedItemIsDroppedWithItsReasonAndDoesNotBlockTheRest) {
    // The bad item goes first on purpose: if a refusal kept it in the outbox, the good one behind
    // it would never be sent.
    ASSERT_TRUE(online().Queue("/data", {{"frames", nlohmann::json::array()}}));
    ASSERT_TRUE(
        online().Queue("/data", {{"frames", {{{"posV", {{"x", 1}, {"y", 0}, {"z", 2}}}, {"yRot", 5}}}}}));
    ASSERT_TRUE(OutboxEmpties());
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Warning,
                              "Online: the server refused /data: 400 \"frames\" is empty"));
    // The accepted path is document 1, so the refused one used up no number.
    EXPECT_TRUE(server.storage().PathDocument(1));
}

TEST_F(OnlineServicesTest, TheOutboxIsBoundedAndSaysSoWhenFull) {
    server.Stop();
    std::size_t queued = 0;
    // With the server stopped nothing can leave, so the loop ends at the first refusal: 1000 calls
    // succeed and the next returns false with a warning.
    while (online().Queue("/analytics/events", {{"installId", "x"}, {"events", nlohmann::json::array()}}))
        ++queued;
    EXPECT_EQ(queued, Outbox::kMaxItems);
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Warning,
                              "Online: the outbox is full (1000 items); /analytics/events was not queued"));
}

TEST_F(OnlineServicesTest, ADamagedOutboxFileIsKeptAsideNotEmptiedSilently) {
    // The running engine is closed first so that it cannot write its own outbox over the damaged
    // file. The inner block then closes the stream, which puts the text on disk before the next
    // engine reads it.
    engine.reset();
    {
        std::ofstream damaged(data / "outbox.json");
        damaged << "{\"next\": 3, \"items\": [";
    }
    engine = std::make_unique<engine::Engine>(5u);
    engine::Application::SetPersistentDataPath(data.path().string());
    online().SetServerUrl(server.url());
    Frame();
    EXPECT_TRUE(std::filesystem::exists(data / "outbox.json.damaged"));
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Error, "The outbox file " + (data / "outbox.json").string() +
                                                           " could not be read; it was kept as " +
                                                           (data / "outbox.json.damaged").string() +
                                                           " and the outbox starts empty"));
}

TEST_F(OnlineServicesTest, NewsletterAddressIsAcceptedOrRefusedByTheServer) {
    // An empty optional means no answer yet, which a plain bool could not tell from a refusal. It
    // is reset before the second request so that the wait does not end on the first answer.
    std::optional<bool> accepted;
    std::string why;
    PushNotifications::RegisterEmail(
        "learner@example.org", [&] { accepted = true; },
        [&](const std::string& error) { accepted = false, why = error; });
    ASSERT_TRUE(FramesUntil(*engine, [&] { return accepted.has_value(); }));
    EXPECT_TRUE(*accepted);
    EXPECT_EQ(server.storage().NewsletterAddressCount("learner@example.org"), 1);

    accepted.reset();
    PushNotifications::RegisterEmail(
        "nobody", [&] { accepted = true; }, [&](const std::string& error) { accepted = false, why = error; });
    ASSERT_TRUE(FramesUntil(*engine, [&] { return accepted.has_value(); }));
    EXPECT_FALSE(*accepted);
    EXPECT_EQ(why, "400 not an e-mail address");
}

}  // namespace
