#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}
class Rester;

// A test form for the ghost server's registration: posts the e-mail address and password of its two fields.
class POSTTestLogin : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::InputField> passwordInputField;
    // The server's base address (empty: the game's server setting) and its registration path.
    std::string serverUrl;
    std::string registerPath = "register";

    void Start() override;
    void POSTToDataBase();
    void Inspect(engine::Inspector& out) const override;

private:
    engine::Ref<Rester> _Rester;
    int _posts = 0;
};
