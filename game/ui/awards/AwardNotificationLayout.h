#pragma once

class AwardNotificationScreen;

// The game's standard award notice, built under the screen's own object (which should stretch over its
// canvas):
//
//   Cover                                  the dimmed screen behind the notice
//   Panel                                  the AwardPanel: Trophy, Title, CourseText, DescriptionText,
//                                          Stars (the row), ContinueButton
//
// The notice pops in (the animator's "ShowNext" state fades and grows the panel and changes its content
// while it is still clear); "Continue" steps to the next notice. The button is 88 units high, at least
// 9 mm on a phone.
namespace AwardNotificationLayout {

void Build(AwardNotificationScreen& screen);

}  // namespace AwardNotificationLayout
