/*
 * Reads and writes single ranking entries, orders a list by finish time and renders it as text.
 * WriteItem and ReadItem must keep the same field order. The ranks that RankedByFinishTimes
 * assigns are what RankingText sorts by.
 */
#include "game/multiplayer/PlayerRanking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/net/Messages.h"

void WriteItem(engine::net::WireWriter& w, const PlayerRanking& ranking) {
    w.String(ranking.playerName);
    // The packed form is unsigned, so a negative rank is sent as 0.
    w.VarUInt32(static_cast<std::uint32_t>(std::max(ranking.rank, 0)));
    w.VarUInt32(ranking.networkID);
    w.Float(ranking.finishTime);
}

void ReadItem(engine::net::WireReader& r, PlayerRanking& ranking) {
    ranking.playerName = r.String(engine::net::kMaxNameBytes + 8);
    const std::uint32_t rank = r.VarUInt32();
    // A failure does not stop the reading: the fields are filled all the same, so the caller must
    // check the reader before using the entry.
    if (rank > engine::net::kMaxSyncListItems) r.Fail("rank beyond the number of players");
    ranking.rank = static_cast<int>(rank);
    ranking.networkID = r.VarUInt32();
    ranking.finishTime = r.FiniteFloat();
    if (ranking.finishTime < 0 || ranking.finishTime > kMaxFinishSeconds)
        r.Fail("a finish time out of range");
}

std::string FormatRaceTime(float seconds) {
    // Beyond 99:59 the clock stops: a race that long (or a number from a broken packet) still shows two
    // digits.
    const long whole = static_cast<long>(std::floor(std::clamp(seconds, 0.0f, 5999.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string RankingLine(const PlayerRanking& ranking) {
    // A rank alone is not enough: an entry numbered by SetBoatRanking but without a time is still
    // listed by name only.
    if (ranking.rank <= 0 || ranking.finishTime == 0) return ranking.playerName;
    return std::to_string(ranking.rank) + " - " + ranking.playerName + " " +
           FormatRaceTime(ranking.finishTime);
}

std::string RankingText(const std::vector<PlayerRanking>& rankings) {
    std::vector<const PlayerRanking*> ordered;
    for (const PlayerRanking& r : rankings) ordered.push_back(&r);
    // Rank 0 means "still sailing": after every numbered rank, not before it.
    std::stable_sort(ordered.begin(), ordered.end(), [](const PlayerRanking* a, const PlayerRanking* b) {
        const bool aRanked = a->rank > 0, bRanked = b->rank > 0;
        if (aRanked != bRanked) return aRanked;
        // Two entries without a rank compare as equal, so the stable sort keeps their order. Ranks
        // 0, 2, 1 come out as 1, 2, 0.
        return aRanked && a->rank < b->rank;
    });
    std::string text;
    for (const PlayerRanking* r : ordered) text += RankingLine(*r) + "\n";
    return text;
}

std::vector<PlayerRanking> RankedByFinishTimes(std::vector<PlayerRanking> rankings) {
    // `sailing` marks the first unfinished entry, and only the part before it is sorted. Times 0,
    // 90, 75 become 90, 75, 0, then 75, 90, 0, with ranks 1, 2, 0.
    auto sailing = std::stable_partition(rankings.begin(), rankings.end(),
                                         [](const PlayerRanking& r) { return r.finishTime > 0; });
    std::stable_sort(rankings.begin(), sailing, [](const PlayerRanking& a, const PlayerRanking& b) {
        return a.finishTime < b.finishTime;
    });
    int rank = 1;
    for (auto it = rankings.begin(); it != rankings.end(); ++it) it->rank = it < sailing ? rank++ : 0;
    return rankings;
}
