#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The rate-the-app dialog and its owner, on an object of its own in the game manager's overlay: "shown" means
// every direct child of that object is active. It counts finished lessons out in cycles of ten once a
// significant lesson was completed, remembers the navigation courses completed, and leads the learner who
// likes the app to the store's review page and the one who does not to the feedback page.
class RateUsManager : public engine::Behaviour {
public:
    static RateUsManager* instance() { return _instance.get(); }

    // Lessons completed per prompt cycle: the stored count runs 1, 2, ..., 10, 1, ...
    static constexpr int RateAppCourseCompletionsMarker = 10;

    // Resumes the game, stops time behind the dialog and shows it in its first state.
    void ShowRateAppDialogFromPauseMenu();
    void LeftButtonPress();
    void RightButtonPress();
    // The days-based check: after the waiting period, once a significant lesson was completed, unless
    // reviewed or already shown by this check in this run (phones and tablets only).
    void DoRateAppCheck();
    void ReturnToInitialDialogState();
    void PauseGameForRateApp(bool pause);
    void ResetRateApp();
    void SetAppNotReviewedOrFeedback();
    void SetAppReviewedOrFeedback();
    void OpenReviewPage();
    bool MeetsRateAppDaysRequirement() const;
    bool IsAppReviewedOrFeedback() const;
    void Hide();
    // Writes the title and the two button labels of the current state.
    void UpdateDialogBox();
    // Every finished lesson: advances the prompt cycle, once a significant lesson was completed.
    void UpdateGlobalModuleCompletionCount();
    // Over a summary or congratulations screen: shows the dialog when the cycle is complete (phones and
    // tablets only).
    void DoRateAppCheckOnCongratsScreen();
    // A navigation course completed: remembered under its name (phones and tablets only).
    void UpdatePersistentCourseCompleted(const std::string& courseName);

    int GetGlobalModuleCompletionCount() const;
    bool IsGlobalModuleCompletionCountFulfilled() const;
    bool IsAnySailingModuleCompleted() const;
    bool GetIsPersistentCourseCompleted(const std::string& courseName) const;
    bool isShowing() const { return _showing; }

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& out) const override;

    bool isFirstRun = false;
    double minDaysUntilCanRateApp = 3;
    int dialogState = 0;  // 0 the opening question, 1 ideas for improvement, 2 a review
    bool showedRateAppThisSession = false;
    int daysRateAppReappearAfterNoThanks = 30;
    engine::Ref<engine::Text> rateUsTitleText;
    engine::Ref<engine::Text> rateUsLeftBtnText;
    engine::Ref<engine::Text> rateUsRightBtnText;
    // The store's review pages and the support page: settings of the build.
    std::string AndroidReviewURL = "https://play.google.com/store/apps/details?id=app.bowline";
    std::string iOSReviewURL = "https://apps.apple.com/app/bowline";
    std::string SupportURL = "https://bowline.app/support";

private:
    // Start-up bookkeeping: the first launch is remembered so that later launches honour the stored language.
    void UpdateMinDaysUntilCanRateApp();
    void SetIfFirstRun();
    void SaveFirstRunDate();
    void OverrideFirstRunDate();
    void DoClickedNoThanksActions();
    void SetShown(bool shown);
    // Shows the dialog unless the learner already went to the review page.
    void Show();

    bool _showing = false;

private:
    static inline engine::Ref<RateUsManager> _instance;
};
