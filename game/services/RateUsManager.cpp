#include "game/services/RateUsManager.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameManager.h"
#include "game/save/PrefKeys.h"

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

void RateUsManager::Inspect(engine::Inspector& out) const {
    out.Field("isFirstRun", isFirstRun);
    out.Field("minDaysUntilCanRateApp", minDaysUntilCanRateApp);
}
