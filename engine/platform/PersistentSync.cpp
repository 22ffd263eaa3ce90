#include "engine/platform/PersistentSync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page (web/index.html) mounts IDBFS over the data folder and fills it before the game starts; this
// only ever copies the page's memory out to IndexedDB. Module.bowlineSyncs counts finished syncs, for the
// page's tests.
EM_JS(void, BowlineStartPersistentSync, (), {
    var state = Module.bowlineSync || (Module.bowlineSync = {running : false, again : false});
    Module.bowlineSyncs = Module.bowlineSyncs || 0;
    function run() {
        state.running = true;
        state.again = false;
        FS.syncfs(
            false, function(error) {
                if (error)
                    console.error("bowline: saving to the browser's storage failed: " + error);
                else
                    Module.bowlineSyncs++;
                state.running = false;
                if (state.again) run();
            });
    }
    if (state.running)
        state.again = true;
    else
        run();
});
#endif

namespace engine {

void StartPersistentSync() {
#if defined(__EMSCRIPTEN__)
    BowlineStartPersistentSync();
#endif
}

}  // namespace engine
