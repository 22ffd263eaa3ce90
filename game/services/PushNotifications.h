#pragma once

#include <functional>
#include <string>
#include <string_view>

// The push-notification service the game registers with when it starts. For now it keeps what the game
// hands it for the run and delivers nothing; the service's connection comes with the online services.
class PushNotifications {
public:
    // How a notification that arrives while the game is in front is shown.
    enum class InFocusDisplay { None, InAppAlert, Notification };

    static void Initialize(std::string_view appId);
    static void SetPermissionObserver(std::function<void()> onPermissionChanged);
    static void SetNotificationOpenedHandler(std::function<void()> onNotificationOpened);
    static void SetInFocusDisplaying(InFocusDisplay display);

    // What the game registered in this run (none before the game manager first ran).
    struct Registration {
        std::string appId;
        bool initialized = false;
        InFocusDisplay inFocusDisplaying = InFocusDisplay::InAppAlert;
        std::function<void()> onPermissionChanged;
        std::function<void()> onNotificationOpened;
    };
    static const Registration& registration();
};
