/*
 * Lays out a flat menu on one canvas: the title, a grid of lesson buttons and the options button.
 * The lessons are filtered before the grid is measured, because the number left decides the rows
 * and how each row is centred. Each lesson button carries its own LevelLoader, which its click
 * starts, while the options button goes through the game manager.
 */
#include "game/scenes/MainMenuScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/SceneList.h"
#include "game/ui/UiKit.h"

void BuildMainMenuScene(engine::Scene& /*scene*/) {
    namespace Palette = UiKit::Palette;
    GameManager::instance();
    engine::GameObject& canvas = UiKit::Canvas("Canvas", 0);
    UiKit::Rect(canvas).Stretch();
    engine::Transform& root = canvas.transform();
    UiKit::Cover("Background", root, Palette::cover);

    engine::Text& title = UiKit::Label("Title", root, {900, 110}, {0, 260}, "Bowline", 84);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    UiKit::Phrase("Subtitle", root, {900, 50}, {0, 184}, TextKeys::mmChooseLesson, 32,
                  engine::TextAnchor::MiddleCenter, Palette::mutedText);

    // Holds pointers, not copies, so the entries of LessonScenes() must stay put while the buttons
    // are built. A lesson whose scene does not exist leaves no gap in the grid.
    std::vector<const LessonScene*> lessons;
    for (const LessonScene& lesson : LessonScenes()) {
        if (engine::SceneManager::Exists(lesson.sceneName)) lessons.push_back(&lesson);
    }
    engine::GameObject& list = UiKit::Node("Lessons", &root);
    UiKit::Rect(list).SetSizeDelta({1100, 340});
    UiKit::Rect(list).SetAnchoredPosition({0, -10});
    const int columns = 3;
    const engine::Vector2 size{340, 72};
    // Rounds up, so a part-filled row counts: 7 lessons give (7 + 2) / 3 = 3 rows, and none give
    // 0.
    const int rows = (static_cast<int>(lessons.size()) + columns - 1) / columns;
    for (int i = 0; i < static_cast<int>(lessons.size()); ++i) {
        const int row = i / columns, column = i % columns;
        // A short last row is centred on its own count. With 7 lessons the third row holds one, so
        // its x is 0, while a full row sits at -364, 0 and 364.
        const int inRow = std::min(columns, static_cast<int>(lessons.size()) - row * columns);
        const float x = (column - (inRow - 1) * 0.5f) * (size.x + 24);
        const float y = ((rows - 1) * 0.5f - row) * (size.y + 20);
        engine::Button& button =
            UiKit::Button(std::string(lessons[i]->sceneName) + "Button", list.transform(), size, {x, y},
                          lessons[i]->titleKey, Palette::primary, 28);
        LevelLoader& loader = button.gameObject().AddComponent<LevelLoader>();
        loader.sceneToLoad = SceneReference(lessons[i]->sceneName);
        engine::Ref<LevelLoader> ref(loader);
        button.onClick.AddListener([ref] {
            if (ref) ref->LoadLevel();
        });
    }

    engine::Button& options =
        UiKit::Button("OptionsButton", root, {300, 64}, {0, -290}, TextKeys::uiOptions, Palette::secondary);
    options.onClick.AddListener([] {
        GameManager& manager = GameManager::instance();
        manager.PauseGame();
        manager.PressedOptionsButton();
    });
}
