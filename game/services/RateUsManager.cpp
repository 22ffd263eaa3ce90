#include "game/services/RateUsManager.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameManager.h"
#include "game/save/PrefKeys.h"
#include "game/services/AnalyticsHelper.h"

namespace {

// The local date and time in the general form the first-run date is kept in.
std::string NowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace

void RateUsManager::Awake() {
    if (RateUsManager* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    UpdateMinDaysUntilCanRateApp();
    SetIfFirstRun();
    SaveFirstRunDate();
}

void RateUsManager::UpdateMinDaysUntilCanRateApp() {
    using engine::Preferences;
    const std::string key(PrefKeys::minDaysUntilCanRateApp);
    if (Preferences::HasKey(key)) {
        try {
            minDaysUntilCanRateApp = std::stod(Preferences::GetString(key, "3"));
        } catch (...) {
            engine::Log::Warning("MinDaysUntilCanRateApp is not a number; keeping " +
                                 std::to_string(minDaysUntilCanRateApp));
        }
    } else {
        Preferences::SetString(key, "3");
        minDaysUntilCanRateApp = 3;
    }
    engine::Log::Info("Min Days until Can rate Updated to: " + std::to_string(minDaysUntilCanRateApp));
}

void RateUsManager::SetIfFirstRun() {
    using engine::Preferences;
    const std::string key(PrefKeys::isFirstRun);
    if (!Preferences::HasKey(key)) {
        isFirstRun = true;
        Preferences::SetString(key, "false");
    } else if (Preferences::GetString(key, "") == "true") {
        isFirstRun = true;
    }
}

void RateUsManager::SaveFirstRunDate() {
    using engine::Preferences;
    const std::string key(PrefKeys::firstRunDate);
    if (!isFirstRun || Preferences::HasKey(key)) return;
    std::string now = NowText();
    Preferences::SetString(key, now);
    engine::Log::Info("First run date saved: " + now);
}

void RateUsManager::ShowRateAppDialogFromPauseMenu() {
    GameManager::instance().OpenFeedbackPage();
}

// ---- the prompt cycle ----

int RateUsManager::GetGlobalModuleCompletionCount() const {
    return engine::Preferences::GetInt(PrefKeys::courseCompletionCount, 0);
}

bool RateUsManager::IsGlobalModuleCompletionCountFulfilled() const {
    const int count = GetGlobalModuleCompletionCount();
    engine::Log::Info("IsGlobalModuleCompletionCountFulfilled(): On count " + std::to_string(count) + " of " +
                      std::to_string(RateAppCourseCompletionsMarker));
    return count == RateAppCourseCompletionsMarker;
}

bool RateUsManager::IsAnySailingModuleCompleted() const {
    return engine::Preferences::HasKey(PrefKeys::completedSignificantModule);
}

void RateUsManager::UpdateGlobalModuleCompletionCount() {
    using engine::Log;
    using engine::Preferences;
    if (!IsAnySailingModuleCompleted()) {
        Log::Info(
            "UpdateGlobalModuleCompletionCount: No Sailing Modules completed yet. No increment performed; "
            "Returning.");
        return;
    }
    int count = 1;
    if (!Preferences::HasKey(PrefKeys::courseCompletionCount)) {
        Log::Info("UpdateGlobalModuleCompletionCount: No courseCompletionCount Found. Setting to 1.");
    } else {
        count = GetGlobalModuleCompletionCount() + 1;
        Log::Info("UpdateGlobalModuleCompletionCount: courseCompletionCount incremented to: " +
                  std::to_string(count));
        if (count > RateAppCourseCompletionsMarker) {
            Log::Info(
                "UpdateGlobalModuleCompletionCount: courseCompletionCount exceeded max count. Resetting to "
                "1.");
            count = 1;
        }
    }
    Preferences::SetInt(PrefKeys::courseCompletionCount, count);
    Log::Info("UpdateGlobalModuleCompletionCount: courseCompletionCount being saved as: " +
              std::to_string(count));
}

void RateUsManager::DoRateAppCheckOnCongratsScreen() {
    using engine::Log;
    if (!engine::Application::isMobilePlatform()) return;
    if (!IsAnySailingModuleCompleted()) {
        Log::Info("Not showing Rate App Dialog. No Sailing modules completed yet.");
        return;
    }
    if (!IsGlobalModuleCompletionCountFulfilled()) {
        Log::Info("Not showing Rate App Dialog. Number of module completions not yet fulfilled.");
        return;
    }
    Log::Info("Try to show RateApp");
    dialogState = 0;
    Show();
}

void RateUsManager::UpdatePersistentCourseCompleted(const std::string& courseName) {
    using engine::Preferences;
    if (!engine::Application::isMobilePlatform()) return;
    const std::string key = PrefKeys::CourseCompletedKey(courseName);
    if (!Preferences::HasKey(key)) {
        if (!IsAnySailingModuleCompleted()) {
            dialogState = 0;
            Show();
        }
        Preferences::SetString(key, PrefKeys::trueText);
        engine::Log::Info("UpdatePersistentCourseCompleted: No key currently found for: " + courseName +
                          ". Creating one and setting to true");
        return;
    }
    const std::string value = Preferences::GetString(key, "");
    if (value == "false") Preferences::SetString(key, PrefKeys::trueText);
    engine::Log::Info("UpdatePersistentCourseCompleted: Key found for: " + courseName + ". Value: " + value);
}

bool RateUsManager::GetIsPersistentCourseCompleted(const std::string& courseName) const {
    return engine::Preferences::GetString(PrefKeys::CourseCompletedKey(courseName), "") == PrefKeys::trueText;
}

void RateUsManager::Show() {
    if (engine::Preferences::HasKey(PrefKeys::userHasReviewedApp)) return;
    _showing = true;
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) {
        analytics->SendCustomEvent("rate_us_screen_shown",
                                   {{"current_level", engine::SceneManager::GetActiveScene().name()}});
    }
}

void RateUsManager::Inspect(engine::Inspector& out) const {
    out.Field("isFirstRun", isFirstRun);
    out.Field("minDaysUntilCanRateApp", minDaysUntilCanRateApp);
    out.Field("dialogState", dialogState);
    out.Field("showing", _showing);
    out.Field("courseCompletionCount", GetGlobalModuleCompletionCount());
}
