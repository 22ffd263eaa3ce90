#pragma once

#include <cmath>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A panel or picture: a colour, optionally a sprite (a shape our code draws, or a renderer image), drawn
// whole or partly filled. A filled image shows `fillAmount` of itself: a bar growing from one edge
// (Horizontal, Vertical) or a sweep around the centre (Radial360, the countdown ring). The sweep is
// measured in the image's own unit square, so 25 % always covers a quarter of the image.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values for each method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped into 0..1; a NaN (a ratio of two zeros upstream) fills nothing.
    void SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Populate(UiGeometry& geometry) const override;
    void Inspect(Inspector& inspector) const override;

    float preferredWidth() const override { return sprite ? sprite->nativeSize.x : 0; }
    float preferredHeight() const override { return sprite ? sprite->nativeSize.y : 0; }
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    // The pieces drawn, as convex polygons in the unit square of the drawn area (after fill). Tests and
    // hit tests read it; `size` is the drawn size in canvas units (rounded corners depend on it).
    std::vector<std::vector<Vector2>> FilledPieces(Vector2 size) const;

private:
    float _fillAmount = 1;
};

}  // namespace engine
