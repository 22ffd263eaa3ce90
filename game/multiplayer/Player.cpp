/*
 * Keeps a static list of players from Awake to OnDestroy and carries each one's colour and name
 * from server to clients. Start shows both values and announces the player. After that,
 * TakeChanges packs the dirty values and ReceiveState checks an update as a whole before applying
 * it.
 */
#include "game/multiplayer/Player.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/net/Messages.h"
#include "engine/net/Session.h"
#include "engine/net/Wire.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/sailing/NavBoatControl.h"

Player* Player::PlayerForNavBoatControl(const NavBoatControl* boat) {
    // Without this test a null boat would match the first player whose navBoatControl is empty.
    if (!boat) return nullptr;
    for (const auto& p : _players) {
        if (p && p->navBoatControl.get() == boat) return p.get();
    }
    return nullptr;
}

Player* Player::PlayerForNetId(std::uint32_t id) {
    for (const auto& p : _players) {
        if (p && p->netId == id) return p.get();
    }
    return nullptr;
}

void Player::Awake() {
    // References whose player is gone are swept out before this one is added. Joining the list in
    // Awake makes the player findable before its Start.
    std::erase_if(_players, [](const engine::Ref<Player>& p) { return !p; });
    _players.emplace_back(this);
    _navBoatController = GetComponent<NavBoatControl>();
}

void Player::Start() {
    if (isLocalPlayer) {
        SetEnabled(true);
        if (auto* boat = navBoatControl.get()) {
            boat->SetEnabled(true);
            boat->SetAsInstance();
        }
    }
    // A full state sets the values without running the handlers, so they are run here to show
    // them. They come before the connected event, so its subscribers find the name and colour
    // already applied.
    OnColorChanged(playerColor.value());
    OnPlayerNameChanged(playerName.value());
    OnPlayerConnected.Invoke(*this);
}

void Player::OnDestroy() {
    // The player leaves the list before the event goes out: subscribers get the object itself, but
    // lookups by boat or netId no longer find it.
    std::erase_if(_players, [this](const engine::Ref<Player>& p) { return !p || p.get() == this; });
    OnPlayerDisconnected.Invoke(*this);
}

void Player::OnColorChanged(engine::Vector4 newColor) {
    for (auto& renderer : setPlayerColor) {
        if (renderer) renderer->material().color = newColor;
    }
    playerColor.Set(newColor);
    engine::Log::Info("OnColorChange " + playerName.value());
}

void Player::OnPlayerNameChanged(const std::string& newName) {
    gameObject().name = "Player: " + newName;
    playerName.Set(newName);
    if (auto* tag = nameTag.get()) tag->text = newName;
    engine::Log::Info("OnPlayerNameChanged " + newName);
    OnSailingPlayerNameChanged.Invoke(*this);
}

std::vector<std::uint8_t> Player::FullState() const {
    engine::net::WireWriter w;
    w.Color(playerColor.value());
    w.String(playerName.value());
    return w.Take();
}

// The mask tells the reader which values follow, and the order must match ReceiveState. If only
// the name changed, the bytes are mask 2 and then the string, with no colour.
std::vector<std::uint8_t> Player::TakeChanges() {
    const std::uint32_t mask = playerColor.dirtyBit() | playerName.dirtyBit();
    if (mask == 0) return {};
    engine::net::WireWriter w;
    w.VarUInt32(mask);
    if (mask & kColorBit) w.Color(playerColor.value());
    if (mask & kNameBit) w.String(playerName.value());
    playerColor.ClearDirty();
    playerName.ClearDirty();
    return w.Take();
}

bool Player::ReceiveState(bool full, std::span<const std::uint8_t> state) {
    engine::net::WireReader r(state);
    const std::uint32_t mask = full ? (kColorBit | kNameBit) : r.VarUInt32();
    if (mask & ~(kColorBit | kNameBit)) r.Fail("unknown dirty bits");
    // Values are read into locals and checked before anything is applied, so a bad update changes
    // neither. A value missing from the mask keeps its current content.
    const engine::Vector4 color = (mask & kColorBit) ? r.Color() : playerColor.value();
    const std::string name = (mask & kNameBit) ? r.String(engine::net::kMaxNameBytes) : playerName.value();
    if (r.ok() && !r.atEnd()) r.Fail("bytes left over");
    if (r.ok() && !engine::net::IsValidColor(color)) r.Fail("a colour outside 0..1");
    if (!r.ok()) {
        engine::Log::Warning("Dropped a bad state for " + gameObject().name + ": " + r.error());
        return false;
    }
    if (full) {
        playerColor.Receive(color);
        playerName.Receive(name);
        return true;
    }
    if (mask & kColorBit) OnColorChanged(color);
    if (mask & kNameBit) OnPlayerNameChanged(name);
    // The handlers call Set, which can mark the values dirty; clearing them keeps a received
    // update from being packed again by TakeChanges.
    playerColor.ClearDirty();
    playerName.ClearDirty();
    return true;
}

void Player::Inspect(engine::Inspector& inspector) const {
    inspector.Field("playerName", playerName.value());
    inspector.Field("playerColor", playerColor.value());
    inspector.Field("netId", static_cast<int>(netId));
    inspector.Field("isServer", isServer);
    inspector.Field("isLocalPlayer", isLocalPlayer);
}
