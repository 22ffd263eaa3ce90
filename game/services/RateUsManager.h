#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The rate-the-app dialog's owner, carried by the game manager's overlay. For now it offers the pause
// menu's feedback entry, which leads straight to the feedback page; the dialog comes with the rating flow.
class RateUsManager : public engine::Behaviour {
public:
    static RateUsManager* instance() { return _instance.get(); }

    void ShowRateAppDialogFromPauseMenu();

    void Awake() override;
    void Inspect(engine::Inspector& out) const override;

    bool isFirstRun = false;
    double minDaysUntilCanRateApp = 3;

private:
    // Start-up bookkeeping: the first launch is remembered so that later launches honour the stored language.
    void UpdateMinDaysUntilCanRateApp();
    void SetIfFirstRun();
    void SaveFirstRunDate();

private:
    static inline engine::Ref<RateUsManager> _instance;
};
