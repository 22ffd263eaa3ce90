#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class NavBoatControl;

// Which icon stands for a boat type: the stored template whose name the boat object carries.
struct BoatIconData {
    std::string boatTemplate;
    engine::SpritePtr sprite;
};

// The wind dial: a needle turned by the boat's heading (the wind always comes from the top of the dial when
// the boat points up) and an icon of the boat type being sailed.
class UIWindIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> needle;
    engine::Ref<engine::Image> iconImage;
    engine::SpritePtr defaultIcon;
    std::vector<BoatIconData> boatIcons;

    // Shows the icon of the boat that spawned (the default icon for none or an unknown type).
    void HandleBoatSpawn(NavBoatControl* boat);
    // The icon for a boat object of that name: the last matching entry, else the default.
    engine::SpritePtr IconFor(const std::string& boatName) const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Subscription _spawnSubscription;
};
