#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Sends the game's analytics events and keeps the push-notification tags up to date. It lives in the scene
// that holds it. For now it offers the calls the game shell makes; the events themselves come with the
// analytics service.
class AnalyticsHelper : public engine::Behaviour {
public:
    // The scene's helper, or none.
    static AnalyticsHelper* instance() { return _instance.get(); }

    // Refreshes the push tags; the game manager calls it after every scene load.
    void UpdateOneSignalTags();
    // Reports that the learner left a lesson.
    void SendLevelQuitEvent(std::string_view levelName);

    void Awake() override;

private:
    static inline engine::Ref<AnalyticsHelper> _instance;
};
