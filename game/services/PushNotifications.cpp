/*
 * Keeps one registration record in the running engine and tells the server about it through
 * OnlineServices. Initialize restores the last confirmed state from the preferences, then queues a
 * subscription whose answer sets the state again; tag changes are queued to the same path. Changes
 * of state pass through SetPushSubscribed, which keeps the record, the stored key and the
 * listeners in step. Without an engine the setters do nothing and the getters return empty values.
 */
#include "game/services/PushNotifications.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"
#include "game/services/OnlineServices.h"

namespace {

// Kept with the running engine, so every run registers afresh.
struct PushRegistration : engine::EngineModule {
    PushNotifications::Registration registration;
};

PushNotifications::Registration* Current() {
    if (!engine::Engine::Exists()) return nullptr;
    return &engine::Engine::Get().Module<PushRegistration>().registration;
}

// Both flags are sent as true whatever r.subscribed holds: Initialize queues this body before the
// server has confirmed anything in a first run.
nlohmann::json PushSubscriptionBody(const PushNotifications::Registration& r) {
    return {{"installId", OnlineServices::Get().installId()},
            {"permission", true},
            {"subscribed", true},
            {"tags", r.tags}};
}

// The stored key counts by its presence, so unsubscribing deletes it. Record and key change before
// the listeners run, so one that asks subscribed() sees the new state; an unchanged state returns
// early and raises nothing.
void SetPushSubscribed(PushNotifications::Registration& r, bool subscribed) {
    if (r.subscribed == subscribed) return;
    r.subscribed = subscribed;
    if (subscribed)
        engine::Preferences::SetString(PrefKeys::pushSubscribed, PrefKeys::trueText);
    else
        engine::Preferences::DeleteKey(PrefKeys::pushSubscribed);
    r.subscriptionChanged.Invoke(subscribed);
    if (r.onPermissionChanged) r.onPermissionChanged();
}

}  // namespace

void PushNotifications::Initialize(std::string_view appId) {
    auto* r = Current();
    if (!r) return;
    r->appId = std::string(appId);
    r->initialized = true;
    OnlineServices& online = OnlineServices::Get();
    // Returning before the stored key is read keeps the game unsubscribed with no server, even if
    // an earlier run left the key.
    if (!online.enabled()) return;
    // Confirmed by the server in an earlier run: subscribed from the start, even while offline. Whatever
    // asked before this (the newsletter's schedule in the first scene) hears of it now.
    SetPushSubscribed(*r, engine::Preferences::HasKey(PrefKeys::pushSubscribed));
    online.Queue("/push/subscriptions", PushSubscriptionBody(*r), [](bool accepted) {
        // The record is looked up again because the answer can come later, when the engine may be
        // gone. A refusal unsubscribes and deletes the stored key.
        if (auto* now = Current()) SetPushSubscribed(*now, accepted);
    });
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

bool PushNotifications::subscribed() {
    auto* r = Current();
    return r && r->subscribed;
}

std::string PushNotifications::userId() {
    return subscribed() ? OnlineServices::Get().installId() : std::string();
}

engine::Event<bool>& PushNotifications::subscriptionChanged() {
    static engine::Event<bool> none;
    auto* r = Current();
    return r ? r->subscriptionChanged : none;
}

void PushNotifications::SendTag(const std::string& name, const std::string& value) {
    SendTags({{name, value}});
}

// New values are merged over the earlier ones and the whole map is sent: after a=1, sending b=2
// posts both. While unsubscribed the tags are only held.
void PushNotifications::SendTags(const std::map<std::string, std::string>& tags) {
    auto* r = Current();
    if (!r) return;
    for (const auto& [name, value] : tags) r->tags[name] = value;
    if (r->subscribed) OnlineServices::Get().Queue("/push/subscriptions", PushSubscriptionBody(*r));
}

void PushNotifications::RegisterEmail(const std::string& email, std::function<void()> onSuccess,
                                      std::function<void(const std::string& error)> onFailure) {
    OnlineServices& online = OnlineServices::Get();
    const nlohmann::json body = {{"installId", online.installId()}, {"email", email}};
    online.Request("/push/email", body,
                   [onSuccess, onFailure](const std::string& error, long, const nlohmann::json& answer) {
                       // is_object is tested first because value() throws on any other JSON type.
                       const bool accepted =
                           error.empty() && answer.is_object() && answer.value("accepted", false) == true;
                       if (accepted) {
                           if (onSuccess) onSuccess();
                       } else if (onFailure) {
                           onFailure(error.empty() ? "the server did not take the address" : error);
                       }
                   });
}

const PushNotifications::Registration& PushNotifications::registration() {
    static const Registration none;
    auto* r = Current();
    return r ? *r : none;
}
