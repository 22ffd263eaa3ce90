// Laying out and building a full screen of text: the cost the interface adds to a frame that is all text
// (an instruction slide, the language menu), with and without the layout cache doing its work.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

const char* kLines[] = {
    "Am Wind segeln: die Schot dicht holen, bis das Vorliek nicht mehr killt.",
    "Close hauled: sheet in until the luff stops flapping, then bear away a little.",
    "<color=#1E90FF>Halse</color> und <b>Wende</b>: Ruder legen, Großbaum über, Fock übernehmen.",
    "Raumschots läuft das Boot am schnellsten; vor dem Wind droht eine Patenthalse.",
    "Right of way: starboard tack over port, leeward over windward, overtaking keeps clear.",
    "Mann über Bord! Rettungsring werfen, Sichtkontakt halten, Q-Wende fahren.",
};

// A 1280 x 720 screen filled with 32 rows of 18-unit text, each row the full width.
struct TextScreen {
    // The engine member is declared first, so it is running before this body creates any object
    // and is torn down last.
    TextScreen() {
        Log::SetEcho(false);
        UiSystem::SetScreenSize({1280, 720});
        // Input polling is switched off for the event system that this engine uses.
        EventSystem::current().pollInput = false;
        auto& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        for (int row = 0; row < 32; ++row) {
            auto& go =
                GameObject::CreateWith<RectTransform>("Row" + std::to_string(row), &canvasObject.transform());
            auto& rt = static_cast<RectTransform&>(go.transform());
            // The anchors stretch a row along the canvas's top edge and the pivot sits at the
            // row's own top, so the y offsets below count down from the top. Row 0 starts 10 units
            // down; row 31 starts at 692 and ends at 714, still inside the 720.
            rt.SetAnchors({0, 1}, {1, 1});
            rt.SetPivot({0.5f, 1});
            rt.SetSizeDelta({-20, 22});
            rt.SetAnchoredPosition({0, -10.0f - row * 22.0f});
            auto& text = go.AddComponent<Text>();
            text.fontSize = 18;
            text.text = std::string(kLines[row % 6]) + " " + kLines[(row + 1) % 6];
            texts.push_back(&text);
        }
        // One frame runs here, before the timing loop, so first-frame work stays out of the
        // figures.
        engine.Step(1.0f / 60);
    }
    Engine engine{7};
    // Borrowed pointers; the scene's objects own the components.
    std::vector<Text*> texts;
};

void BM_FullScreenText_LayoutAndBuild(benchmark::State& state) {
    TextScreen screen;
    size_t glyphs = 0;
    int flip = 0;
    for (auto _ : state) {
        // A changed character in every row forces every row to be laid out again.
        ++flip;
        // Every line ends in an ASCII full stop, so replacing the last byte never cuts a
        // multi-byte character such as the ß in Großbaum. Alternating two marks makes the string
        // differ from the one of the iteration before.
        for (Text* t : screen.texts) t->text.back() = (flip & 1) ? '!' : '?';
        const DrawList2D& list = UiSystem::BuildDrawList(1280, 720);
        // A glyph is counted as a quad of four vertices, so 8000 vertices report 2000.
        glyphs = list.vertices.size() / 4;
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_FullScreenText_LayoutAndBuild)->Unit(benchmark::kMicrosecond);

// No text changes between iterations, so comparing this time with the one above shows what the
// repeated layout costs.
void BM_FullScreenText_BuildCached(benchmark::State& state) {
    TextScreen screen;
    for (auto _ : state) {
        const DrawList2D& list = UiSystem::BuildDrawList(1280, 720);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_FullScreenText_BuildCached)->Unit(benchmark::kMicrosecond);

// Times the layout call alone, with no canvas and no draw list. All the lines form one paragraph,
// wrapped to a width of 400; the engine must exist before the fonts are asked for.
void BM_LayoutParagraph(benchmark::State& state) {
    Engine engine{7};
    Log::SetEcho(false);
    std::string paragraph;
    for (const char* line : kLines) paragraph += std::string(line) + " ";
    TextSettings settings;
    settings.text = paragraph;
    settings.fontSize = 18;
    settings.extents = {400, 0};
    for (auto _ : state) {
        auto result = LayoutText(UiSystem::fonts(), settings);
        benchmark::DoNotOptimize(result.glyphs.data());
    }
}
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
