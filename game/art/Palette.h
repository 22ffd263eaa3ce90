/*
 * Named colours shared by the model builders, with channels from 0 to 1 and a fourth value of 1
 * throughout. Being inline constexpr, they can sit in a header that several sources include
 * without clashing at link time. Changing one recolours every model that uses it.
 */
#pragma once

// The harbour's colours, picked together so every model belongs to the same bright, friendly place.

#include "engine/core/Math.h"

namespace art::palette {

using engine::Color;

inline constexpr Color HullWhite{0.95f, 0.95f, 0.93f, 1};
inline constexpr Color Navy{0.13f, 0.24f, 0.50f, 1};
inline constexpr Color Teal{0.07f, 0.50f, 0.55f, 1};
inline constexpr Color Signal{0.85f, 0.20f, 0.17f, 1};
inline constexpr Color Antifouling{0.52f, 0.14f, 0.13f, 1};
inline constexpr Color DarkBottom{0.16f, 0.19f, 0.27f, 1};
inline constexpr Color Teak{0.66f, 0.46f, 0.27f, 1};
inline constexpr Color TeakDark{0.52f, 0.35f, 0.19f, 1};
inline constexpr Color Trampoline{0.18f, 0.20f, 0.24f, 1};
inline constexpr Color Aluminium{0.80f, 0.82f, 0.85f, 1};
inline constexpr Color Steel{0.55f, 0.57f, 0.60f, 1};
inline constexpr Color Rubber{0.16f, 0.16f, 0.17f, 1};
inline constexpr Color SailCream{0.97f, 0.94f, 0.84f, 1};
inline constexpr Color Glass{0.30f, 0.45f, 0.55f, 1};
inline constexpr Color Cushion{0.20f, 0.36f, 0.62f, 1};
inline constexpr Color EngineGrey{0.22f, 0.23f, 0.25f, 1};
// 0.05 below HullWhite in red, green and blue, so a white engine cowl still stands out against a
// white hull.
inline constexpr Color EngineWhite{0.90f, 0.90f, 0.88f, 1};

inline constexpr Color MarkRed{0.86f, 0.16f, 0.13f, 1};
inline constexpr Color MarkGreen{0.10f, 0.58f, 0.27f, 1};
inline constexpr Color MarkYellow{0.98f, 0.80f, 0.10f, 1};
// Also colours the powerboat's dash and wheel rim, so a change here shows there too.
inline constexpr Color MarkBlack{0.12f, 0.12f, 0.13f, 1};
inline constexpr Color RaceOrange{1.00f, 0.50f, 0.08f, 1};
inline constexpr Color BuoyWhite{0.96f, 0.96f, 0.95f, 1};
inline constexpr Color BuoyBlue{0.15f, 0.40f, 0.80f, 1};

inline constexpr Color LanternRed{1.0f, 0.25f, 0.2f, 1};
inline constexpr Color LanternGreen{0.3f, 1.0f, 0.45f, 1};
inline constexpr Color LanternWhite{1.0f, 0.97f, 0.85f, 1};
inline constexpr Color LanternYellow{1.0f, 0.85f, 0.3f, 1};

inline constexpr Color Sand{0.91f, 0.81f, 0.56f, 1};
// Darker than Sand but also greyer: red drops from 0.91 to 0.80, blue only from 0.56 to 0.52.
inline constexpr Color WetSand{0.80f, 0.71f, 0.52f, 1};
inline constexpr Color Grass{0.44f, 0.67f, 0.30f, 1};
inline constexpr Color GrassDark{0.33f, 0.55f, 0.25f, 1};
inline constexpr Color Rock{0.56f, 0.55f, 0.52f, 1};
inline constexpr Color RockDark{0.43f, 0.42f, 0.41f, 1};
inline constexpr Color Bark{0.45f, 0.31f, 0.19f, 1};
inline constexpr Color Leaves{0.22f, 0.52f, 0.26f, 1};
inline constexpr Color LeavesLight{0.35f, 0.63f, 0.28f, 1};

inline constexpr Color Plank{0.60f, 0.52f, 0.42f, 1};
// About five sixths of Plank in each channel (0.60 to 0.50, 0.42 to 0.35), which darkens the wood
// without shifting its hue. Scale both together to keep that.
inline constexpr Color PlankDark{0.50f, 0.43f, 0.35f, 1};
inline constexpr Color Float{0.35f, 0.37f, 0.40f, 1};
inline constexpr Color Pile{0.40f, 0.30f, 0.22f, 1};
inline constexpr Color Stone{0.64f, 0.62f, 0.58f, 1};

inline constexpr Color WallWhite{0.96f, 0.94f, 0.89f, 1};
inline constexpr Color WallYellow{0.97f, 0.86f, 0.58f, 1};
inline constexpr Color WallBlue{0.62f, 0.78f, 0.88f, 1};
inline constexpr Color WallPink{0.95f, 0.72f, 0.66f, 1};
inline constexpr Color RoofRed{0.74f, 0.28f, 0.20f, 1};
inline constexpr Color RoofSlate{0.30f, 0.33f, 0.38f, 1};
inline constexpr Color Window{0.22f, 0.32f, 0.42f, 1};
inline constexpr Color Door{0.35f, 0.22f, 0.15f, 1};

inline constexpr Color Skin{0.93f, 0.74f, 0.60f, 1};
inline constexpr Color Hair{0.30f, 0.20f, 0.12f, 1};
inline constexpr Color LifeJacket{1.00f, 0.45f, 0.05f, 1};
inline constexpr Color DolphinGrey{0.46f, 0.53f, 0.62f, 1};
inline constexpr Color DolphinBelly{0.84f, 0.86f, 0.89f, 1};
inline constexpr Color Water{0.13f, 0.47f, 0.62f, 1};
// Blue is the highest channel, a slightly cool white, where HullWhite and BuoyWhite lean warm.
inline constexpr Color WindArrow{0.98f, 0.98f, 1.00f, 1};

}  // namespace art::palette
