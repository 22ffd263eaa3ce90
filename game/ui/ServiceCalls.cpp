#include "game/ui/ServiceCalls.h"

#include "game/services/AnalyticsHelper.h"
#include "game/services/RateUsManager.h"

namespace {

// Each helper is a template so that whether the service offers the operation is asked of its type when
// the call is made, not assumed.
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

template <class Analytics>
void CustomEvent(Analytics* analytics, std::string_view eventID,
                 const std::map<std::string, float>& eventData) {
    if constexpr (requires { analytics->SendCustomEvent(eventID, eventData); }) {
        if (analytics) analytics->SendCustomEvent(eventID, eventData);
    }
}

template <class Analytics>
void AwardEarned(Analytics* analytics, const std::string& awardDescription) {
    if constexpr (requires { analytics->SendAwardEarnedEvent(awardDescription); }) {
        if (analytics) analytics->SendAwardEarnedEvent(awardDescription);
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
    CustomEvent(AnalyticsHelper::instance(), eventID, eventData);
}

void SendAwardEarnedEvent(const std::string& awardDescription) {
    AwardEarned(AnalyticsHelper::instance(), awardDescription);
}

}  // namespace ServiceCalls
