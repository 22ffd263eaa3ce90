/*
 * Ties scene names and build indices to the functions that build the scenes, and lists the lessons
 * for the menu. Registration wraps a builder so that the save file is switched to the right mode
 * before the builder runs. Which mode that is depends on the short list of development scenes, so
 * a new showcase has to be added there as well as registered. A lesson likewise needs both a
 * registration and a row in the lesson table.
 */
#include "game/scenes/SceneList.h"

#include "engine/core/Scene.h"
#include "game/art/HarbourShowcase.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/ApparentWind.h"
#include "game/scenes/Docking.h"
#include "game/scenes/FreeSail.h"
#include "game/scenes/MainMenu.h"
#include "game/scenes/ManOverboard.h"
#include "game/scenes/NavCourse.h"
#include "game/scenes/PointsOfSail.h"
#include "game/scenes/Powerboat.h"
#include "game/scenes/ProvingGround.h"
#include "game/scenes/Race.h"
#include "game/scenes/RightOfWay.h"
#include "game/scenes/SelectLanguageScene.h"
#include "game/scenes/TackGybe.h"
#include "game/scenes/Trim.h"
#include "game/scenes/UiGallery.h"

// The table is created on the first call and lives until the program ends, so the returned
// reference stays valid. Rows without a fourth value get an empty awardCourse. The size is fixed
// at nine: an extra row does not compile, but a removed one leaves a last entry with a null
// sceneName unless the size is lowered too.
const std::array<LessonScene, 9>& LessonScenes() {
    static const std::array<LessonScene, 9> lessons{{
        {SceneNames::PointsOfSail, SceneIndices::PointsOfSail, TextKeys::lessonPointsOfSail,
         "Points of Sail"},
        {SceneNames::Trim, SceneIndices::Trim, TextKeys::lessonSailTrim, "Trimming"},
        {SceneNames::TackGybe, SceneIndices::TackGybe, TextKeys::lessonTackJibe, "Tacking / Jibing"},
        {SceneNames::RightOfWay, SceneIndices::RightOfWay, TextKeys::lessonRightOfWay, "Right of Way"},
        {SceneNames::ApparentWind, SceneIndices::ApparentWind, TextKeys::lessonApparentWind, "Apparent Wind"},
        {SceneNames::Docking, SceneIndices::Docking, TextKeys::lessonDocking, "Docking"},
        {SceneNames::ManOverboard, SceneIndices::ManOverboard, TextKeys::lessonManOverboard},
        {SceneNames::FreeSail, SceneIndices::FreeSail, TextKeys::lessonFreeSailing},
        {SceneNames::Powerboat, SceneIndices::Powerboat, TextKeys::lessonPowerboat},
    }};
    return lessons;
}

// Compares the characters, not the pointers, so a name built at run time matches too. The match is
// exact and case-sensitive.
bool IsDevelopmentScene(std::string_view sceneName) {
    for (std::string_view name :
         {SceneNames::Harbour, SceneNames::HarbourNight, SceneNames::ProvingGround, SceneNames::UiGallery}) {
        if (name == sceneName) return true;
    }
    return false;
}

namespace {

// Every scene is built with the save file in the state it needs: a development scene works on a copy of the
// learner's progress that is dropped when a learner's scene loads again.
void RegisterScene(const char* name, int buildIndex, void (*build)(engine::Scene&)) {
    const bool development = IsDevelopmentScene(name);
    // The flag and the builder are captured by value, because the parameters of RegisterScene are
    // gone by the time a stored builder runs.
    engine::SceneManager::Register(name, buildIndex, [build, development](engine::Scene& scene) {
        // A development scene calls instance(), so that there is a save manager to sandbox. A
        // learner's scene asks just for an existing one, because without a manager there is no
        // sandbox to leave.
        if (development) {
            SaveDataManager::instance().SetSandboxed(true);
        } else if (SaveDataManager* save = SaveDataManager::existingInstance()) {
            save->SetSandboxed(false);
        }
        // The builder runs last, so progress it reads or writes already goes through the chosen
        // mode.
        build(scene);
    });
}

}  // namespace

// The order of these calls follows neither the build index nor the menu; the index is passed
// explicitly and the menu order comes from LessonScenes.
void RegisterGameScenes() {
    RegisterScene(SceneNames::SelectLanguage, SceneIndices::SelectLanguage, BuildSelectLanguageScene);
    RegisterScene(SceneNames::MainMenu, SceneIndices::MainMenu, BuildMainMenuScene);
    RegisterScene(SceneNames::PointsOfSail, SceneIndices::PointsOfSail, BuildPointsOfSailScene);
    RegisterScene(SceneNames::Harbour, SceneIndices::Harbour, art::BuildHarbourScene);
    RegisterScene(SceneNames::HarbourNight, SceneIndices::HarbourNight, art::BuildHarbourNightScene);
    RegisterScene(SceneNames::FreeSail, SceneIndices::FreeSail, BuildFreeSailScene);
    RegisterScene(SceneNames::RightOfWay, SceneIndices::RightOfWay, BuildRightOfWayScene);
    RegisterScene(SceneNames::Docking, SceneIndices::Docking, BuildDockingScene);
    RegisterScene(SceneNames::ManOverboard, SceneIndices::ManOverboard, BuildManOverboardScene);
    RegisterScene(SceneNames::ProvingGround, SceneIndices::ProvingGround, BuildProvingGround);
    RegisterScene(SceneNames::UiGallery, SceneIndices::UiGallery, BuildUiGallery);
    // The sail trim lesson.
    RegisterScene(SceneNames::Trim, SceneIndices::Trim, BuildTrimScene);
    // The tacking and jibing lesson.
    RegisterScene(SceneNames::TackGybe, SceneIndices::TackGybe, BuildTackGybeScene);
    // The apparent wind lesson.
    RegisterScene(SceneNames::ApparentWind, SceneIndices::ApparentWind, BuildApparentWindScene);
    // The navigation courses.
    RegisterScene(SceneNames::HarborTour, SceneIndices::HarborTour, BuildHarborTourScene);
    RegisterScene(SceneNames::NightCourse, SceneIndices::NightCourse, BuildNightCourseScene);
    RegisterScene(SceneNames::IslandTour, SceneIndices::IslandTour, BuildIslandTourScene);
    RegisterScene(SceneNames::BviTour, SceneIndices::BviTour, BuildBviTourScene);
    RegisterScene(SceneNames::TackMaster, SceneIndices::TackMaster, BuildTackMasterScene);
    RegisterScene(SceneNames::Powerboat, SceneIndices::Powerboat, BuildPowerboatScene);
    RegisterScene(SceneNames::Race, SceneIndices::Race, BuildRaceScene);
}
