#include "game/scenes/SceneList.h"

#include "engine/core/Scene.h"
#include "game/art/HarbourShowcase.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/FreeSail.h"
#include "game/scenes/MainMenu.h"
#include "game/scenes/PointsOfSail.h"
#include "game/scenes/ProvingGround.h"
#include "game/scenes/SelectLanguageScene.h"
#include "game/scenes/UiGallery.h"

const std::array<LessonScene, 8>& LessonScenes() {
    static const std::array<LessonScene, 8> lessons{{
        {SceneNames::PointsOfSail, SceneIndices::PointsOfSail, TextKeys::lessonPointsOfSail},
        {SceneNames::Trim, SceneIndices::Trim, TextKeys::lessonSailTrim},
        {SceneNames::TackGybe, SceneIndices::TackGybe, TextKeys::lessonTackJibe},
        {SceneNames::RightOfWay, SceneIndices::RightOfWay, TextKeys::lessonRightOfWay},
        {SceneNames::ApparentWind, SceneIndices::ApparentWind, TextKeys::lessonApparentWind},
        {SceneNames::Docking, SceneIndices::Docking, TextKeys::lessonDocking},
        {SceneNames::FreeSail, SceneIndices::FreeSail, TextKeys::lessonFreeSailing},
        {SceneNames::Powerboat, SceneIndices::Powerboat, TextKeys::lessonPowerboat},
    }};
    return lessons;
}

void RegisterGameScenes() {
    using engine::SceneManager;
    SceneManager::Register(SceneNames::SelectLanguage, SceneIndices::SelectLanguage,
                           BuildSelectLanguageScene);
    SceneManager::Register(SceneNames::MainMenu, SceneIndices::MainMenu, BuildMainMenuScene);
    SceneManager::Register(SceneNames::PointsOfSail, SceneIndices::PointsOfSail, BuildPointsOfSailScene);
    SceneManager::Register(SceneNames::Harbour, SceneIndices::Harbour, art::BuildHarbourScene);
    SceneManager::Register(SceneNames::HarbourNight, SceneIndices::HarbourNight, art::BuildHarbourNightScene);
    SceneManager::Register(SceneNames::FreeSail, SceneIndices::FreeSail, BuildFreeSailScene);
    SceneManager::Register(SceneNames::ProvingGround, SceneIndices::ProvingGround, BuildProvingGround);
    SceneManager::Register(SceneNames::UiGallery, SceneIndices::UiGallery, BuildUiGallery);
}
