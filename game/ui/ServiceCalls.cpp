/*
 * Passes the interface's notifications on to RateUsManager and AnalyticsHelper. The instance is
 * looked up afresh on every call and no pointer is kept, so callers need not care when a service
 * comes or goes.
 */
#include "game/ui/ServiceCalls.h"

#include "game/services/AnalyticsHelper.h"
#include "game/services/RateUsManager.h"

namespace ServiceCalls {

void UpdateGlobalModuleCompletionCount() {
    if (RateUsManager* rating = RateUsManager::instance()) rating->UpdateGlobalModuleCompletionCount();
}

void DoRateAppCheckOnCongratsScreen() {
    if (RateUsManager* rating = RateUsManager::instance()) rating->DoRateAppCheckOnCongratsScreen();
}

void UpdatePersistentCourseCompleted(const std::string& courseName) {
    if (RateUsManager* rating = RateUsManager::instance())
        rating->UpdatePersistentCourseCompleted(courseName);
}

// Copies the map into the helper's parameter list in name order, the order a std::map iterates in.
// An empty map still sends the event, with no parameters.
void SendCustomEvent(std::string_view eventID, const std::map<std::string, float>& eventData) {
    AnalyticsHelper* analytics = AnalyticsHelper::instance();
    if (!analytics) return;
    AnalyticsParameters parameters;
    for (const auto& [name, value] : eventData) parameters.emplace_back(name, value);
    analytics->SendCustomEvent(eventID, parameters);
}

void SendAwardEarnedEvent(const std::string& awardDescription) {
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance())
        analytics->SendAwardEarnedEvent(awardDescription);
}

}  // namespace ServiceCalls
