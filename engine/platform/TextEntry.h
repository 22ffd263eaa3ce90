#pragma once

// Tells the platform that a text field is being typed into, and where it is on the screen. A desktop
// keyboard types into the window whatever happens, so there it only places the system's input-method
// window beside the field. In the browser the canvas can never bring up a phone's on-screen keyboard: the
// page keeps a hidden text box over the field, focuses it while the field is edited, and forwards what
// the on-screen keyboard puts into it to the game as typed text (see TextEntry.cpp).

namespace engine {

// Screen pixels, from the top left corner of the window.
struct TextEntryArea {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class TextEntry {
public:
    // `owner` is the field editing: a field that stops after another has started does not end the other's.
    static void Begin(const void* owner, const TextEntryArea& area);
    static void End(const void* owner);
    static bool active();
    static TextEntryArea area();
};

}  // namespace engine
