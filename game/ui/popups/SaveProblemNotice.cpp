/*
 * Polls the data folder's count of lost writes and shows a message when it grows. Update compares
 * the count with _shownFor, picks the phrase through KeyForLastProblem and sets the time to hide.
 * Losses between two frames share one notice, worded for the latest problem.
 */
#include "game/ui/popups/SaveProblemNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"

std::string_view SaveProblemNotice::KeyForLastProblem() {
    using Problem = engine::DataFolder::Problem;
    const auto problem = engine::DataFolder::lastProblem();
    if (!problem) return {};
    switch (*problem) {
        case Problem::DiskFull:
            return TextKeys::uiSaveFailedDiskFull;
        case Problem::ReadOnly:
            return TextKeys::uiSaveFailedReadOnly;
        case Problem::InUse:
            return TextKeys::uiSaveFailedInUse;
        case Problem::Other:
            break;
    }
    return TextKeys::uiSaveFailed;
}

void SaveProblemNotice::Start() {
    // If writes were lost before this ran, the panel is left alone, as the first Update will show
    // it.
    if (panel && engine::DataFolder::lostWrites() == 0) panel->SetActive(false);
}

void SaveProblemNotice::Update() {
    const int lost = engine::DataFolder::lostWrites();
    const double now = engine::Time::realtimeSinceStartup();
    if (lost > _shownFor) {
        _shownFor = lost;
        // Each new loss restarts the time: losses at 10 s and 13 s keep the notice up until 19 s.
        _hideAt = now + shownSeconds;
        if (message) message->text = LocalizationManager::GetPhrase(KeyForLastProblem(), this);
        if (panel) panel->SetActive(true);
    } else if (panel && panel->activeSelf() && now >= _hideAt) {
        panel->SetActive(false);
    }
}

void SaveProblemNotice::Inspect(engine::Inspector& inspector) const {
    inspector.Field("shown", panel && panel->activeSelf());
    inspector.Field("lostWrites", engine::DataFolder::lostWrites());
    inspector.Field("shownFor", _shownFor);
    inspector.Field("message", message ? message->text : std::string());
}
