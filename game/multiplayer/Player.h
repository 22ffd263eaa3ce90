#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/net/SyncVar.h"

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine
class NavBoatControl;

// A racer's networked object, beside its sailboat: the colour and name chosen in the lobby, mirrored from
// the server, and the boat only its owner steers.
//
// Wire form of its state. Full: the colour (four floats r, g, b, a), then the name. Partial: the packed dirty
// mask (1 the colour, 2 the name), then the colour when bit 1 is set and the name when bit 2 is set.
class Player : public engine::Behaviour {
public:
    static constexpr std::uint32_t kColorBit = 1;
    static constexpr std::uint32_t kNameBit = 2;
    using PlayerEvent = engine::Event<Player&>;
    static inline PlayerEvent OnPlayerConnected;
    static inline PlayerEvent OnPlayerDisconnected;
    static inline PlayerEvent OnSailingPlayerNameChanged;

    engine::Ref<NavBoatControl> navBoatControl;
    std::vector<engine::Ref<engine::MeshRenderer>> setPlayerColor;
    // The name shown above the boat (optional).
    engine::Ref<engine::Text> nameTag;
    engine::net::SyncVar<engine::Vector4> playerColor{kColorBit, engine::Vector4(1, 1, 1, 1)};
    engine::net::SyncVar<std::string> playerName{kNameBit};

    // ---- network identity, set by the race's network before the object first runs ----
    std::uint32_t netId = 0;
    std::uint32_t ownerClientId = 0;
    bool isServer = false;
    bool isLocalPlayer = false;

    static const std::vector<engine::Ref<Player>>& players() { return _players; }
    // The first player whose steered boat is `boat`, or none.
    static Player* PlayerForNavBoatControl(const NavBoatControl* boat);
    static Player* PlayerForNetId(std::uint32_t netId);
    NavBoatControl* navBoatController() const { return _navBoatController.get(); }

    void OnColorChanged(engine::Vector4 newColor);
    void OnPlayerNameChanged(const std::string& newName);

    std::vector<std::uint8_t> FullState() const;
    // The partial update for what changed since the last one; empty when nothing did.
    std::vector<std::uint8_t> TakeChanges();
    // Applies an update from the server: a full one sets the values quietly, a partial one runs the change
    // handlers (colour first, then name). False, and nothing changed, when the bytes do not read.
    bool ReceiveState(bool full, std::span<const std::uint8_t> state);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static inline std::vector<engine::Ref<Player>> _players;
    engine::Ref<NavBoatControl> _navBoatController;
};
