/*
 * Sends the e-mail address and password typed into two input fields to the registration path as
 * one JSON request. Start finds the Rester, and POSTToDataBase needs it, so a post before Start
 * only logs an error. The answer is just written to the log; nothing here keeps it or acts on it.
 */
#include "game/services/POSTTestLogin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "game/services/OnlineServices.h"
#include "game/services/Rester.h"

void POSTTestLogin::Start() {
    _Rester = GetComponent<Rester>();
    if (!emailInputField) engine::Log::Error("POSTTestLogin has no e-mail input field.");
    if (!passwordInputField) engine::Log::Error("POSTTestLogin has no password input field.");
}

void POSTTestLogin::POSTToDataBase() {
    if (!_Rester || !emailInputField || !passwordInputField) {
        engine::Log::Error("POSTTestLogin cannot post: its client or a field is missing.");
        return;
    }
    // A serverUrl set on the component wins over the game's setting. Trailing slashes go, since
    // one is added before registerPath.
    std::string base = serverUrl.empty() ? OnlineServices::Get().serverUrl() : serverUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    nlohmann::ordered_json document;
    document["email"] = emailInputField->text();
    document["password"] = passwordInputField->text();
    ++_posts;
    // The password goes only into the request body: never into the log.
    _Rester->PostJSON(base + "/" + registerPath, document,
                      [](const std::string& error, const std::optional<nlohmann::json>& answer) {
                          engine::Log::Warning("Error: " + error);
                          engine::Log::Warning("Result: " + (answer ? answer->dump() : std::string("none")));
                      });
}

void POSTTestLogin::Inspect(engine::Inspector& out) const {
    out.Field("hasRester", static_cast<bool>(_Rester));
    out.Field("posts", _posts);
}
