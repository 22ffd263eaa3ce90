#pragma once

// The building blocks of the game's own panels, in one look: rounded sea-blue panels over a dimmed screen,
// clear buttons with white labels, sliders with a round handle. Every piece is an interface object made
// with a rect transform; texts given as phrase keys follow the learner's language (LocalizableText).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"  // every caller of Rect() places what it gets
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace UiKit {

// The layout of every overlay is drawn for this screen and scaled to the real one.
inline constexpr engine::Vector2 referenceResolution{1280, 720};
// The narrowest canvas the layouts are drawn to fit: what a 4:3 screen gives on its side. A taller screen
// (a tablet held upright) gets a smaller scale rather than a narrower canvas, and the extra height.
inline constexpr engine::Vector2 minimumCanvasSize{1108, 0};

namespace Palette {
inline constexpr engine::Color dim{0.02f, 0.05f, 0.10f, 0.62f};
inline constexpr engine::Color cover{0.04f, 0.11f, 0.20f, 1.0f};
inline constexpr engine::Color panel{0.07f, 0.17f, 0.29f, 1.0f};
inline constexpr engine::Color panelInset{0.04f, 0.11f, 0.20f, 1.0f};
// Dark enough for white labels at 4.5:1.
inline constexpr engine::Color primary{0.08f, 0.47f, 0.61f, 1.0f};
inline constexpr engine::Color secondary{0.20f, 0.31f, 0.44f, 1.0f};
inline constexpr engine::Color warning{0.78f, 0.33f, 0.26f, 1.0f};
inline constexpr engine::Color accent{0.98f, 0.78f, 0.36f, 1.0f};
inline constexpr engine::Color text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color mutedText{0.74f, 0.82f, 0.90f, 1.0f};
inline constexpr engine::Color disabledText{0.55f, 0.58f, 0.62f, 1.0f};
}  // namespace Palette

engine::RectTransform& Rect(engine::GameObject& object);
// Pins the object's rectangle of `size` to a point of its parent (0..1 on both axes), moved by `offset`.
engine::GameObject& Pinned(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 offset);

// A bare interface object under `parent`.
engine::GameObject& Node(std::string name, engine::Transform* parent);
// A root canvas that scales the reference layout to the screen, drawn at `sortingOrder`.
engine::GameObject& Canvas(std::string name, int sortingOrder);
// Adds the canvas and its scaler to an interface object made elsewhere (a template's root).
void MakeCanvas(engine::GameObject& object, int sortingOrder);

// A stretched panel under `parent` kept clear of a phone's notch and rounded corners (MobileSafeArea on
// `parent`); what must stay readable and reachable goes inside it, backdrops that fill the screen outside.
engine::Transform& SafeArea(engine::GameObject& parent);

// A coloured area over the whole of its parent; it catches the pointer, so nothing behind it reacts, and
// while shown the keyboard's focus stays on the buttons it holds (a FocusScope).
engine::GameObject& Cover(std::string name, engine::Transform& parent, engine::Color color);
// A rounded panel of `size`, centred in its parent and moved by `position`.
engine::GameObject& Panel(std::string name, engine::Transform& parent, engine::Vector2 size,
                          engine::Vector2 position = {0, 0}, engine::Color color = Palette::panel,
                          float cornerRadius = 24);

// A text of `size` at `position` (from the parent's centre). The label does not catch the pointer.
engine::Text& Label(std::string name, engine::Transform& parent, engine::Vector2 size,
                    engine::Vector2 position, std::string text, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = Palette::text);
// The same showing the phrase of `key` in the learner's language.
engine::Text& Phrase(std::string name, engine::Transform& parent, engine::Vector2 size,
                     engine::Vector2 position, std::string_view key, int fontSize,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                     engine::Color color = Palette::text);

// A rounded button with a label child named "Label" showing the phrase of `key` (no label when empty).
engine::Button& Button(std::string name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, std::string_view key, engine::Color color = Palette::primary,
                       int fontSize = 26);
// The same with a fixed text instead of a phrase.
engine::Button& TextButton(std::string name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, std::string text, engine::Color color = Palette::primary,
                           int fontSize = 26);
// The label of a button made above, or none.
engine::Text* ButtonLabel(const engine::Button& button);

// A horizontal slider from 0 to 1 with a rounded track, a filled part and a round handle.
engine::Slider& Slider(std::string name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position);

// A drop-down choice in the panels' look: a rounded box with the caption and a downward arrow.
engine::Dropdown& Dropdown(std::string name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, int fontSize = 26);

// The pause sign: two upright bars, for the on-screen pause button.
engine::Image& PauseIcon(std::string name, engine::Transform& parent, engine::Vector2 size);

}  // namespace UiKit
