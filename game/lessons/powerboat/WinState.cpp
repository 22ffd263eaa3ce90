/*
 * Ends the lesson by ringing the bell, filling in the summary, marking the module completed, and
 * then handing over to the award notices or straight to the summary. The completion calls come
 * before the notices are asked for, and a missing summary or manager skips just its own steps.
 */
#include "game/lessons/powerboat/WinState.h"

#include "game/core/GameManager.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/lessons/powerboat/PowerboatModuleManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ModuleSummary.h"

void WinState::Enter() {
    SimpleState::Enter();
    powerboat_lesson::Play(powerboat_lesson::Sound::Bell);
    ModuleSummary* summary = ModuleSummary::instance();
    if (summary) {
        summary->SetMessage(LocalizationManager::GetPhrase(winMessage, this));
        engine::Ref<PowerboatModuleManager> manager = moduleManager;
        summary->ShowContinueButton([manager] {
            if (manager) manager->StartGame();
        });
        summary->ShowMainMenuButton();
    }
    if (GameManager* game = GameManager::existingInstance()) game->SetCompletedSignificantModule();
    if (moduleManager) moduleManager->ReportCompleted();
    engine::Ref<ModuleSummary> show(summary);
    if (AwardNotificationScreen* notices = AwardNotificationScreen::instance()) {
        // The listener is added before the first notice is requested, so a queue that finishes at
        // once still brings up the summary.
        notices->onComplete.AddListener([show] {
            if (show) show->ShowSummary();
        });
        notices->ShowNextNotification();
    } else if (summary) {
        summary->ShowSummary();
    }
}
