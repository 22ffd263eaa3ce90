#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/SyncList.h"
#include "engine/net/Wire.h"

// One participant of the race as the ranking lists it; the networkID (the player object's identity) is the
// key. Wire form: playerName (string), rank (packed), networkID (packed), finishTime (float, finite, not
// negative).
struct PlayerRanking {
    std::string playerName;
    int rank = 0;  // 1 and up for finishers by finish time; 0 while still sailing
    std::uint32_t networkID = 0;
    float finishTime = 0;  // seconds from the race's start; 0 while not finished

    bool operator==(const PlayerRanking&) const = default;
};

// The longest finish time a ranking entry may carry: a day.
inline constexpr float kMaxFinishSeconds = 24 * 3600;

void WriteItem(engine::net::WireWriter& w, const PlayerRanking& ranking);
void ReadItem(engine::net::WireReader& r, PlayerRanking& ranking);

// The participants, kept by the server and mirrored to every client.
class SyncListPlayerRanking : public engine::net::SyncList<PlayerRanking> {};

// A race time as minutes and seconds, "mm:ss", from the whole seconds: 75.4 s is 01:15, 59.9 s is 00:59.
std::string FormatRaceTime(float seconds);
// "1 - Ann 01:15" for a finisher; a learner still sailing is listed by name alone, with no number.
std::string RankingLine(const PlayerRanking& ranking);
// Every entry in rank order, finishers first (rank 1, 2, ...) and those still sailing after them in the
// list's order; one line each, each ending in "\n".
std::string RankingText(const std::vector<PlayerRanking>& rankings);
// The list in finishing order: finishers by finish time (ties keep the list's order) numbered 1..n, then
// everyone still sailing with rank 0 in the order they stood (the order they joined).
std::vector<PlayerRanking> RankedByFinishTimes(std::vector<PlayerRanking> rankings);
