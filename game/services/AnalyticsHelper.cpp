/*
 * Composes the game's usage events and the learner's push tags. Each Send method builds its event
 * in the shared eventData in a fixed order: BeginEvent empties it, AddParameter and AddParameters
 * fill it, and Deliver copies it into the last event, logs it and queues it with OnlineServices.
 * Because they share that one list, only one event can be under construction at a time. Quit
 * events take their duration from a scene clock that restarts when a scene is loaded.
 * UpdateOneSignalTags works apart from the events and derives its tags afresh from the save data.
 */
#include "game/services/AnalyticsHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/BaseLevelManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/OnlineServices.h"
#include "game/services/PushNotifications.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Takes unsigned char because std::tolower is undefined for negative values, which bytes
    // beyond ASCII have where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The shortest text that reads back as the same number ("95.5", not "95.500000").
std::string NumberText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the text ends at result.ptr; 32 characters hold the
    // shortest form of any float, so the call cannot run out of room.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ValueText(const AnalyticsValue& value) {
    if (const float* number = std::get_if<float>(&value)) return NumberText(*number);
    return std::get<std::string>(value);
}

// "name=value" for each parameter, in order.
std::vector<std::string> ParameterTexts(const AnalyticsParameters& parameters) {
    std::vector<std::string> texts;
    texts.reserve(parameters.size());
    for (const auto& [name, value] : parameters) texts.push_back(name + "=" + ValueText(value));
    return texts;
}

}  // namespace

std::string AnalyticsHelper::Normalise(std::string_view text) {
    std::string normal = Lower(text);
    std::replace(normal.begin(), normal.end(), ' ', '_');
    return normal;
}

void AnalyticsHelper::Awake() {
    // Even a duplicate listens until it is gone; the unsubscribing is the subscription's own.
    _sceneChanged = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene&) { _sceneStartTime = engine::Time::time(); });
    // The first helper keeps the role: a later one destroys its own object and leaves _instance
    // alone.
    if (AnalyticsHelper* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void AnalyticsHelper::OnDestroy() {
    // The handler holds a bare this, so it must not outlive the helper.
    _sceneChanged.Unsubscribe();
}

float AnalyticsHelper::SceneTime() const {
    // Until a scene load has been heard the start is 0, and the result is the whole game clock.
    return engine::Time::time() - _sceneStartTime;
}

void AnalyticsHelper::BeginEvent(const std::string& logLine) {
    engine::Log::Info(logLine);
    // Deliver leaves eventData filled, so without this the next event would carry the previous
    // one's parameters.
    eventData.clear();
}

void AnalyticsHelper::AddParameter(std::string name, AnalyticsValue value) {
    auto present = std::find_if(eventData.begin(), eventData.end(),
                                [&](const auto& parameter) { return parameter.first == name; });
    if (present != eventData.end()) {
        // A replaced value keeps its old place: a caller's own "duration" overwrites the measured
        // one in SendModeCompleteEvent and still comes first.
        present->second = std::move(value);
        return;
    }
    eventData.emplace_back(std::move(name), std::move(value));
}

void AnalyticsHelper::AddParameters(const AnalyticsParameters& pairs) {
    for (const auto& [name, value] : pairs) AddParameter(name, value);
}

void AnalyticsHelper::Deliver(std::string eventName) {
    _lastEvent = AnalyticsEvent{std::move(eventName), eventData};
    std::string line = "Analytics event " + _lastEvent->name;
    const std::vector<std::string> texts = ParameterTexts(_lastEvent->parameters);
    // A quit after 95.5 seconds logs "Analytics event harbor_tour_quit: level_duration=95.5".
    for (std::size_t i = 0; i < texts.size(); ++i) line += (i == 0 ? ": " : ", ") + texts[i];
    engine::Log::Info(line);
    OnlineServices::Get().QueueEvent(*_lastEvent);
}

void AnalyticsHelper::SendModeCompleteEvent(std::string_view levelName, std::string_view modeName,
                                            float modeDuration, const AnalyticsParameters& callerData) {
    std::string name(levelName);
    if (!modeName.empty()) name += "_" + std::string(modeName);
    // "Harbor Tour" with the mode "Free Sail" gives harbor_tour_free_sail_completed.
    name = Normalise(name + "_completed");
    BeginEvent("AnalyticsHelper: ModeCompleteEvent " + name);
    AddParameter("duration", modeDuration);
    AddParameters(callerData);
    Deliver(std::move(name));
}

void AnalyticsHelper::SendLevelQuitEvent(std::string_view levelName) {
    const std::string level = Normalise(levelName);
    BeginEvent("AnalyticsHelper: LevelQuitEvent: " + level);
    AddParameter("level_duration", SceneTime());
    Deliver(level + "_quit");
}

void AnalyticsHelper::SendAwardEarnedEvent(std::string_view awardDescription) {
    const std::string description = Normalise(awardDescription);
    BeginEvent("AnalyticsHelper: AwardEarnedEvent: " + description);
    AddParameter("award_description", description);
    Deliver("award_earned");
}

void AnalyticsHelper::SendSocialShareEvent(std::string_view socialMediaPlatform) {
    const std::string platform = Normalise(socialMediaPlatform);
    BeginEvent("AnalyticsHelper: SocialShareEvent: " + platform);
    AddParameter("social_media_platform", platform);
    if (const BaseLevelManager* lesson = BaseLevelManager::instance()) {
        AddParameter("level_name", Normalise(lesson->levelName));
        if (!lesson->modeName.empty()) AddParameter("mode_name", Normalise(lesson->modeName));
    }
    Deliver("social_share");
}

void AnalyticsHelper::SendCustomEvent(std::string_view eventID, const AnalyticsParameters& callerData) {
    // The log shows the ID as given; the delivered name is normalised, while the caller's
    // parameters pass unchanged.
    BeginEvent("AnalyticsHelper: CustomEvent " + std::string(eventID));
    AddParameters(callerData);
    Deliver(Normalise(eventID));
}

void AnalyticsHelper::UpdateOneSignalTags() {
    // Either source of permission is enough; with neither, the tags built earlier stay as they
    // are.
    if (!notificationPermissionAuthorised && !PushNotifications::permissionAuthorised()) return;
    SaveDataManager* saves = SaveDataManager::existingInstance();
    if (!saves) return;
    std::map<std::string, std::string> tags;
    const int awardCount = saves->GetAwardCount();
    for (int index = 0; index < awardCount; ++index) {
        const std::optional<AwardData> award = saves->GetAwardData(index);
        // Only finished awards are tagged, and Lower keeps spaces, unlike Normalise.
        if (award && award->currentStars == award->totalStars) tags[Lower(award->oneSignalTag)] = "true";
    }
    tags["award_earned-count"] = std::to_string(saves->GetAwardsCompletedCount());
    if (saves->levelSaveData) {
        for (const auto& record : saves->levelSaveData->levelData) {
            // A record that is present counts as played, whatever it holds; empty slots are
            // skipped.
            if (record) tags["module_played_" + Lower(record->levelName)] = "true";
        }
    }
    // Replacing the whole map drops tags that no longer follow from the save.
    _oneSignalTags = std::move(tags);
    PushNotifications::SendTags(_oneSignalTags);
}

void AnalyticsHelper::Inspect(engine::Inspector& out) const {
    out.Field("isInstance", _instance.get() == this);
    out.Field("sceneTime", SceneTime());
    out.Field("lastEventName", _lastEvent ? _lastEvent->name : std::string());
    out.Field("lastEventParameters",
              _lastEvent ? ParameterTexts(_lastEvent->parameters) : std::vector<std::string>());
    std::vector<std::string> tags;
    for (const auto& [tag, value] : _oneSignalTags) tags.push_back(tag + "=" + value);
    out.Field("oneSignalTags", tags);
}
