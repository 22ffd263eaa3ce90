#include "engine/platform/TextEntry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

struct TextEntryState {
    const void* owner = nullptr;
    engine::TextEntryArea area;
};

TextEntryState& CurrentEntry() {
    static TextEntryState state;
    return state;
}

}  // namespace

#if defined(__EMSCRIPTEN__)

// The page's hidden text box (web/index.html). Without the page's part (a page of someone else's) nothing
// happens and a real keyboard still types through SDL.
EM_JS(void, BowlineFocusTextBox, (float x, float y, float width, float height), {
    if (window.bowlineTextBox) window.bowlineTextBox.begin(x, y, width, height);
});
EM_JS(void, BowlineBlurTextBox, (), {
    if (window.bowlineTextBox) window.bowlineTextBox.end();
});

namespace {

// SDL's text event holds a few bytes: longer text (a pasted address) goes in pieces, cut between letters.
void PushText(std::string_view utf8) {
    constexpr size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    while (!utf8.empty()) {
        size_t length = std::min(room, utf8.size());
        while (length < utf8.size() && length > 0 &&
               (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) {
            --length;
        }
        if (length == 0) return;  // not UTF-8 at all: nothing sensible to type
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, utf8.data(), length);
        event.text.text[length] = '\0';
        SDL_PushEvent(&event);
        utf8.remove_prefix(length);
    }
}

void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
}

}  // namespace

// The page's hidden text box hands on what an on-screen keyboard typed. It goes into SDL's queue as the
// events a real keyboard makes, so the game reads it the one way it reads any typing. The text is only
// ever inserted into the field being edited.
extern "C" {
EMSCRIPTEN_KEEPALIVE void bowline_text_typed(const char* utf8) {
    if (!utf8 || !CurrentEntry().owner) return;
    PushText(utf8);
}
// 1: Backspace, 2: Enter.
EMSCRIPTEN_KEEPALIVE void bowline_key_typed(int key) {
    if (!CurrentEntry().owner) return;
    if (key == 1) PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    if (key == 2) PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
}
}

#endif

namespace engine {

void TextEntry::Begin(const void* owner, const TextEntryArea& area) {
    if (!owner) return;
    TextEntryState& state = CurrentEntry();
    state.owner = owner;
    state.area = area;
#if defined(__EMSCRIPTEN__)
    // The page works in CSS pixels; the game in the canvas's.
    const double ratio = emscripten_get_device_pixel_ratio();
    BowlineFocusTextBox(float(area.x / ratio), float(area.y / ratio), float(area.width / ratio),
                        float(area.height / ratio));
#else
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Rect rect{int(std::lround(area.x)), int(std::lround(area.y)), int(std::lround(area.width)),
                      int(std::lround(area.height))};
        SDL_SetTextInputRect(&rect);
    }
#endif
}

void TextEntry::End(const void* owner) {
    TextEntryState& state = CurrentEntry();
    if (!owner || state.owner != owner) return;
    state = {};
#if defined(__EMSCRIPTEN__)
    BowlineBlurTextBox();
#endif
}

bool TextEntry::active() {
    return CurrentEntry().owner != nullptr;
}

TextEntryArea TextEntry::area() {
    return CurrentEntry().area;
}

}  // namespace engine
