// The outboards heard: each layer of the engine sound follows the engine's output through its volume curve.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/BoatEngineAudio.h"
#include "support/EngineTest.h"

namespace engine_sound_test {
namespace {

using namespace engine;

class EngineSound : public testing_support::EngineTest {};

TEST_F(EngineSound, EachLayerFadesWithTheEngineOutputEitherWay) {
    BoatEngine* e = nullptr;
    BoatEngineAudio* audio = nullptr;
    {
        // The curves are set inside the scope, and each layer's audio source is expected as soon
        // as it closes, before a frame has run.
        BuildScope scope;
        GameObject& object = GameObject::Create("Engine");
        e = &object.AddComponent<BoatEngine>();
        audio = &object.AddComponent<BoatEngineAudio>();
        audio->engine = e;
        BoatEngineAudio::EngineAudioData idle;
        idle.volumeForEngineValue = AnimationCurve::Linear(0, 0.4f, 1, 0);
        BoatEngineAudio::EngineAudioData run;
        run.volumeForEngineValue = AnimationCurve::Linear(0, 0, 1, 1);
        audio->engineAudioDataArray = {idle, run};
    }
    ASSERT_EQ(audio->engineAudioDataArray.size(), 2u);
    AudioSource* idle = audio->engineAudioDataArray[0].audioSource.get();
    AudioSource* run = audio->engineAudioDataArray[1].audioSource.get();
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(idle->loop());
    struct Case {
        float output, idle, run;
    };
    // The curves are read at the size of the output, whatever its sign. At -0.5 the idle layer
    // gives 0.4 × (1 - 0.5) = 0.2 and the running layer 0.5, just as at 0.5.
    for (const Case c : {Case{0, 0.4f, 0}, Case{0.5f, 0.2f, 0.5f}, Case{-0.5f, 0.2f, 0.5f}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.output);
        // Output moves towards the lever as time passes, so the lever is set to the same value.
        // Otherwise the frame below would shift the output off the case's number before the
        // volumes are read.
        e->SetThrottle(c.output);
        e->SetOutput(c.output);
        Frame();
        EXPECT_NEAR(idle->volume(), c.idle, 1e-4f);
        EXPECT_NEAR(run->volume(), c.run, 1e-4f);
    }
}

}  // namespace
}  // namespace engine_sound_test
