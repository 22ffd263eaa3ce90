/*
 * Copies the name and colour of a lobby entry into the synced variables of the player's race
 * object.
 */
#include "game/multiplayer/PlayerLobbyHook.h"

#include "game/multiplayer/Player.h"

void PlayerLobbyHook::OnLobbyServerSceneLoadedForPlayer(RaceNetwork& /*manager*/,
                                                        const engine::net::LobbyEntry& lobbyPlayer,
                                                        Player& gamePlayer) {
    gamePlayer.playerName.Set(lobbyPlayer.name);
    gamePlayer.playerColor.Set(lobbyPlayer.color);
}
