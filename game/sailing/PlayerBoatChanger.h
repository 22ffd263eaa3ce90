#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ProductSelector;
class NavBoatControl;

// Swaps the learner's sailboat for the one picked in the boat chooser, where the old one lies (after a
// sinking, at the respawn point), and remembers the choice.
class PlayerBoatChanger : public engine::Behaviour {
public:
    static constexpr std::string_view BoatIndexKey = "current_boat";

    bool changeOnStart = true;
    std::vector<std::string> playerBoatTemplates;
    std::vector<engine::Ref<ProductSelector>> playerBoatSelectors;
    engine::CoroutineHandle updateBoatSequence;

    static int currentBoatIndex() { return _currentBoatIndex; }

    void SetPlayerBoat(int index);

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine UpdateBoat(engine::Ref<NavBoatControl> boat);

    static inline int _currentBoatIndex = 0;
};
