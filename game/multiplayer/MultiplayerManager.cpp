/*
 * Keeps the ranking list and turns it into the text on screen. On the server, join and leave
 * events and finish reports change entries found by networkID, and RankByFinishTimes then
 * renumbers and reorders the list. TakeChanges packs what changed since the last call, and
 * ReceiveState reads such bytes on a client. List changes reach the text through the callback that
 * Awake installs.
 */
#include "game/multiplayer/MultiplayerManager.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/multiplayer/Player.h"

void MultiplayerManager::Awake() {
    playerRankings.callback = [this](SyncListPlayerRanking::Operation op, int index) {
        OnPlayerRankingsChanged(op, index);
    };
    // Builds the text for the list as it stands now, since the callback reports later changes
    // alone.
    UpdatePlayerRankingsText();
}

// The handlers capture `this`, so the subscriptions are kept as members and replaced by empty ones
// when the role is given up. Nothing here goes through players already present: an entry is made
// when a player's connected event arrives.
void MultiplayerManager::SetServer(bool server) {
    _isServer = server;
    if (server) {
        _connected = Player::OnPlayerConnected.Subscribe([this](Player& p) { HandlePlayerConnnected(p); });
        _disconnected =
            Player::OnPlayerDisconnected.Subscribe([this](Player& p) { HandlePlayerDisconnnected(p); });
    } else {
        _connected = {};
        _disconnected = {};
    }
}

// The two event handlers and the list callback all hold `this`, so they are let go before the
// object is gone.
void MultiplayerManager::OnDestroy() {
    _connected = {};
    _disconnected = {};
    playerRankings.callback = nullptr;
}

// The entry starts with rank 0 and finish time 0, which reads as still sailing. If the netId is
// already listed, its entry is overwritten and so starts afresh.
void MultiplayerManager::HandlePlayerConnnected(Player& player) {
    SetPlayerRanking(player, PlayerRanking{player.playerName.value(), 0, player.netId, 0});
}

void MultiplayerManager::HandlePlayerDisconnnected(Player& player) {
    const auto& items = playerRankings.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].networkID == player.netId) {
            playerRankings.RemoveAt(static_cast<int>(i));
            // The finishers behind a leaver move up: the numbers stay 1, 2, 3 without a gap.
            RankByFinishTimes();
            // `items` refers to the list that was just changed, so the loop must end here and not
            // go on with the old index.
            return;
        }
    }
}

// Replaces the player's entry in place, or appends one if there is none. The entry's own networkID
// is not compared with the player's, so callers must pass matching ones or later lookups will miss
// it.
void MultiplayerManager::SetPlayerRanking(const Player& player, const PlayerRanking& playerRanking) {
    const auto& items = playerRankings.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].networkID == player.netId) {
            playerRankings.Set(static_cast<int>(i), playerRanking);
            return;
        }
    }
    playerRankings.Add(playerRanking);
}

// On a miss the output is reset to a default entry with networkID 0, so callers must test the
// result before they write the entry back.
bool MultiplayerManager::GetPlayerRanking(const Player& player, PlayerRanking& playerRanking) const {
    for (const PlayerRanking& r : playerRankings.items()) {
        if (r.networkID == player.netId) {
            playerRanking = r;
            return true;
        }
    }
    engine::Log::Error("PlayerRanking for player " + player.playerName.value() + " not found");
    playerRanking = PlayerRanking{};
    return false;
}

// With raceStartTime 30 and a clock of 105.4 the entry gets 75.4 seconds, logged as 01:15. It is
// stored with its old rank first; RankByFinishTimes then assigns the new one.
void MultiplayerManager::BoatFinishedRace(NavBoatControl& navBoatControl) {
    if (!_isServer) return;
    Player* player = Player::PlayerForNavBoatControl(&navBoatControl);
    if (!player) return;
    PlayerRanking entry;
    if (!GetPlayerRanking(*player, entry)) return;
    // A boat finishes once: a second pass of the line must not overwrite the time.
    if (entry.finishTime > 0) return;
    // A finish the same instant as the start would read as "not finished"; it takes at least a moment.
    entry.finishTime = std::max(engine::Time::time() - raceStartTime, 0.001f);
    engine::Log::Info("Player " + entry.playerName + " finished in " + FormatRaceTime(entry.finishTime));
    SetPlayerRanking(*player, entry);
    RankByFinishTimes();
}

// Changes the number but not the entry's place in the list. The rank lasts until the next
// RankByFinishTimes, which derives every rank from the finish times again.
void MultiplayerManager::SetBoatRanking(NavBoatControl& navBoatControl, int ranking) {
    Player* player = Player::PlayerForNavBoatControl(&navBoatControl);
    if (!player) return;
    PlayerRanking entry;
    if (!GetPlayerRanking(*player, entry)) return;
    entry.rank = ranking;
    SetPlayerRanking(*player, entry);
}

void MultiplayerManager::RankByFinishTimes() {
    const std::vector<PlayerRanking> ranked = RankedByFinishTimes(playerRankings.items());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // `ranked` is a separate copy, so writing to the list does not disturb the comparison.
        // Slots that already match are skipped and cause no change to send.
        if (!(playerRankings[i] == ranked[i])) playerRankings.Set(static_cast<int>(i), ranked[i]);
    }
}

void MultiplayerManager::OnPlayerRankingsChanged(SyncListPlayerRanking::Operation, int) {
    UpdatePlayerRankingsText();
}

void MultiplayerManager::UpdatePlayerRankingsText() {
    _text = RankingText(playerRankings.items());
    if (auto* text = rankingText.get()) text->text = _text;
}

std::vector<std::uint8_t> MultiplayerManager::FullState() const {
    engine::net::WireWriter w;
    playerRankings.WriteFull(w);
    return w.Take();
}

std::vector<std::uint8_t> MultiplayerManager::TakeChanges() {
    if (!playerRankings.dirty()) return {};
    engine::net::WireWriter w;
    w.VarUInt32(kListBit);
    playerRankings.WriteChanges(w);
    // Cleared once written, so the next call packs later changes alone. The caller has to deliver
    // these bytes, as they are not kept here.
    playerRankings.ClearChanges();
    return w.Take();
}

bool MultiplayerManager::ReceiveState(bool full, std::span<const std::uint8_t> state, bool clientRunning) {
    if (!clientRunning) {
        engine::Log::Error("SyncList playerRankings called on server.");
        return false;
    }
    engine::net::WireReader r(state);
    bool ok = true;
    if (full) {
        ok = playerRankings.ReadFull(r);
        if (ok) UpdatePlayerRankingsText();
    } else {
        const std::uint32_t mask = r.VarUInt32();
        // Mask 1 passes, while mask 3 leaves bit 2 after the test and is refused: the layout of an
        // unknown part cannot be known, so the rest could not be read.
        if (mask & ~kListBit) r.Fail("unknown dirty bits");
        if ((mask & kListBit) && r.ok()) ok = playerRankings.ReadChanges(r);
    }
    if (ok && r.ok() && !r.atEnd()) r.Fail("bytes left over");
    if (!ok || !r.ok()) {
        engine::Log::Warning("Dropped a bad ranking update: " + r.error());
        return false;
    }
    return true;
}

void MultiplayerManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("rankingText", _text);
    inspector.Field("raceStartTime", raceStartTime);
    inspector.Field("isServer", _isServer);
    inspector.Field("playerRankings", static_cast<int>(playerRankings.size()));
}
