#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The game's standard awards page, stretched over `parent` (a menu page, fitted to the safe area):
//
//   AwardsMenu/Title                       "Awards"; holding it for a second offers to reset the awards
//   AwardsMenu/Counter/{CurrentAwardsText, TotalAwardsText, Caption}
//   AwardsMenu/BackButton                  only with `onBack`
//   AwardsMenu/ScrollView/Viewport/Content/LessonNN/Heading (Title, ComingSoon for a lesson not in the
//   game yet) and LessonNN/Awards/Award00 .. Award35, each an AwardPanel with CourseText,
//                                          DescriptionText and Stars
//
// The awards sit in two columns that scroll; the page fits 1280 x 720, a notched phone and a 4:3 tablet.
namespace AwardsMenuLayout {

engine::GameObject& Build(engine::Transform& parent, std::function<void()> onBack = {});

}  // namespace AwardsMenuLayout
