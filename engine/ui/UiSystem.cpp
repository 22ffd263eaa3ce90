/*
 * Lays out the canvases, flattens them into one back-to-front list of graphics, and answers
 * drawing and hit-testing requests from that list. UpdateLayout sorts the canvases, sizes their
 * rectangles, then walks each hierarchy, carrying group opacity, raycast blocking and mask
 * clipping down to the graphics it records. Building a draw list reads those items forwards, while
 * raycasts read them backwards. The items hold raw pointers in shared module state, so both
 * refresh the layout before using them. Click combines a raycast with pointer events to act out a
 * tap.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroupRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiSystem::State {
    Vector2 screen{1280, 720};
    float textScale = 1;
    FontLibrary fonts;
    DrawList2D list;
    // One graphic with everything inherited on the way down to it, so drawing and hit testing need
    // not climb the hierarchy again.
    struct Item {
        Graphic* graphic = nullptr;
        // The canvas whose walk recorded the graphic. A nested canvas without its own sorting does
        // not appear here; its graphics carry the enclosing one.
        Canvas* canvas = nullptr;
        bool clipped = false;
        // Meaningful only while clipped is true.
        UiRect clip;
        float alpha = 1;
        bool blocksRaycasts = true;
    };
    std::vector<Item> items;
    std::vector<Canvas*> sortRoots;
    // Shared so that whoever copies the pointer can keep the registry alive beyond this state.
    std::shared_ptr<CanvasGroupRegistry> groups = std::make_shared<CanvasGroupRegistry>();
};

namespace {

struct Context {
    bool clipped = false;
    UiRect clip;
    float alpha = 1;
    bool blocksRaycasts = true;
};

void ApplyObject(const GameObject& go, Context& ctx, CanvasGroupRegistry& registry) {
    if (const std::vector<CanvasGroup*>* groups = registry.On(go)) {
        for (const CanvasGroup* group : *groups) {
            if (!group->enabled()) continue;
            if (group->ignoreParentGroups) {
                ctx.alpha = group->alpha;
                ctx.blocksRaycasts = group->blocksRaycasts;
            } else {
                ctx.alpha *= group->alpha;
                ctx.blocksRaycasts = ctx.blocksRaycasts && group->blocksRaycasts;
            }
        }
    }
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&go.transform())) {
            UiRect r = rt->ScreenRect();
            // The first mask sets the clip outright, since there is no earlier area to intersect
            // with; later masks can only narrow it.
            ctx.clip = ctx.clipped ? ctx.clip.Intersect(r) : r;
            ctx.clipped = true;
        }
    }
}

// The groups and masks above a nested canvas that draws on its own.
Context ContextAbove(const GameObject& go) {
    std::vector<const GameObject*> chain;
    // Starts at the parent, because the walk in UpdateLayout applies the object's own groups and
    // mask itself.
    for (Transform* t = go.transform().parent(); t; t = t->parent()) chain.push_back(&t->gameObject());
    Context ctx;
    CanvasGroupRegistry& registry = *UiSystem::canvasGroups();
    // Runs from the outermost ancestor inwards, so that a group ignoring its parents discards what
    // was gathered above it and not what lies below.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyObject(**it, ctx, registry);
    return ctx;
}

void RunControllers(GameObject& go, bool horizontal) {
    std::vector<ILayoutController*> self, children;
    for (auto& c : go.components()) {
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (!controller || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<ILayoutSelfController*>(c.get()) ? self : children).push_back(controller);
    }
    // Controllers that size the object itself go first, so those arranging its children work with
    // the settled size.
    for (auto* c : self) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (auto* c : children) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
}

// Works from parent to child along one axis. A child without a RectTransform ends the descent
// there, so rectangles below it are not laid out.
void LayoutPass(RectTransform& rt, bool horizontal) {
    rt.Sync();
    RunControllers(rt.gameObject(), horizontal);
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* c = dynamic_cast<RectTransform*>(child)) LayoutPass(*c, horizontal);
    }
}

// Maps y to height - y: on a 720 high screen, y 700 becomes 20. The translation sits in column 3
// because the matrix is indexed by column first.
Matrix4 ScreenFlip(float height) {
    Matrix4 flip(1);
    flip[1][1] = -1;
    flip[3][1] = height;
    return flip;
}

}  // namespace

UiSystem::UiSystem() : _state(std::make_unique<State>()) {}
UiSystem::~UiSystem() = default;

const std::shared_ptr<CanvasGroupRegistry>& UiSystem::canvasGroups() {
    return Instance()._state->groups;
}

UiSystem& UiSystem::Instance() {
    return Engine::Get().Module<UiSystem>();
}

void UiSystem::SetScreenSize(Vector2 size) {
    // Keeps both sides at 1 or more, so a zero-sized window still gives a usable screen.
    Instance()._state->screen = glm::max(size, Vector2(1));
}
Vector2 UiSystem::screenSize() {
    return Instance()._state->screen;
}

Vector2 UiSystem::WorldToScreen(Vector3 world) {
    return {world.x, world.y};
}
Vector3 UiSystem::ScreenToWorld(Vector2 screen) {
    return {screen.x, screen.y, 0};
}

FontLibrary& UiSystem::fonts() {
    return Instance()._state->fonts;
}
float UiSystem::textScale() {
    return Instance()._state->textScale;
}
void UiSystem::SetTextScale(float scale) {
    // Anything outside the offered sizes (or not a number) is a slip: the designed size stands.
    Instance()._state->textScale = scale >= 1 && scale <= 2 ? scale : 1.0f;
}
const FontAtlasImage& UiSystem::fontAtlas() {
    return Instance()._state->fonts.atlas();
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>()) {
        if (!dynamic_cast<RectTransform*>(&c->transform())) continue;
        if (c->isRootCanvas() || c->overrideSorting) roots.push_back(c);
    }
    // Canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiSystem::UpdateLayout() {
    State& s = *Instance()._state;
    s.sortRoots = SortedCanvases();
    std::vector<RectTransform*> trees;
    for (Canvas* c : s.sortRoots) {
        // Nested canvases are left out because the pass from their root canvas already descends
        // into them.
        if (c->isRootCanvas()) trees.push_back(&c->rectTransform());
    }
    for (RectTransform* t : trees) LayoutPass(*t, true);
    // Heights come after every width is final, since a height may depend on the width, as with
    // wrapped text.
    for (RectTransform* t : trees) LayoutPass(*t, false);

    s.items.clear();
    for (Canvas* root : s.sortRoots) {
        Context rootCtx = root->isRootCanvas() ? Context{} : ContextAbove(root->gameObject());
        // Depth-first in hierarchy order: later siblings draw on top.
        auto visit = [&](auto& self, GameObject& go, Context ctx) -> void {
            if (!go.activeSelf()) return;
            // The starting canvas is exempt; otherwise one with overrideSorting would end its own
            // walk at once.
            if (&go != &root->gameObject()) {
                if (auto* nested = go.GetComponent<Canvas>();
                    nested && nested->enabled() && nested->overrideSorting) {
                    return;  // draws in its own place in the sorting
                }
            }
            ApplyObject(go, ctx, *s.groups);
            for (auto* g : go.GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                s.items.push_back({g, root, ctx.clipped, ctx.clip, ctx.alpha, ctx.blocksRaycasts});
            }
            for (Transform* child : go.transform().children()) self(self, child->gameObject(), ctx);
        };
        // The walk checks only activeSelf, so inactive ancestors above the starting canvas must be
        // ruled out here.
        if (root->gameObject().activeInHierarchy()) visit(visit, root->gameObject(), rootCtx);
    }
}

namespace {

// Whether an item of `root` goes into a list built for `only` (none: the screen's list).
bool DrawsInto(const Canvas* root, const Canvas* only) {
    if (only) return root == only;
    return !root || !root->offscreenOnly;
}

}  // namespace

const DrawList2D& UiSystem::BuildDrawList(int screenWidth, int screenHeight) {
    return BuildList(nullptr, screenWidth, screenHeight);
}

const DrawList2D& UiSystem::BuildDrawListFor(const Canvas& canvas, int screenWidth, int screenHeight) {
    return BuildList(&canvas, screenWidth, screenHeight);
}

// Makes at most two passes, and returns the second one's list whatever the atlas did during it.
const DrawList2D& UiSystem::BuildList(const Canvas* only, int screenWidth, int screenHeight) {
    SetScreenSize(Vector2(screenWidth, screenHeight));
    State& s = *Instance()._state;
    for (int attempt = 0; attempt < 2; ++attempt) {
        UpdateLayout();
        s.list.Clear();
        // Taken before any graphic is populated, to be compared once all of them have placed their
        // letters.
        uint64_t generation = s.fonts.generation();
        const int atlasWidth = s.fonts.atlas().width, atlasHeight = s.fonts.atlas().height;
        UiGeometry geometry(s.list);
        Matrix4 flip = ScreenFlip(s.screen.y);
        for (const auto& item : s.items) {
            if (item.alpha <= 0 || !DrawsInto(item.canvas, only)) continue;
            // An empty mask must drop the item here: a clip of zero width in the draw list means
            // no clipping, so the graphic would show in full.
            if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
            // Masks are kept in screen points (y up); the draw list counts from the top.
            Vector4 clip = item.clipped ? Vector4(item.clip.x, s.screen.y - item.clip.yMax(), item.clip.width,
                                                  item.clip.height)
                                        : Vector4(0);
            geometry.Begin(flip * item.graphic->transform().localToWorldMatrix(), clip, item.alpha);
            item.graphic->Populate(geometry);
        }
        // A full atlas starts afresh mid-build, and a growing one changes the size its coordinates are
        // measured in; either way the letters placed before it point at stale places, so build again.
        if (generation == s.fonts.generation() && atlasWidth == s.fonts.atlas().width &&
            atlasHeight == s.fonts.atlas().height) {
            break;
        }
    }
    return s.list;
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vector2 screenPoint) {
    UpdateLayout();
    State& s = *Instance()._state;
    std::vector<UiRaycastHit> hits;
    // The signed index lets an empty list start at -1 and skip the loop. Going backwards yields
    // the topmost hit first.
    for (int i = static_cast<int>(s.items.size()) - 1; i >= 0; --i) {
        const auto& item = s.items[i];
        // Alpha is not tested, so a fully transparent graphic is skipped when drawing yet can
        // still catch the pointer.
        if (!item.graphic->raycastTarget || !item.blocksRaycasts || !DrawsInto(item.canvas, nullptr)) continue;
        if (item.clipped && !item.clip.Contains(screenPoint)) continue;
        auto& rt = item.graphic->rectTransform();
        Vector2 local;
        // Tested in the graphic's own space, so its rotation and scale are accounted for; the
        // graphic then has the last word through RaycastLocal.
        if (!rt.ScreenPointToLocalPoint(screenPoint, local) || !rt.rect().Contains(local)) continue;
        if (!item.graphic->RaycastLocal(local)) continue;
        hits.push_back({&item.graphic->gameObject(), item.graphic, item.canvas, i});
    }
    return hits;
}

GameObject* UiSystem::RaycastTop(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// The early refusals send no events. Once the layout is updated the tap is always delivered, even
// when something else covers the target.
bool UiSystem::Click(GameObject& target, std::string* problem) {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    const std::string path = target.transform().Path();
    if (!target.activeInHierarchy()) return fail("'" + path + "' is not active");
    auto* rt = dynamic_cast<RectTransform*>(&target.transform());
    if (!rt) return fail("'" + path + "' is not an interface element");
    if (!target.GetComponentInParent<Canvas>()) return fail("'" + path + "' is not on a canvas");
    UpdateLayout();
    Vector2 centre = rt->ScreenCenter();
    GameObject* top = RaycastTop(centre);
    // A hit on a descendant counts as well, such as the label inside a button.
    bool reached = top && (top == &target || top->transform().IsChildOf(target.transform()));
    // Copied before the events go out, because their handlers may destroy or move the object.
    std::string topPath = top ? top->transform().Path() : std::string();
    auto& events = EventSystem::current();
    events.Feed({kScriptedPointerId, PointerInput::Phase::Down, centre, {}});
    events.Feed({kScriptedPointerId, PointerInput::Phase::Up, centre, {}});
    if (reached) return true;
    return fail(top ? "'" + path + "' is covered by '" + topPath + "'"
                    : "nothing at the centre of '" + path + "' catches the pointer");
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Only this subtree is laid out: controllers above it do not run, and the recorded draw items
    // stay as they were until the next UpdateLayout.
    root.SyncChain();
    LayoutPass(root, true);
    LayoutPass(root, false);
}

}  // namespace engine
