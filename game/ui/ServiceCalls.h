#pragma once

// The interface's calls into the rate-the-app flow and the analytics helper, in one place. A service that
// is absent at run time is skipped.

#include <map>
#include <string>
#include <string_view>

namespace ServiceCalls {

// Every completed lesson or course advances the rate-the-app cycle.
void UpdateGlobalModuleCompletionCount();
// The rate check that may open the rating dialog over a summary or congratulations screen.
void DoRateAppCheckOnCongratsScreen();
// A navigation course completed at least once, remembered under its name.
void UpdatePersistentCourseCompleted(const std::string& courseName);

// A named analytics event with number parameters ("award_screen_viewed", {"view_duration", 12.5}).
void SendCustomEvent(std::string_view eventID, const std::map<std::string, float>& eventData);
// The analytics event of an award that just became complete.
void SendAwardEarnedEvent(const std::string& awardDescription);

}  // namespace ServiceCalls
