// Feeds arbitrary bytes to the race's packet decoder and, for what decodes, to the readers of the objects'
// states (a player's colour and name, the ranking list) as a client would meet them. Nothing may read past
// the packet or abort; whatever decodes must encode back to the very same bytes (one form per message); a
// ranking mirror stays within its cap and holds only finite, non-negative times.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/net/Messages.h"
#include "engine/net/Wire.h"
#include "game/multiplayer/PlayerRanking.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    const engine::net::DecodeResult decoded = engine::net::DecodeMessage(packet);
    if (decoded.message) {
        if (!decoded.error.empty()) std::abort();
        if (engine::net::EncodeMessage(*decoded.message) != std::vector<std::uint8_t>(data, data + size))
            std::abort();
    } else if (decoded.error.empty() || decoded.error.size() > 200) {
        std::abort();
    }

    // The same bytes as a ranking list's full state and as its changes.
    SyncListPlayerRanking full;
    engine::net::WireReader fr(packet);
    full.ReadFull(fr);
    SyncListPlayerRanking changes;
    engine::net::WireReader cr(packet);
    changes.ReadChanges(cr);
    for (const SyncListPlayerRanking* list : {&full, &changes}) {
        if (list->size() > engine::net::kMaxSyncListItems) std::abort();
        for (const PlayerRanking& r : list->items()) {
            if (!std::isfinite(r.finishTime) || r.finishTime < 0 || r.rank < 0) std::abort();
            if (!engine::net::IsValidUtf8(r.playerName)) std::abort();
        }
        (void)RankingText(RankedByFinishTimes(list->items()));
    }
    return 0;
}
