#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class FastestTimesDisplay;

// The result of a course run over the finish: "Your time was 01'23"" and under it either the new-fastest
// message or the course's fastest time with this boat. Hidden while sailing.
class YourTimeWasPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::GameObject> fastestTimeDisplay;
    engine::Ref<engine::GameObject> newFastestTimeMsessage;  // spelled so in the scenes

    // The first panel created, while it lives.
    static YourTimeWasPanel* instance() { return _instance.get(); }

    // Shows every part of the panel, then the one of the two lines `newFastestTime` asks for.
    void Show();
    // Hides every part and forgets the new-best flag.
    void Hide();
    bool showing() const { return _showing; }

    void SetTime(const std::string& time);
    bool newFastestTime() const { return _newFastestTime; }
    void SetNewFastestTime(bool value);

    void Awake() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void SetChildrenActive(bool active);

    bool _newFastestTime = false;
    bool _showing = false;
    static inline engine::Ref<YourTimeWasPanel> _instance;
};
