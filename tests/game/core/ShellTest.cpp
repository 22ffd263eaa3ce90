/*
 * Steps frames until the game manager is gone or no longer loading, and records a test failure
 * when maxFrames run out.
 */
#include "ShellTest.h"

#include "game/core/GameManager.h"

namespace shell_test {

void ShellTest::FinishLoading(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        GameManager* manager = GameManager::existingInstance();
        if (!manager || !manager->isLoading()) return;
        Frame();
    }
    ADD_FAILURE() << "the scene load did not finish within " << maxFrames << " frames";
}

}  // namespace shell_test
