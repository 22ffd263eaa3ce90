#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/LanDiscovery.h"
#include "game/multiplayer/RaceSetup.h"

namespace engine {
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine

// The main menu's race card: the learner's name and boat colour, hosting a race, or joining one by its
// address or from the races found nearby. Name, colour and the last address are remembered.
class RaceCard : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::InputField> addressField;
    std::vector<engine::Ref<engine::Image>> swatches;  // one per colour of kRaceColors
    engine::Ref<engine::Text> foundText;
    std::uint16_t discoveryPort = engine::net::kDiscoveryPort;

    int colorIndex() const { return _colorIndex; }
    void PickColor(int index);
    void Host();
    void Join();
    // Asks the local network for races; the first to answer fills the address.
    void Search();
    // What Host or Join leave for the race scene.
    RaceSetup SetupFor(RaceSetup::Role role) const;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Remember() const;
    void Launch(RaceSetup::Role role);

    int _colorIndex = 0;
    std::unique_ptr<engine::net::LanFinder> _finder;
    float _searchLeft = 0;
};

// Builds the card's widgets onto `card` (the menu's card panel, 680 x 340) and wires them.
RaceCard& BuildRaceCard(engine::Transform& card);
