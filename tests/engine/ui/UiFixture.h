#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

namespace ui_test {

using namespace engine;

// An engine with an 800 x 600 screen, one canvas and a direct line into the event system (the engine's own
// input is not read, so every pointer event in a test is one the test fed).
class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        UiSystem::SetScreenSize({800, 600});
        EventSystem::current().pollInput = false;
        canvasObject = &GameObject::CreateWith<RectTransform>("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    static RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

    // A panel with anchors together at `anchor`, its pivot there too, offset by `position`.
    GameObject& Panel(const std::string& name, GameObject& parent, Vector2 size, Vector2 position = {0, 0},
                      Vector2 anchor = {0.5f, 0.5f}, bool withImage = true) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent.transform());
        auto& rt = Rect(go);
        rt.SetAnchors(anchor, anchor);
        rt.SetPivot(anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        if (withImage) go.AddComponent<Image>();
        return go;
    }
    GameObject& Panel(const std::string& name, Vector2 size, Vector2 position = {0, 0},
                      bool withImage = true) {
        return Panel(name, *canvasObject, size, position, {0.5f, 0.5f}, withImage);
    }

    void Feed(int id, PointerInput::Phase phase, Vector2 at) {
        EventSystem::current().Feed({id, phase, at, {}});
    }
    void Down(Vector2 at, int id = kMousePointerId) { Feed(id, PointerInput::Phase::Down, at); }
    void MoveTo(Vector2 at, int id = kMousePointerId) { Feed(id, PointerInput::Phase::Move, at); }
    void Up(Vector2 at, int id = kMousePointerId) { Feed(id, PointerInput::Phase::Up, at); }
    void Tap(Vector2 at, int id = kMousePointerId) {
        Down(at, id);
        Up(at, id);
    }
    // Press at `from`, move there in `steps` steps, release.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int id = kMousePointerId) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / steps), id);
        Up(to, id);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace ui_test
