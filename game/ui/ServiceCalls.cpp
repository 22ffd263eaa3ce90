#include "game/ui/ServiceCalls.h"

#include "game/services/AnalyticsHelper.h"
#include "game/services/RateUsManager.h"

namespace {

// Each rating helper is a template so that whether the rate-the-app manager offers the operation is asked of
// its type when the call is made, not assumed.
template <class Rating>
void AdvanceCount(Rating* rating) {
    if constexpr (requires { rating->UpdateGlobalModuleCompletionCount(); }) {
        if (rating) rating->UpdateGlobalModuleCompletionCount();
    }
}

template <class Rating>
void RateCheck(Rating* rating) {
    if constexpr (requires { rating->DoRateAppCheckOnCongratsScreen(); }) {
        if (rating) rating->DoRateAppCheckOnCongratsScreen();
    }
}

template <class Rating>
void CourseCompleted(Rating* rating, const std::string& courseName) {
    if constexpr (requires { rating->UpdatePersistentCourseCompleted(courseName); }) {
        if (rating) rating->UpdatePersistentCourseCompleted(courseName);
    }
}

}  // namespace

namespace ServiceCalls {

void UpdateGlobalModuleCompletionCount() {
    AdvanceCount(RateUsManager::instance());
}

void DoRateAppCheckOnCongratsScreen() {
    RateCheck(RateUsManager::instance());
}

void UpdatePersistentCourseCompleted(const std::string& courseName) {
    CourseCompleted(RateUsManager::instance(), courseName);
}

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
