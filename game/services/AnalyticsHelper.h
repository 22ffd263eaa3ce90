#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// One parameter value of an analytics event: a number of seconds, or a name.
using AnalyticsValue = std::variant<float, std::string>;
// An event's parameters in the order they were added; a name appears once.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// A finished event as it would go to the analytics service.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

// The one place where the game names its usage events: lesson completions with their durations, leaving a
// lesson, earning an award, sharing a certificate and the custom events of the menus. It normalises names,
// attaches the parameters, keeps the time since the current scene began and builds the learner's progress
// tags for the push service. Every finished event is logged, kept as the last event and, with a server set,
// posted to its analytics intake; the tags go to the push service.
class AnalyticsHelper : public engine::Behaviour {
public:
    // The live helper, or none.
    static AnalyticsHelper* instance() { return _instance.get(); }

    // Lower case, every space turned into "_" ("Harbor Tour" becomes harbor_tour).
    static std::string Normalise(std::string_view text);

    // Game seconds since the active scene last changed.
    float SceneTime() const;

    // A lesson or one of its modes was won after `modeDuration` seconds: "<level>_<mode>_completed", or
    // "<level>_completed" without a mode, with its "duration" and then the caller's pairs.
    void SendModeCompleteEvent(std::string_view levelName, std::string_view modeName, float modeDuration,
                               const AnalyticsParameters& callerData);
    // The learner left a lesson: "<level>_quit" with the "level_duration" spent in the scene.
    void SendLevelQuitEvent(std::string_view levelName);
    // An award just became complete: "award_earned" with its "award_description".
    void SendAwardEarnedEvent(std::string_view awardDescription);
    // A certificate went to a sharing service: "social_share" with the "social_media_platform" and, while a
    // lesson manager exists, its "level_name" and (when it has one) "mode_name".
    void SendSocialShareEvent(std::string_view socialMediaPlatform);
    // A named event with the caller's pairs ("award_screen_viewed", "email_submitted").
    void SendCustomEvent(std::string_view eventID, const AnalyticsParameters& callerData);

    // Rebuilds the push tags from the save data, when the learner allows notifications; the game manager
    // calls it after every scene load.
    void UpdateOneSignalTags();

    // Whether the learner allows push notifications, besides what the push service reports (a scene or a
    // test may grant it outright).
    bool notificationPermissionAuthorised = false;

    // The parameters of the event being composed; cleared at the start of every event.
    AnalyticsParameters eventData;

    // The last finished event, or none before the first.
    const std::optional<AnalyticsEvent>& lastEvent() const { return _lastEvent; }
    // The push tags as last built: tag name to text value.
    const std::map<std::string, std::string>& oneSignalTags() const { return _oneSignalTags; }

    void Awake() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& out) const override;

private:
    // Starts an event: its log line, then an empty eventData.
    void BeginEvent(const std::string& logLine);
    // Adds a parameter, or replaces the value of one already there.
    void AddParameter(std::string name, AnalyticsValue value);
    void AddParameters(const AnalyticsParameters& pairs);
    // Hands the composed event over: logged and kept as the last event.
    void Deliver(std::string eventName);

    float _sceneStartTime = 0;
    engine::Subscription _sceneChanged;
    std::optional<AnalyticsEvent> _lastEvent;
    std::map<std::string, std::string> _oneSignalTags;

    static inline engine::Ref<AnalyticsHelper> _instance;
};
