// Where the save data manager tells the rest of the game that an award was just earned. Both run whenever an
// award goes from incomplete to complete (SaveDataManager::SetAwardDataStarCount).

#include "game/save/SaveDataManager.h"

// Shows the award on the award notification screen. The screen is not in the game yet; once it is, this
// becomes AwardNotificationScreen::instance.QueueAwardNotification(awardIndex).
void SaveDataManager::QueueAwardNotification(int /*awardIndex*/) {}

// Reports the award to the analytics. The analytics helper is not in the game yet; once it is, this becomes
// a call to the scene's AnalyticsHelper, when it has one: SendAwardEarnedEvent(awardDescription).
void SaveDataManager::SendAwardEarnedEvent(const std::string& /*awardDescription*/) {}
