#pragma once

// The interface as a whole: screen size, layout, drawing and hit testing for every active canvas.
//
// Screen points everywhere in the interface (pointer positions, hit tests, RectTransform::ScreenRect) are
// pixels from the bottom-left corner of the window, y up — the convention of Input — and under a root canvas
// they equal canvas world space. Only the draw list turns them over for the renderer.
//
// For the renderer — what BuildDrawList hands over each frame:
// - Positions are screen pixels, origin at the TOP-left corner of the window, y growing downward (the
//   DrawList2D convention), for a screen of the size given to BuildDrawList. Draw the list after the 3D view,
//   over it, with depth test and face culling off (triangles come in either winding), in command order: it is
//   back to front.
// - Blending: straight (not premultiplied) alpha, src = SRC_ALPHA, dst = ONE_MINUS_SRC_ALPHA. Vertex
//   colours are linear 0..1 floats and already include every alpha the widgets multiply in.
// - DrawCommand2D::texture:
//     None      — flat colour: output the vertex colour; ignore uv.
//     FontAtlas — the single-channel glyph atlas from UiSystem::fontAtlas(): output vertex colour with its
//                 alpha multiplied by the atlas coverage at uv. uv is normalised over the atlas's current
//                 width and height, v = 0 at the atlas's first row. Re-upload the atlas (R8, linear
//                 filtering, clamp) whenever its `version` differs from the one you uploaded; its size can
//                 change between versions.
//     Image     — the image with DrawCommand2D::imageId in the renderer's image cache (a sprite's
//                 Sprite::imageId), multiplied by the vertex colour; uv normalised, v = 0 at the image's
//                 top row.
// - clip, when its width is non-zero, is a scissor rectangle (x, y, width, height) in the same top-left
//   pixel space: glScissor(x, screenHeight - y - height, width, height).
// - Each command draws indexCount indices from firstIndex as a triangle list into `vertices`.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class CanvasGroupRegistry;
class GameObject;
class Graphic;
class FontLibrary;
class RectTransform;

struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it draws with
    int depth = 0;             // draw position; a higher one is drawn later, on top
};

class UiSystem : public EngineModule {
public:
    UiSystem();
    ~UiSystem() override;

    // The screen the canvases cover, in pixels. The window code sets it on start and on every resize; a
    // headless run keeps the size it was given (1280 x 720 until told otherwise).
    static void SetScreenSize(Vector2 size);
    static Vector2 screenSize();
    // Canvas world space to screen points and back (the same pixels under a root canvas; kept as functions so
    // the one place that knows it is here).
    static Vector2 WorldToScreen(Vector3 world);
    static Vector3 ScreenToWorld(Vector2 screen);

    // Places every rectangle and runs the layout groups and size fitters. Drawing and hit testing do this
    // first; call it after changing a layout when you need the result at once.
    static void UpdateLayout();

    // The frame's draw list for all active canvases on a screen of that size (see the note above).
    static const DrawList2D& BuildDrawList(int screenWidth, int screenHeight);
    // The draw list of one root canvas alone (an offscreen-only one included) laid out on a screen of that
    // size. The screen size stays changed: the caller sets it back.
    static const DrawList2D& BuildDrawListFor(const Canvas& canvas, int screenWidth, int screenHeight);
    static const FontAtlasImage& fontAtlas();
    static FontLibrary& fonts();
    // The learner's text size (1 = as designed, up to 1.5): every text grows by it as far as its box
    // allows, and never shrinks below its designed size for it.
    static float textScale();
    static void SetTextScale(float scale);

    // Every raycast-target graphic under the screen pixel, topmost first. Hidden objects, disabled
    // graphics, graphics outside their mask and subtrees of a group that does not block raycasts are skipped.
    static std::vector<UiRaycastHit> RaycastAll(Vector2 screenPoint);
    // The object of the topmost hit, or none.
    static GameObject* RaycastTop(Vector2 screenPoint);

    // A press and release on the centre of the element, through the event system, as a learner's tap would
    // be. True when the element (or something inside it) was the topmost thing there; otherwise `problem`
    // says why (hidden, not on a canvas, covered by another element) and the tap still lands where it lands.
    static bool Click(GameObject& target, std::string* problem = nullptr);

    // Root canvases in drawing order (nested canvases with overrideSorting included).
    static std::vector<Canvas*> SortedCanvases();

    // The canvas groups of this engine's interface, by object (each group enters and leaves it itself).
    static const std::shared_ptr<CanvasGroupRegistry>& canvasGroups();

    struct State;

private:
    static UiSystem& Instance();
    static const DrawList2D& BuildList(const Canvas* only, int screenWidth, int screenHeight);
    std::unique_ptr<State> _state;
};

// Lays out a subtree now (the layout morph of a panel forces this after changing sizes).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
