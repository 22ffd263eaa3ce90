#pragma once

// In the browser the data folder lives in the page's memory and is copied to IndexedDB (IDBFS) by a sync:
// every committed write (AtomicFile, after its rename) starts one. A sync copies the folder as it is at
// that moment in one IndexedDB transaction, so a page closed at any time keeps either the files of the last
// finished sync or those of the next one, never half a file. Syncs never overlap: a write during a sync
// starts another once it is done. On the desktop the files are on the disk already and this does nothing.

namespace engine {

void StartPersistentSync();

}  // namespace engine
