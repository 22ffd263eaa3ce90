#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The lap-time panel of the navigation courses. For now it holds only what the game manager calls before
// every scene load; the time texts come with the courses.
class YourTimeWasPanel : public engine::Behaviour {
public:
    // The first panel created, while it lives.
    static YourTimeWasPanel* instance() { return _instance.get(); }

    void Hide();

    void Awake() override;

private:
    static inline engine::Ref<YourTimeWasPanel> _instance;
};
