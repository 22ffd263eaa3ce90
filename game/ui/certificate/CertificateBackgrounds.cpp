/*
 * Paints a square certificate picture pixel by pixel from a small colour table and a few formulas.
 * PaintBackground takes the colours from LookOf and the land's outline from Skyline, then works in
 * layers: sky, land and sea first, night lights next, the sailboat last. Each layer overwrites the
 * one before, so their order matters. Positions are fractions of the side with v growing
 * downwards, which lets the same scene fit any size.
 */
#include "game/ui/certificate/CertificateBackgrounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace certificate {
namespace {

using engine::Color;

Color Mix(Color a, Color b, float t) {
    // Clamping keeps a weight outside 0..1 from overshooting either colour, and alpha is always
    // written as 1. Mixing 0.2 towards 0.6 with t = 0.25 gives 0.3.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// LookOf fills this by position, so the order of the members must match its lists. The day looks
// leave out the last value and get night = false.
struct Look {
    Color skyTop, skyLow, seaNear, seaFar, land, sun;
    bool night = false;
};

Look LookOf(Background background) {
    switch (background) {
        case Background::MarinaNight:
            return {{0.02f, 0.03f, 0.10f, 1},
                    {0.10f, 0.14f, 0.30f, 1},
                    {0.02f, 0.05f, 0.12f, 1},
                    {0.06f, 0.10f, 0.22f, 1},
                    {0.03f, 0.04f, 0.07f, 1},
                    {0.95f, 0.95f, 0.85f, 1},
                    true};
        case Background::Island:
            return {{0.20f, 0.50f, 0.85f, 1}, {0.75f, 0.88f, 0.97f, 1}, {0.05f, 0.45f, 0.55f, 1},
                    {0.20f, 0.60f, 0.70f, 1}, {0.25f, 0.50f, 0.22f, 1}, {1.0f, 0.95f, 0.7f, 1}};
        case Background::BVI:
            return {{0.15f, 0.55f, 0.90f, 1}, {0.80f, 0.93f, 0.98f, 1}, {0.00f, 0.50f, 0.60f, 1},
                    {0.15f, 0.70f, 0.75f, 1}, {0.20f, 0.55f, 0.25f, 1}, {1.0f, 0.92f, 0.6f, 1}};
        case Background::TackMaster:
            return {{0.30f, 0.40f, 0.60f, 1}, {0.85f, 0.75f, 0.65f, 1}, {0.08f, 0.25f, 0.40f, 1},
                    {0.35f, 0.45f, 0.55f, 1}, {0.30f, 0.32f, 0.35f, 1}, {1.0f, 0.75f, 0.45f, 1}};
        // The daytime marina shares the return after the switch, which also serves a value outside
        // the enumerators. Without a default label, a compiler can warn when a new background has
        // no case.
        case Background::MarinaDay:
            break;
    }
    return {{0.22f, 0.45f, 0.80f, 1}, {0.78f, 0.88f, 0.96f, 1}, {0.06f, 0.28f, 0.48f, 1},
            {0.25f, 0.50f, 0.68f, 1}, {0.30f, 0.42f, 0.30f, 1}, {1.0f, 0.96f, 0.8f, 1}};
}

// The height (0..1 of the picture, from its top) of the land's skyline at column x.
float Skyline(Background background, float x) {
    // A parabola that peaks at the centre and reaches zero one width away on either side. For
    // centre 0.5, width 0.28 and height 0.14, x = 0.64 gives d = 0.5 and a height of 0.105.
    auto hill = [](float x0, float centre, float width, float height) {
        const float d = (x0 - centre) / width;
        return d * d < 1 ? height * (1 - d * d) : 0.0f;
    };
    switch (background) {
        case Background::MarinaDay:
        case Background::MarinaNight: {
            // The town along the quay: a hill behind, roofs in steps, the lighthouse on the left.
            float h = hill(x, 0.55f, 0.5f, 0.08f);
            // Cuts the width into 28 columns, and the column number picks a repeatable roof height
            // from 0.025 up to just under 0.045. The higher of hill and roof wins: at x = 0.5
            // column 14 gives about 0.026, below the hill's 0.079.
            const float house = std::floor(x * 28);
            if (x > 0.28f && x < 0.92f)
                h = std::max(h, 0.025f + 0.02f * std::fmod(house * 7.3f, 3.0f) / 3.0f);
            if (x > 0.13f && x < 0.155f) h = std::max(h, 0.16f);
            return h;
        }
        case Background::Island:
            return std::max(hill(x, 0.5f, 0.28f, 0.14f), hill(x, 0.62f, 0.12f, 0.17f));
        case Background::BVI:
            return std::max(
                {hill(x, 0.18f, 0.16f, 0.09f), hill(x, 0.52f, 0.22f, 0.13f), hill(x, 0.86f, 0.14f, 0.07f)});
        case Background::TackMaster:
            return hill(x, 0.8f, 0.25f, 0.035f);
    }
    return 0;
}

}  // namespace

engine::Texture2D PaintBackground(Background background, int size) {
    // A zero or negative size becomes 16, so the divisions by the side below are sound.
    size = std::clamp(size, 16, 2048);
    const Look look = LookOf(background);
    engine::Texture2D picture(size, size);
    const float horizon = 0.46f;
    const float s = static_cast<float>(size);
    // The seed depends on the background alone, so repainting one starts from the same random
    // sequence. MarinaNight, with value 1, gets 7930. Adding or reordering draws below moves the
    // lights that follow.
    engine::Random random(static_cast<uint32_t>(background) * 7919u + 11u);
    for (int y = 0; y < size; ++y) {
        const float v = static_cast<float>(y) / s;
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / s;
            Color c;
            if (v < horizon) {
                c = Mix(look.skyTop, look.skyLow, v / horizon);
                // The sun, or the moon, up on the right.
                const float du = u - 0.76f, dv = v - 0.14f;
                // Inside 0.055 the disc is solid. The halo starts at 60% sun and fades to pure sky
                // at 0.12, so its outer edge does not show; halfway, at 0.0875, it is 30% sun.
                const float d = std::sqrt(du * du + dv * dv);
                if (d < 0.055f)
                    c = look.sun;
                else if (d < 0.12f)
                    c = Mix(look.sun, c, (d - 0.055f) / 0.065f * 0.6f + 0.4f);
                // Land comes after the sun so that it can cover it. The left side is the height
                // above the horizon, to be compared with the skyline.
                if (horizon - v < Skyline(background, u)) c = look.land;
            } else {
                // Runs from 0 at the horizon towards 1 at the bottom edge. The power of 0.7 brings
                // the near colour in sooner: halfway down, the mix is already about 0.62.
                const float depth = (v - horizon) / (1 - horizon);
                c = Mix(look.seaFar, look.seaNear, std::pow(depth, 0.7f));
                // Ripples catching the light, and the sun's path on the water.
                const float ripple = std::sin(u * 90.0f + std::sin(v * 40.0f) * 3.0f + v * 200.0f);
                // Both highlights weaken with depth and vanish towards the bottom. The sun's path
                // widens from 0.03 to 0.08 on each side and takes a lower ripple threshold, so it
                // looks denser than the open water.
                if (ripple > 0.93f) c = Mix(c, look.sun, 0.25f * (1 - depth));
                if (std::abs(u - 0.76f) < 0.03f + 0.05f * depth && ripple > 0.2f)
                    c = Mix(c, look.sun, 0.35f * (1 - depth));
            }
            picture.SetPixel(x, y, c);
        }
    }
    if (look.night) {
        for (int i = 0; i < size; ++i) {
            const int x = random.Range(0, size);
            // Keeps the stars in the upper 80% of the sky: for a side of 512 the bound is row 188,
            // while the horizon is at row 235.
            const int y = random.Range(0, static_cast<int>(s * horizon * 0.8f));
            picture.SetPixel(x, y, Color(0.9f, 0.92f, 1.0f, 1));
        }
        // The harbour lights along the quay, doubled in the water.
        for (int i = 0; i < 40; ++i) {
            const int x = static_cast<int>(s * (0.3f + 0.6f * random.Range(0.0f, 1.0f)));
            const int y = static_cast<int>(s * horizon) - 2 - random.Range(0, 6);
            const Color lamp(1.0f, 0.8f, 0.4f, 1);
            // Each lamp is two rows high, with six dimmer dots below the horizon as its
            // reflection. The clamps matter for small pictures: at size 16 the horizon is row 7
            // and the lowest dot would land on row 20.
            for (int dy = 0; dy < 2; ++dy) picture.SetPixel(x, std::clamp(y + dy, 0, size - 1), lamp);
            for (int dy = 3; dy < 14; dy += 2)
                picture.SetPixel(x, std::clamp(static_cast<int>(s * horizon) + dy, 0, size - 1),
                                 Mix(lamp, look.seaFar, 0.5f));
        }
    }
    // A sailboat heeling on the water, left of the middle.
    const float bx = 0.33f, by = 0.60f, mast = 0.2f;
    const Color sail = look.night ? Color(0.55f, 0.58f, 0.7f, 1) : Color(0.98f, 0.98f, 0.95f, 1);
    const Color hull = look.night ? Color(0.15f, 0.15f, 0.2f, 1) : Color(0.85f, 0.2f, 0.15f, 1);
    for (int y = 0; y < size; ++y) {
        const float v = static_cast<float>(y) / s;
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / s;
            // The masthead is at v = 0.4, above the horizon at 0.46, so the sails cross both sky
            // and sea. That is why the boat has its own pass over the finished scene.
            const float up = (by - v) / mast;  // 0 at the deck, 1 at the masthead
            const float lean = (by - v) * 0.25f;
            if (up > 0 && up < 1) {
                // Measured from the leaning mast, so both sails tilt with it. Halfway up, the mast
                // is at u = 0.355; the right sail reaches 0.41 and the left one 0.32. The left
                // sail is cut off at 80% of the height.
                const float main = u - (bx + lean);
                if (main > 0 && main < 0.11f * (1 - up)) picture.SetPixel(x, y, sail);
                if (main < 0 && main > -0.07f * (1 - up) && up < 0.8f)
                    picture.SetPixel(x, y, Mix(sail, look.skyLow, 0.15f));
            }
            // Goes from 0 at the deck to 1 at the keel line. The hull's half-width shrinks from
            // 0.09 to 0.05 on the way, around u = 0.34.
            const float below = (v - by) / 0.025f;
            if (below >= 0 && below < 1 && std::abs(u - bx - 0.01f) < 0.09f - 0.04f * below)
                picture.SetPixel(x, y, hull);
        }
    }
    return picture;
}

}  // namespace certificate
