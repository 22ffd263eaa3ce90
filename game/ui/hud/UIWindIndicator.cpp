/*
 * Keeps the wind dial's icon and needle in step with the current boat. A spawn event and enabling
 * the component both go through HandleBoatSpawn, which gets the sprite from IconFor; LateUpdate
 * turns the needle from the boat's yaw. The spawn subscription lasts from Awake to OnDestroy, so
 * the icon also follows spawns while the component is disabled.
 */
#include "game/ui/hud/UIWindIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/sailing/NavBoatControl.h"

namespace Quat = engine::Quat;

void UIWindIndicator::Awake() {
    _spawnSubscription =
        NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) { HandleBoatSpawn(&boat); });
}

void UIWindIndicator::OnDestroy() {
    _spawnSubscription.Unsubscribe();
}

void UIWindIndicator::OnEnable() {
    // Picks up a boat that spawned before Awake subscribed, whose event never reached this dial.
    HandleBoatSpawn(NavBoatControl::instance());
}

engine::SpritePtr UIWindIndicator::IconFor(const std::string& boatName) const {
    engine::SpritePtr icon = defaultIcon;
    for (const BoatIconData& entry : boatIcons) {
        if (entry.boatTemplate == boatName) icon = entry.sprite;
    }
    return icon;
}

void UIWindIndicator::HandleBoatSpawn(NavBoatControl* boat) {
    engine::Image* image = iconImage.get();
    if (!image) return;
    // The whole object name is compared, case included, so a boat whose name differs at all from
    // its entry gets the default icon.
    image->sprite = boat ? IconFor(boat->gameObject().name) : defaultIcon;
}

void UIWindIndicator::LateUpdate() {
    const NavBoatControl* boat = NavBoatControl::instance();
    engine::Transform* dial = needle.get();
    if (!boat || !dial) return;
    // Screen rotation is counter-clockwise for positive angles: the needle turns as the boat turns, so it
    // keeps pointing where the wind comes from relative to the bow.
    dial->SetLocalRotation(Quat::Euler(0, 0, boat->transform().eulerAngles().y));
}

void UIWindIndicator::Inspect(engine::Inspector& out) const {
    if (const engine::Transform* dial = needle.get()) out.Field("needleAngle", dial->localEulerAngles().z);
    const engine::Image* image = iconImage.get();
    out.Field("icon", image && image->sprite ? image->sprite->name : std::string());
}
