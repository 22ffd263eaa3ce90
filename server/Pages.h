#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/Storage.h"

namespace bowline_server {

// Text made safe to place in HTML, in element content and in quoted attributes.
std::string EscapeHtml(std::string_view text);
// A run's time as the game shows it: minutes and seconds, each two digits, as 01'05".
std::string TimeText(double seconds);

// The server's start page: its name, version and the courses with runs.
std::string CourseListPage(const std::vector<std::string>& courses);
// One course: the fastest time per boat and, over the course's marks, each of those runs' tracks.
// `marks` is the JSON array last uploaded with the course's runs (empty when none was).
std::string LeaderboardPage(const std::string& course, const std::vector<StoredPath>& runs,
                            const std::string& marks);

}  // namespace bowline_server
