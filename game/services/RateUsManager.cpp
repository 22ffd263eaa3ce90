/*
 * Decides when to ask the learner for a rating and runs the two-step dialog that does so. The
 * days-based check, the lesson count on the congratulations screen, a newly completed course and
 * the pause menu can each open it, and all go through Show, which refuses once userHasReviewedApp
 * is stored. The buttons move dialogState from 0 to 1 or 2, and a second press acts and closes.
 * Dates, flags and counts live in the preferences and so carry over between runs; Awake reads the
 * waiting period and first-run state that the days-based check relies on.
 */
#include "game/services/RateUsManager.h"

#include <ctime>

#include <algorithm>
#include <optional>
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/services/AnalyticsHelper.h"

namespace {

// The local date and time in the general form the first-run date is kept in.
std::string NowText() {
    // The layout must stay the one ParseDateText reads, or stored dates stop parsing. It takes 19
    // characters plus the terminator, well inside the 32 bytes.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

// The first-run date as stored; none when it does not read as one.
std::optional<std::time_t> ParseDateText(const std::string& text) {
    std::tm local{};
    const char* end = strptime(text.c_str(), "%m/%d/%Y %H:%M:%S", &local);
    if (!end || *end != '\0') return std::nullopt;
    // The stored text does not say whether summer time applied; -1 lets mktime work it out. The
    // zero from the initialisation would mean standard time and could shift summer dates by an
    // hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

struct DialogTexts {
    std::string_view title, left, right;
};
// The row number is dialogState, so the order of rows must match the branches of the two button
// handlers.
constexpr DialogTexts kDialogTexts[] = {
    {TextKeys::uiWhatDoYouThink, TextKeys::uiOkApp, TextKeys::uiLoveApp},
    {TextKeys::uiMakeBetter, TextKeys::uiNoThanks, TextKeys::uiFeedback},
    {TextKeys::uiPleaseTellWhy, TextKeys::uiNoThanks, TextKeys::uiReview},
};

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void RateUsManager::Start() {
    dialogState = 0;
    UpdateDialogBox();
}

void RateUsManager::SetShown(bool shown) {
    _showing = shown;
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(shown);
}

void RateUsManager::Hide() {
    SetShown(false);
}

void RateUsManager::UpdateDialogBox() {
    // dialogState is a public field; the clamp keeps an odd value inside the table, so 5 reads row
    // 2 and -1 reads row 0.
    const DialogTexts& texts = kDialogTexts[std::clamp(dialogState, 0, 2)];
    if (rateUsTitleText) rateUsTitleText->text = LocalizationManager::GetPhrase(texts.title, this);
    if (rateUsLeftBtnText) rateUsLeftBtnText->text = LocalizationManager::GetPhrase(texts.left, this);
    if (rateUsRightBtnText) rateUsRightBtnText->text = LocalizationManager::GetPhrase(texts.right, this);
}

void RateUsManager::ReturnToInitialDialogState() {
    dialogState = 0;
    UpdateDialogBox();
}

// Unpausing sets the scale to 1 rather than restoring an earlier value, and both closing buttons
// do it even when the dialog was opened without a pause.
void RateUsManager::PauseGameForRateApp(bool pause) {
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void RateUsManager::LeftButtonPress() {
    if (dialogState == 0) {
        dialogState = 1;
        UpdateDialogBox();
        return;
    }
    DoClickedNoThanksActions();
    PauseGameForRateApp(false);
    Hide();
}

void RateUsManager::RightButtonPress() {
    if (dialogState == 0) {
        dialogState = 2;
        UpdateDialogBox();
        return;
    }
    // State 1 leads to feedback, any other to the store. Both count as answered for the days-based
    // check, but only OpenReviewPage stores userHasReviewedApp, so after feedback the other routes
    // can still show the dialog.
    if (dialogState == 1)
        GameManager::instance().OpenFeedbackPage();
    else
        OpenReviewPage();
    SetAppReviewedOrFeedback();
    PauseGameForRateApp(false);
    Hide();
}

// The wait starts over from now: with the default of 30 the days-based check stays shut for 30
// days. The number is stored as text for the next run's Awake and set in the field for this one.
void RateUsManager::DoClickedNoThanksActions() {
    OverrideFirstRunDate();
    const std::string days = std::to_string(daysRateAppReappearAfterNoThanks);
    engine::Preferences::SetString(PrefKeys::minDaysUntilCanRateApp, days);
    minDaysUntilCanRateApp = daysRateAppReappearAfterNoThanks;
    engine::Log::Info("Clicked No Thanks. Can Rate Again in X Days: " + days);
}

void RateUsManager::OverrideFirstRunDate() {
    const std::string now = NowText();
    engine::Preferences::SetString(PrefKeys::firstRunDate, now);
    engine::Log::Info("Overriding firstrun date to: " + now);
}

void RateUsManager::SetAppReviewedOrFeedback() {
    if (!IsAppReviewedOrFeedback()) engine::Preferences::SetString(PrefKeys::appReviewed, PrefKeys::trueText);
    OverrideFirstRunDate();
}

void RateUsManager::SetAppNotReviewedOrFeedback() {
    engine::Preferences::DeleteKey(PrefKeys::appReviewed);
}

void RateUsManager::ResetRateApp() {
    engine::Preferences::SetString(PrefKeys::firstRunDate, NowText());
    engine::Preferences::SetString(PrefKeys::appReviewed, PrefKeys::falseText);
}

bool RateUsManager::IsAppReviewedOrFeedback() const {
    return engine::Preferences::GetString(PrefKeys::appReviewed) == PrefKeys::trueText;
}

void RateUsManager::OpenReviewPage() {
    // Show tests only that this key exists, not its value. It is set before the store opens, so
    // going there already counts as a review.
    engine::Preferences::SetInt(PrefKeys::userHasReviewedApp, 1);
    engine::Application::OpenURL(engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer
                                     ? iOSReviewURL
                                     : AndroidReviewURL);
}

bool RateUsManager::MeetsRateAppDaysRequirement() const {
    const std::optional<std::time_t> first =
        ParseDateText(engine::Preferences::GetString(PrefKeys::firstRunDate));
    // An unreadable date counts as 0 days, which holds the dialog back. Fractions count: with a
    // minimum of 3, 80 hours give 3.33 days and pass, 71 hours give 2.96 and do not.
    const double days = first ? std::difftime(std::time(nullptr), *first) / 86400.0 : 0.0;
    engine::Log::Info("Days passed since first run: " + std::to_string(days) + " of " +
                      std::to_string(minDaysUntilCanRateApp));
    return days >= minDaysUntilCanRateApp;
}

void RateUsManager::DoRateAppCheck() {
    if (!engine::Application::isMobilePlatform()) return;
    SetIfFirstRun();
    SaveFirstRunDate();
    // Nothing here sets isFirstRun back to false, so this check stays silent for the whole first
    // run.
    if (isFirstRun) return;
    const bool days = MeetsRateAppDaysRequirement();
    const bool reviewed = IsAppReviewedOrFeedback();
    const bool significant = IsAnySailingModuleCompleted();
    engine::Log::Info(std::string("MeetsRateAppDaysRequirement: ") + TrueFalse(days));
    engine::Log::Info(std::string("IsAppReviewed: ") + TrueFalse(reviewed));
    engine::Log::Info(std::string("GetCompletedSignificantModule: ") + TrueFalse(significant));
    engine::Log::Info(std::string("showedRateAppThisSession: ") + TrueFalse(showedRateAppThisSession));
    if (days && !reviewed && significant && !showedRateAppThisSession) {
        // Set before Show, so this route tries once per run even when Show declines.
        showedRateAppThisSession = true;
        ReturnToInitialDialogState();
        Show();
    }
}

// Hide comes before the duplicate test, so a second copy hides its children too before it goes.
// SetIfFirstRun must precede SaveFirstRunDate, which acts only when isFirstRun is set.
void RateUsManager::Awake() {
    Hide();
    if (RateUsManager* live = _instance.get(); live && live != this) {
        engine::Log::Info("Deleting " + gameObject().name + " because it is a duplicate RateUsManager");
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
            // stod throws when the text does not start with a number or the number is out of
            // range; the field then keeps its earlier value. A 30 stored by a refusal is picked up
            // here.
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

// A missing key marks the first run and is written as false at once, so the next launch finds it
// and leaves isFirstRun alone. A stored true is not overwritten and marks later launches as first
// runs too.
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
    ReturnToInitialDialogState();
    GameManager::instance().ResumeGame();
    // This test must come before the pause: Show would return without a dialog, and time would
    // stay stopped with no button to start it again.
    if (engine::Preferences::HasKey(PrefKeys::userHasReviewedApp)) return;
    PauseGameForRateApp(true);
    Show();
}

// ---- the prompt cycle ----

int RateUsManager::GetGlobalModuleCompletionCount() const {
    return engine::Preferences::GetInt(PrefKeys::courseCompletionCount, 0);
}

bool RateUsManager::IsGlobalModuleCompletionCountFulfilled() const {
    const int count = GetGlobalModuleCompletionCount();
    engine::Log::Info("IsGlobalModuleCompletionCountFulfilled(): On count " + std::to_string(count) + " of " +
                      std::to_string(RateAppCourseCompletionsMarker));
    // Equality holds only from the tenth counted lesson until the next one resets the count to 1,
    // so the count must be updated before the congratulations check reads it.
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
        // A stored 9 becomes 10 and completes the cycle; a stored 10 becomes 11, which is over the
        // marker and starts again at 1.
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
        // This route is open only while no significant lesson is recorded; once that key exists,
        // the lesson count takes over.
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
    // Only a stored false is turned to true; the log line below still prints the value as it was
    // read.
    if (value == "false") Preferences::SetString(key, PrefKeys::trueText);
    engine::Log::Info("UpdatePersistentCourseCompleted: Key found for: " + courseName + ". Value: " + value);
}

bool RateUsManager::GetIsPersistentCourseCompleted(const std::string& courseName) const {
    return engine::Preferences::GetString(PrefKeys::CourseCompletedKey(courseName), "") == PrefKeys::trueText;
}

// Callers set dialogState first, as the texts are written from it just before the children are
// switched on. The analytics event is sent only when the dialog is not refused, and is skipped
// when there is no helper.
void RateUsManager::Show() {
    if (engine::Preferences::HasKey(PrefKeys::userHasReviewedApp)) return;
    UpdateDialogBox();
    SetShown(true);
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
