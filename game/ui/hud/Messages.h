#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The HUD's message panel: one warning or one congratulation at a time. The behaviour sits on the panel
// itself; hiding the panel hides both texts.
class Messages : public engine::Behaviour {
public:
    engine::Ref<engine::Text> congratulationText;
    engine::Ref<engine::Text> warningText;

    void ShowWarning(std::string_view msg);
    void ShowCongratulations(std::string_view msg);
    void Hide();

    bool showing() const;
    void Inspect(engine::Inspector& inspector) const override;
};
