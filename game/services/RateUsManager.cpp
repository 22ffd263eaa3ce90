#include "game/services/RateUsManager.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

void RateUsManager::Awake() {
    if (RateUsManager* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void RateUsManager::ShowRateAppDialogFromPauseMenu() {
    GameManager::instance().OpenFeedbackPage();
}
