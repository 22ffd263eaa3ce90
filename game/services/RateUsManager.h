#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The rate-the-app dialog's owner, carried by the game manager's overlay. It counts finished lessons out
// in cycles of ten once a significant lesson was completed, and remembers the navigation courses completed.
// The pause menu's feedback entry leads straight to the feedback page; the dialog's own widgets come with
// the rest of the rating flow, so "showing" it for now marks it as showing and tells the analytics.
class RateUsManager : public engine::Behaviour {
public:
    static RateUsManager* instance() { return _instance.get(); }

    // Lessons completed per prompt cycle: the stored count runs 1, 2, ..., 10, 1, ...
    static constexpr int RateAppCourseCompletionsMarker = 10;

    void ShowRateAppDialogFromPauseMenu();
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
    void Inspect(engine::Inspector& out) const override;

    bool isFirstRun = false;
    double minDaysUntilCanRateApp = 3;
    int dialogState = 0;  // 0 the opening question, 1 ideas for improvement, 2 a review

private:
    // Start-up bookkeeping: the first launch is remembered so that later launches honour the stored language.
    void UpdateMinDaysUntilCanRateApp();
    void SetIfFirstRun();
    void SaveFirstRunDate();
    // Shows the dialog unless the learner already went to the review page.
    void Show();

    bool _showing = false;

private:
    static inline engine::Ref<RateUsManager> _instance;
};
