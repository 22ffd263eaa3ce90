// Rester and the ghost tools against a real bowline-server on 127.0.0.1.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/InputField.h"
#include "game/services/GhostPathRecorder.h"
#include "game/services/OnlineServices.h"
#include "game/services/POSTTestLogin.h"
#include "game/services/Rester.h"
#include "game/services/TestLerp.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/RunningServer.h"
#include "support/TempDir.h"

namespace {

using engine::Log;
using engine::LogLevel;
using testing_support::FramesUntil;

// Drives the path recorder, its export and playback, the web requests and the registration form
// frame by frame against a live local server. The base fixture sets the server address and puts
// one Rester in the scene, and the recorder tests add a boat with a recorder to it. Requests are
// answered in later frames, so a test starts one and then steps frames until a callback, a counter
// or a log line shows the outcome. Results are read from component fields, from the log and
// directly from the server's storage.
class GhostToolsTest : public testing_support::EngineTest {
protected:
    GhostToolsTest() {
        engine::Application::SetPersistentDataPath(data.path().string());
        OnlineServices::Get().SetServerUrl(server.url());
        auto& clientObject = engine::GameObject::Create("Rester");
        rester = &clientObject.AddComponent<Rester>();
        Frame();
    }
    // The engine belongs to the base class and would otherwise outlive this class's members.
    // Resetting it here ends the scene while the server and the data folder still exist.
    ~GhostToolsTest() override { engine.reset(); }

    testing_support::RunningServer server;
    testing_support::TempDir data;
    // Borrowed from its game object, so it must not be used once the engine is reset.
    Rester* rester = nullptr;
};

TEST_F(GhostToolsTest, JsonAnswersArriveParsedInALaterFrame) {
    // Writes straight into storage without a request. The check for id 1 matters because the
    // address below ends in a fixed /data/1.
    ASSERT_EQ(server.storage().StorePath("", {"", "", std::nullopt, 1, R"({"frames":[]})"}), 1);
    std::optional<std::pair<std::string, std::optional<nlohmann::json>>> answer;
    rester->GetJSON(server.url() + "/data/1",
                    [&](const std::string& error, const std::optional<nlohmann::json>& json) {
                        answer.emplace(error, json);
                    });
    // GetJSON must return before its callback runs. The callback writes to this local by
    // reference, so the test has to stay here until the answer arrives.
    EXPECT_FALSE(answer);
    ASSERT_TRUE(FramesUntil(*engine, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->first, "");
    ASSERT_TRUE(answer->second);
    EXPECT_EQ((*answer->second)["frames"], nlohmann::json::array());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Request: " + server.url() + "/data/1"));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Response: {\"frames\":[]}"));
}

TEST_F(GhostToolsTest, EachOutcomeReachesTheCallbackWithItsError) {
    testing_support::TempDir files;
    files.Write("empty.json", "");
    files.Write("list.json", "[1,2]");
    files.Write("path.json", R"({"frames":[]})");
    struct Case {
        const char* what;
        std::string url;
        bool reachable;
        // The text the callback should receive; empty means the request counts as a success.
        std::string error;
        // Whether parsed JSON reaches the callback. It is separate from the error: the list [1,2]
        // is valid JSON but not an object, so it gives no error and no document.
        bool object;
    };
    // The first two cases differ in the kind of address: without a network the remote one fails
    // with the connection message, while the file is still read and parsed.
    const std::vector<Case> cases = {
        {"no network, remote address", "https://ghosts.example.org/data/1", false, "No Internet Connection!",
         false},
        {"no network, file address", "file://" + (files / "path.json").string(), false, "", true},
        {"empty answer", "file://" + (files / "empty.json").string(), true, "", false},
        {"not an object", "file://" + (files / "list.json").string(), true, "", false},
        {"missing on the server", server.url() + "/data/42", true, "404 Not Found", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an error line left by an earlier case could satisfy the log check of a
        // later one.
        Log::Clear();
        rester->networkReachable = [&c] { return c.reachable; };
        std::optional<std::pair<std::string, bool>> answer;
        rester->GetJSON(c.url, [&](const std::string& error, const std::optional<nlohmann::json>& json) {
            answer.emplace(error, json.has_value());
        });
        ASSERT_TRUE(FramesUntil(*engine, [&] { return answer.has_value(); }));
        EXPECT_EQ(answer->first, c.error);
        EXPECT_EQ(answer->second, c.object);
        if (!c.error.empty()) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, "Error: " + c.error));
        }
    }
    // A 304 counts as success.
    EXPECT_EQ(Rester::ErrorText({true, 304, "", ""}), "");
    // When the first value is false, the text is "Can not connect", even though the result carries
    // no message of its own.
    EXPECT_EQ(Rester::ErrorText({false, 0, "", ""}), "Can not connect");
}

TEST_F(GhostToolsTest, FormsBecomeBodiesWithTheirHeaders) {
    WebForm form;
    form.AddField("email", "a b@example.org");
    // The ampersand has to become %26; left as it is, "1&2" would end the field after 1 and begin
    // another.
    form.AddField("n", "1&2");
    const WWWFactory posted = WWWFactory::FromForm("https://x/register", form);
    EXPECT_EQ(posted.Data, "email=a+b%40example.org&n=1%262");
    EXPECT_EQ(posted.Headers.at("Content-Type"), "application/x-www-form-urlencoded");
    // A form without fields gives no body at all, rather than an empty one, and so no content type
    // either.
    const WWWFactory empty = WWWFactory::FromForm("https://x/", WebForm{});
    EXPECT_FALSE(empty.Data);
    EXPECT_TRUE(empty.Headers.empty());
    const WWWFactory local{"file:///tmp/a", std::nullopt, {}};
    const WWWFactory missing{"", std::nullopt, {}};
    EXPECT_TRUE(local.IsLocal());
    EXPECT_FALSE(missing.IsLocal());
}

class RecorderTest : public GhostToolsTest {
protected:
    RecorderTest() {
        auto& boat = engine::GameObject::Create("Boat");
        recorder = &boat.AddComponent<GhostPathRecorder>();
        Frame();
    }
    GhostPathRecorder* recorder = nullptr;
};

TEST_F(RecorderTest, SamplesAboutEveryQuarterSecondAfterTheFirst) {
    recorder->StartRecording();
    EXPECT_EQ(recorder->recordedPositions.size(), 1u) << "one sample at once";
    for (int i = 0; i < 120; ++i) {
        // z grows by one each frame, so samples taken at different frames can be told apart and
        // their order checked below.
        recorder->transform().SetPosition({0, 0, static_cast<float>(i)});
        Frame();
    }
    // Two seconds at 60 frames a second: about eight more samples (the timer passes 0.25 s every 15 or 16
    // frames, as the frame times add up).
    const auto samples = static_cast<int>(recorder->recordedPositions.size());
    EXPECT_NEAR(samples - 1, 8, 1);
    EXPECT_EQ(recorder->recordedYRotations.size(), recorder->recordedPositions.size());
    EXPECT_LT(recorder->recordedPositions[1].z, recorder->recordedPositions[2].z);
    recorder->StopRecording();
    // Half a second, long enough for about two further samples if the recorder were still running.
    Frames(30);
    EXPECT_EQ(static_cast<int>(recorder->recordedPositions.size()), samples);
}

TEST_F(RecorderTest, OneSampleExportsNothing) {
    recorder->StartRecording();
    recorder->StopRecording();
    // The flag works as a trigger: the recorder acts on it in the next frame and clears it, even
    // when it refuses to export.
    recorder->exportJSON = true;
    Frame();
    EXPECT_FALSE(recorder->exportJSON);
    EXPECT_TRUE(Log::Contains(
        LogLevel::Error, "GhostPathRecorder hasn't recorded anything yet so there is nothing to export."));
    // Gives a request that should not exist a few frames to show up in the counter.
    Frames(10);
    EXPECT_EQ(rester->requestsStarted, 0);
}

TEST_F(RecorderTest, ExportedPathIsStoredOnTheServerAndFetchedBack) {
    // The pose is set before recording starts because the first sample is taken at once.
    recorder->transform().SetPositionAndRotation({1, 0, 2}, engine::Quat::Euler(0, 90, 0));
    recorder->StartRecording();
    recorder->transform().SetPositionAndRotation({3, 0, 4}, engine::Quat::Euler(0, 180, 0));
    // Sixteen frames at 60 a second are about 0.267 s, just past the 0.25 s interval, so exactly
    // one more sample is taken.
    Frames(16);
    recorder->StopRecording();
    ASSERT_EQ(recorder->recordedPositions.size(), 2u);
    const std::string text = recorder->RecordedDocument().dump();
    EXPECT_LT(text.find("\"posV\""), text.find("\"yRot\""));
    recorder->exportJSON = true;
    Frame();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Exporting complete."));
    // The message above is logged in the frame of the export; only this counter tells that the
    // server has answered and storage can be read.
    ASSERT_TRUE(FramesUntil(*engine, [&] { return rester->requestsFinished == 1; }));
    const std::optional<std::string> stored = server.storage().PathDocument(1);
    ASSERT_TRUE(stored);
    const nlohmann::json document = nlohmann::json::parse(*stored);
    ASSERT_EQ(document["frames"].size(), 2u);
    EXPECT_FLOAT_EQ(document["frames"][1]["posV"]["z"].get<float>(), 4);
    // The first frame holds the first pose, the second frame the other. The angle has been through
    // a quaternion, hence the tolerance.
    EXPECT_NEAR(document["frames"][0]["yRot"].get<float>(), 90, 1e-3);

    recorder->fetch = true;
    Frame();
    ASSERT_TRUE(FramesUntil(*engine, [&] { return rester->requestsFinished == 2; }));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Request: " + server.url() + "/data/1"));
    EXPECT_EQ(rester->lastError, "");
}

TEST_F(RecorderTest, PlaybackOfThreeSamplesRunsTwoSegmentsAndStopsOnTheLast) {
    auto& ghost = engine::GameObject::Create("Ghost");
    auto& lerp = ghost.AddComponent<TestLerp>();
    recorder->recordedPositions = {{0, 0, 0}, {0, 0, 1}, {2, 0, 1}};
    recorder->recordedYRotations = {0, 90, 180};
    // Another one-frame trigger. The playback is given no pointer and looks for the recorder in
    // the scene, so the samples must be in place first.
    lerp.getRecordedData = true;
    Frame();
    EXPECT_TRUE(lerp.isMoving);
    Frames(60);
    EXPECT_FALSE(lerp.isMoving);
    EXPECT_EQ(lerp.segmentsPlayed, 2);
    // Three samples make segments 0 and 1, so the index rests on the last segment, not on the last
    // sample.
    EXPECT_EQ(lerp.currentIndex, 1);
    const engine::Vector3 at = ghost.transform().position();
    EXPECT_NEAR(at.x, 2, 1e-4);
    EXPECT_NEAR(at.z, 1, 1e-4);
    EXPECT_NEAR(ghost.transform().eulerAngles().y, 180, 1e-2);
}

TEST_F(RecorderTest, PlaybackWithoutEnoughSamplesSaysSo) {
    auto& ghost = engine::GameObject::Create("Ghost");
    auto& lerp = ghost.AddComponent<TestLerp>();
    recorder->recordedPositions = {{0, 0, 0}};
    recorder->recordedYRotations = {0};
    lerp.getRecordedData = true;
    Frame();
    EXPECT_FALSE(lerp.isMoving);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "The GhostPathRecorder that TestLerp found has too little sampled "
                              "positions/rotations to work."));
    // The frame after this completes the removal, so the second attempt finds no recorder. The
    // fixture's pointer must not be used from here on.
    engine::Destroy(recorder->gameObject());
    Frame();
    lerp.getRecordedData = true;
    Frame();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "TestLerp coulnd't find a GhostPathRecorder in he scene."));
}

TEST_F(GhostToolsTest, RegistrationPostsTheFormAndNeverLogsThePassword) {
    auto& formObject = engine::GameObject::Create("Login");
    auto& login = formObject.AddComponent<POSTTestLogin>();
    formObject.AddComponent<Rester>();
    login.emailInputField = &engine::GameObject::Create("Email").AddComponent<engine::InputField>();
    login.passwordInputField = &engine::GameObject::Create("Password").AddComponent<engine::InputField>();
    Frame();
    login.emailInputField->SetText("skipper@example.org");
    login.passwordInputField->SetText("sails-up-2024");
    login.POSTToDataBase();
    ASSERT_TRUE(FramesUntil(
        *engine, [] { return Log::Contains(LogLevel::Warning, "Result: {\"registered\":true}"); }));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Error: "));
    const auto hash = server.storage().PasswordHash("skipper@example.org");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u);
    // Looks through lines of every level. Form encoding leaves letters, digits and hyphens
    // unchanged, so a logged request body would be caught as well.
    for (const auto& line : Log::Lines())
        EXPECT_EQ(line.text.find("sails-up-2024"), std::string::npos) << line.text;
}

}  // namespace
