#pragma once

#include "engine/net/Messages.h"

class Player;
class RaceNetwork;

// The lobby's hand-over to the race: when the race scene has loaded for a player, the server gives that
// player's race object the name and colour chosen in the lobby.
class PlayerLobbyHook {
public:
    virtual ~PlayerLobbyHook() = default;
    // `manager` is the race's network on the server; `lobbyPlayer` the player's lobby entry.
    virtual void OnLobbyServerSceneLoadedForPlayer(RaceNetwork& manager,
                                                   const engine::net::LobbyEntry& lobbyPlayer,
                                                   Player& gamePlayer);
};
