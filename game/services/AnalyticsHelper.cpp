#include "game/services/AnalyticsHelper.h"

#include "engine/core/GameObject.h"

void AnalyticsHelper::Awake() {
    if (AnalyticsHelper* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void AnalyticsHelper::UpdateOneSignalTags() {}

void AnalyticsHelper::SendLevelQuitEvent(std::string_view /*levelName*/) {}
