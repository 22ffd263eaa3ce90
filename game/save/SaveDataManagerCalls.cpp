// Where the save data manager tells the rest of the game that an award was just earned. Both run whenever an
// award goes from incomplete to complete (SaveDataManager::SetAwardDataStarCount).

#include "engine/core/Log.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ServiceCalls.h"

// Queues the award's notice on the overlay's award notification screen, which shows it at the lesson's end.
void SaveDataManager::QueueAwardNotification(int awardIndex) {
    if (AwardNotificationScreen* screen = AwardNotificationScreen::instance()) {
        screen->QueueAwardNotification(awardIndex);
        return;
    }
    // The star is stored all the same; only its notice is lost.
    engine::Log::Warning("No award notification screen: award " + std::to_string(awardIndex) +
                         " is stored but not announced.");
}

// Reports the award to the analytics, through the scene's analytics helper when it has one.
void SaveDataManager::SendAwardEarnedEvent(const std::string& awardDescription) {
    ServiceCalls::SendAwardEarnedEvent(awardDescription);
}
