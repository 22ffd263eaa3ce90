#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/PlayerRanking.h"

namespace engine {
class Text;
}
class NavBoatControl;
class Player;

// The race's ranking: the server keeps every participant with their finish time, the network mirrors the
// list to every client, and each screen rebuilds its ranking text at every change.
//
// Its state on the wire. Full: the whole list. Partial: the packed dirty mask, bit 1 for the list, then the
// list's changes when bit 1 is set.
class MultiplayerManager : public engine::Behaviour {
public:
    using PlayerRanking = ::PlayerRanking;
    static constexpr std::uint32_t kListBit = 1;
    static constexpr const char* NetworkName = "MultiplayerManager";

    engine::Ref<engine::Text> rankingText;
    float raceStartTime = 0;
    SyncListPlayerRanking playerRankings;

    bool isServer() const { return _isServer; }
    // Takes the server's part: hears of players joining and leaving. Set before the race starts.
    void SetServer(bool server);
    // The ranking as the screen shows it, kept even where no text widget is wired.
    const std::string& rankingTextValue() const { return _text; }

    void BoatFinishedRace(NavBoatControl& navBoatControl);
    void SetBoatRanking(NavBoatControl& navBoatControl, int ranking);
    bool GetPlayerRanking(const Player& player, PlayerRanking& playerRanking) const;
    void SetPlayerRanking(const Player& player, const PlayerRanking& playerRanking);
    void UpdatePlayerRankingsText();
    void RankByFinishTimes();
    void HandlePlayerConnnected(Player& player);
    void HandlePlayerDisconnnected(Player& player);
    void OnPlayerRankingsChanged(SyncListPlayerRanking::Operation op, int index);

    std::vector<std::uint8_t> FullState() const;
    std::vector<std::uint8_t> TakeChanges();
    // A list update from the server. Where no client runs (on the server itself) it is refused with an error.
    bool ReceiveState(bool full, std::span<const std::uint8_t> state, bool clientRunning);

    void Awake() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool _isServer = false;
    std::string _text;
    engine::Subscription _connected;
    engine::Subscription _disconnected;
};
