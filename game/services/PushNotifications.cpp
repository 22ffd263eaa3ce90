#include "game/services/PushNotifications.h"

#include "engine/core/Engine.h"

namespace {

// Kept with the running engine, so every run registers afresh.
struct PushRegistration : engine::EngineModule {
    PushNotifications::Registration registration;
};

PushNotifications::Registration* Current() {
    if (!engine::Engine::Exists()) return nullptr;
    return &engine::Engine::Get().Module<PushRegistration>().registration;
}

}  // namespace

void PushNotifications::Initialize(std::string_view appId) {
    if (auto* r = Current()) {
        r->appId = std::string(appId);
        r->initialized = true;
    }
}

void PushNotifications::SetPermissionObserver(std::function<void()> onPermissionChanged) {
    if (auto* r = Current()) r->onPermissionChanged = std::move(onPermissionChanged);
}

void PushNotifications::SetNotificationOpenedHandler(std::function<void()> onNotificationOpened) {
    if (auto* r = Current()) r->onNotificationOpened = std::move(onNotificationOpened);
}

void PushNotifications::SetInFocusDisplaying(InFocusDisplay display) {
    if (auto* r = Current()) r->inFocusDisplaying = display;
}

const PushNotifications::Registration& PushNotifications::registration() {
    static const Registration none;
    auto* r = Current();
    return r ? *r : none;
}
