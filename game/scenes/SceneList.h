#pragma once

#include <array>
#include <string_view>

// The game's scenes by name and build index. Every scene is a builder registered here; the first one of the
// build (index 0) is where a run starts.
namespace SceneNames {
inline constexpr const char* SelectLanguage = "SelectLanguage";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* PointsOfSail = "POS";
inline constexpr const char* Trim = "Trim";
inline constexpr const char* TackGybe = "TackGybe";
inline constexpr const char* RightOfWay = "RightOfWay";
inline constexpr const char* ApparentWind = "ApparentlWind";  // spelled so: the lesson base reads this name
inline constexpr const char* Docking = "Docking";
inline constexpr const char* ManOverboard = "ManOverboard";
inline constexpr const char* FreeSail = "FreeSail";
inline constexpr const char* Powerboat = "Powerboat";
inline constexpr const char* Harbour = "Harbour";
inline constexpr const char* HarbourNight = "HarbourNight";
inline constexpr const char* ProvingGround = "ProvingGround";
inline constexpr const char* UiGallery = "UiGallery";
// The navigation courses.
inline constexpr const char* HarborTour = "HarborTour";
inline constexpr const char* NightCourse = "NightCourse";
inline constexpr const char* IslandTour = "IslandTour";
inline constexpr const char* BviTour = "BVITour";
inline constexpr const char* TackMaster = "TackMaster";
inline constexpr const char* Race = "Race";
}  // namespace SceneNames

// Where each scene sits in the build. The lessons keep these places whether or not their scene is built yet.
namespace SceneIndices {
inline constexpr int SelectLanguage = 0;
inline constexpr int MainMenu = 1;
inline constexpr int PointsOfSail = 2;
inline constexpr int Trim = 3;
inline constexpr int TackGybe = 4;
inline constexpr int RightOfWay = 5;
inline constexpr int ApparentWind = 6;
inline constexpr int Docking = 7;
inline constexpr int FreeSail = 8;
inline constexpr int Powerboat = 9;
inline constexpr int Harbour = 10;
inline constexpr int HarbourNight = 11;
inline constexpr int ManOverboard = 17;
// The navigation courses.
inline constexpr int HarborTour = 12;
inline constexpr int NightCourse = 13;
inline constexpr int IslandTour = 14;
inline constexpr int BviTour = 15;
inline constexpr int TackMaster = 16;
inline constexpr int UiGallery = 80;
inline constexpr int Race = 40;
inline constexpr int ProvingGround = 90;
}  // namespace SceneIndices

// A lesson's scene with the phrase key of its name, in the order the menu offers them.
struct LessonScene {
    const char* sceneName;
    int buildIndex;
    std::string_view titleKey;
    // The course name of the lesson's awards in the award table; its card shows their stars. Empty for a
    // lesson without awards.
    std::string_view awardCourse = {};
};
const std::array<LessonScene, 9>& LessonScenes();

// The scenes made for the game's developers (the showcases, the interface gallery, the proving ground):
// listed as such, and whatever is earned in them stays out of the learner's save file.
bool IsDevelopmentScene(std::string_view sceneName);

void RegisterGameScenes();
