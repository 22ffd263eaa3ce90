#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The push-notification service, on the school's bowline-server: the game registers this installation's
// subscription there when it starts, with its permission state, and later its tags and the newsletter
// address. With no server set it stays unsubscribed and never asks for anything.
class PushNotifications {
public:
    // How a notification that arrives while the game is in front is shown.
    enum class InFocusDisplay { None, InAppAlert, Notification };

    // Registers the installation with the server (queued while offline). The permission observer runs
    // when the server took the subscription.
    static void Initialize(std::string_view appId);
    static void SetPermissionObserver(std::function<void()> onPermissionChanged);
    static void SetNotificationOpenedHandler(std::function<void()> onNotificationOpened);
    static void SetInFocusDisplaying(InFocusDisplay display);

    // The learner's subscription as the server last confirmed it (kept across runs), and the permission
    // to notify, which on this platform is the subscription itself.
    static bool subscribed();
    static bool permissionAuthorised() { return subscribed(); }
    // The learner's id with the push service: this installation's id; empty while unsubscribed.
    static std::string userId();
    // Raised with the new `subscribed` state whenever it changes.
    static engine::Event<bool>& subscriptionChanged();

    // One user tag, or the whole tag map (which replaces the tags the server holds).
    static void SendTag(const std::string& name, const std::string& value);
    static void SendTags(const std::map<std::string, std::string>& tags);
    // Registers the newsletter address; exactly one of the two runs, in a later frame.
    static void RegisterEmail(const std::string& email, std::function<void()> onSuccess,
                              std::function<void(const std::string& error)> onFailure);

    // What the game registered in this run (none before the game manager first ran).
    struct Registration {
        std::string appId;
        bool initialized = false;
        InFocusDisplay inFocusDisplaying = InFocusDisplay::InAppAlert;
        std::function<void()> onPermissionChanged;
        std::function<void()> onNotificationOpened;
        std::map<std::string, std::string> tags;  // every tag sent in this run
        bool subscribed = false;
        engine::Event<bool> subscriptionChanged;
    };
    static const Registration& registration();
};
