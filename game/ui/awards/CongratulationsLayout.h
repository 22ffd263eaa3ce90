#pragma once

namespace engine {
class Transform;
}
class CongratulationsPopUp;

// The game's standard congratulations panel, stretched over `parent` (the lesson's canvas):
//
//   CongratulationsPopUp/CongratsPanel/Panel/{Trophy, Description, MainMenuButton, ShareButton}
//   CongratulationsPopUp/ShareScreens/{DefaultShareScreen/{StatusText, SecondText, MainMenuButton},
//                                      IOSShareScreen}
//
// Both start hidden; InitializeCongratulationsPanel opens the first.
namespace CongratulationsLayout {

CongratulationsPopUp& Build(engine::Transform& parent);

}  // namespace CongratulationsLayout
