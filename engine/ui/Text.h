#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text label. Lines break at "\n" and, with Wrap, at spaces (a word wider than the line is split). With
// rich text the markup of ParseRichText colours, bolds or sizes parts of it. Best fit picks the largest size
// between the two limits that fits the rectangle. Layout is cached and redone only when something it depends
// on changes, so setting the same text every frame costs a comparison.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Width of the longest line without wrapping; height of the text wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    // The layout in the current rectangle (text space: from its upper-left corner, y down).
    const TextLayoutResult& layout() const;
    // The size best fit chose (fontSize without best fit).
    int fontSizeUsed() const { return layout().fontSize; }
    // The caret before visible letter `index` (0..letters): its local point at the top of the line and the
    // line's height.
    Vector2 CaretLocalPosition(int index, float* lineHeight = nullptr) const;
    // The visible letter index nearest a local point, for placing a caret where the learner pressed.
    int CharIndexAtLocalPoint(Vector2 localPoint) const;

    void Populate(UiGeometry& geometry) const override;
    void Inspect(Inspector& inspector) const override;

private:
    struct Key {
        std::string text;
        bool richText;
        FontStyle style;
        int fontSize;
        float pixelScale;
        Vector2 extents;
        TextAnchor alignment;
        HorizontalWrapMode horizontal;
        VerticalWrapMode vertical;
        float lineSpacing;
        bool bestFit;
        int minSize, maxSize;
        uint64_t generation;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(Vector2 extents, HorizontalWrapMode horizontal, VerticalWrapMode vertical,
                bool bestFit) const;
    const TextLayoutResult& Cached(const Key& key, Key& cachedKey, TextLayoutResult& cache,
                                   bool& valid) const;
    float PixelScale() const;

    mutable Key _layoutKey{};
    mutable TextLayoutResult _layout;
    mutable bool _layoutValid = false;
    mutable Key _widthKey{};
    mutable TextLayoutResult _widthLayout;
    mutable bool _widthValid = false;
    mutable Key _heightKey{};
    mutable TextLayoutResult _heightLayout;
    mutable bool _heightValid = false;
};

}  // namespace engine
