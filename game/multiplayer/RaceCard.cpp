/*
 * Runs the menu card on which a player picks a name, a colour and a host, then hosts or joins a
 * race. BuildRaceCard creates the widgets and wires their clicks, and Start fills them from the
 * preferences. Launch stores the choices again and hands them to the race scene on an object that
 * outlives the scene change. Search only begins looking for hosts; Update finishes the search over
 * the following frames and fills in the address.
 */
#include "game/multiplayer/RaceCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Session.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/SceneList.h"
#include "game/ui/UiKit.h"

namespace {
// A page has no UDP, which the race runs on: in the browser the card says so instead of failing.
bool RaceRunsHere() {
    return engine::Application::platform() != engine::RuntimePlatform::WebGLPlayer;
}
}  // namespace

void RaceCard::Start() {
    // There is no early return: the stored choices are still shown where the race cannot run, and
    // Launch and Search each refuse for themselves.
    if (!RaceRunsHere()) {
        if (auto* t = foundText.get()) t->text = LocalizationManager::GetPhrase(TextKeys::raceDesktopOnly);
    }
    const int stored = engine::Preferences::GetInt(RacePrefKeys::color, 0);
    // A stored index that does not fit the colour table falls back to 0, because PickColor would
    // ignore it and leave no swatch enlarged.
    PickColor(stored >= 0 && stored < static_cast<int>(std::size(kRaceColors)) ? stored : 0);
    if (auto* f = nameField.get())
        f->SetTextWithoutNotify(engine::Preferences::GetString(RacePrefKeys::name, ""));
    if (auto* f = addressField.get())
        f->SetTextWithoutNotify(engine::Preferences::GetString(RacePrefKeys::address, ""));
}

void RaceCard::PickColor(int index) {
    // Keeps _colorIndex within kRaceColors, which SetupFor indexes without a check of its own.
    if (index < 0 || index >= static_cast<int>(std::size(kRaceColors))) return;
    _colorIndex = index;
    // Swatch i stands for colour i, so the swatches must be added in the order of the colour
    // table, as BuildRaceCard does.
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        engine::Image* swatch = swatches[i].get();
        if (!swatch) continue;
        // The chosen colour's swatch is drawn larger.
        const float size = static_cast<int>(i) == index ? 44.0f : 32.0f;
        UiKit::Rect(swatch->gameObject()).SetSizeDelta({size, size});
    }
}

RaceSetup RaceCard::SetupFor(RaceSetup::Role role) const {
    RaceSetup setup;
    setup.role = role;
    const std::string typed = nameField ? nameField->text() : std::string();
    const std::string name = engine::net::CleanPlayerName(typed);
    // No name: the server calls the learner "Sailor" with a number.
    setup.name = name;
    setup.color = kRaceColors[_colorIndex];
    std::string address = addressField ? addressField->text() : std::string();
    // "host:port" picks a port other than the race's own.
    if (const auto colon = address.rfind(':'); colon != std::string::npos) {
        const std::string port = address.substr(colon + 1);
        address = address.substr(0, colon);
        // std::stoi throws when there are no digits or the number overflows an int; the empty
        // handler then leaves the default port in place.
        try {
            const int p = std::stoi(port);
            if (p > 0 && p < 65536) setup.port = static_cast<std::uint16_t>(p);
        } catch (...) {
        }
    }
    // The address can also be empty after the split: ":7000" means port 7000 on this machine.
    setup.address = address.empty() ? "127.0.0.1" : address;
    return setup;
}

// The name is stored cleaned but the address as typed, port included, so that Start can show it
// again unchanged. A field that is not wired leaves its stored value alone.
void RaceCard::Remember() const {
    if (nameField)
        engine::Preferences::SetString(RacePrefKeys::name, engine::net::CleanPlayerName(nameField->text()));
    engine::Preferences::SetInt(RacePrefKeys::color, _colorIndex);
    if (addressField) engine::Preferences::SetString(RacePrefKeys::address, addressField->text());
}

void RaceCard::Launch(RaceSetup::Role role) {
    if (!RaceRunsHere()) {
        if (auto* t = foundText.get()) t->text = LocalizationManager::GetPhrase(TextKeys::raceDesktopOnly);
        return;
    }
    Remember();
    // Carriers outlive scene changes, so one left from an earlier launch would stay beside the new
    // one with outdated choices.
    for (RaceSetupCarrier* old : engine::FindObjectsOfType<RaceSetupCarrier>(true))
        engine::Destroy(old->gameObject());
    engine::GameObject& carrier = engine::GameObject::Create("RaceSetup");
    carrier.AddComponent<RaceSetupCarrier>().setup = SetupFor(role);
    // Has to come before the level is loaded, or the carrier would go away with the menu scene.
    engine::DontDestroyOnLoad(carrier);
    GameManager::instance().LoadLevel(SceneNames::Race);
}

void RaceCard::Host() {
    Launch(RaceSetup::Role::Host);
}

void RaceCard::Join() {
    Launch(RaceSetup::Role::Join);
}

void RaceCard::Search() {
    if (!RaceRunsHere()) {
        if (auto* t = foundText.get()) t->text = LocalizationManager::GetPhrase(TextKeys::raceDesktopOnly);
        return;
    }
    // The finder is opened at the first search and kept for later ones. If opening fails it stays
    // empty, so the next click tries again.
    if (!_finder) {
        std::string error;
        _finder = engine::net::LanFinder::Open(error);
        if (!_finder) {
            engine::Log::Warning("Cannot search the local network: " + error);
            return;
        }
    }
    _finder->Ask(discoveryPort);
    // Gives the hosts two seconds to answer, counted down in Update; another click starts the time
    // afresh.
    _searchLeft = 2;
    if (auto* t = foundText.get()) t->text = LocalizationManager::GetPhrase(TextKeys::raceConnecting);
}

void RaceCard::Update() {
    if (!_finder || _searchLeft <= 0) return;
    _finder->Poll();
    // Unscaled time lets the search run out even while the game's time scale is 0.
    _searchLeft -= engine::Time::unscaledDeltaTime();
    // Tested before the time limit, so a host found by the last poll still counts. The first host
    // ends the search, and any others are not offered.
    if (!_finder->hosts().empty()) {
        const engine::net::FoundHost& host = _finder->hosts().front();
        if (auto* f = addressField.get()) {
            // The port is added only when it differs from the default, in the "host:port" form
            // that SetupFor takes apart again.
            f->SetText(host.port == kDefaultRacePort ? host.address
                                                     : host.address + ":" + std::to_string(host.port));
        }
        if (auto* t = foundText.get()) t->text = host.name + " \u2013 " + host.address;
        _searchLeft = 0;
    } else if (_searchLeft <= 0) {
        // Reached once per search: with no time left, the test at the top returns in later frames.
        if (auto* t = foundText.get()) t->text = LocalizationManager::GetPhrase(TextKeys::raceNoHostsFound);
    }
}

void RaceCard::Inspect(engine::Inspector& inspector) const {
    inspector.Field("colorIndex", _colorIndex);
    inspector.Field("name", nameField ? nameField->text() : std::string());
    inspector.Field("address", addressField ? addressField->text() : std::string());
    inspector.Field("found", static_cast<int>(_finder ? _finder->hosts().size() : 0));
}

namespace {

// Makes an inset box with an input field. The typed text and the hint cover the same 266 by 44
// area and are handed to the field as its two text parts. The returned reference belongs to the
// component on the box.
engine::InputField& RaceCardField(const char* name, engine::Transform& parent, engine::Vector2 position,
                                  std::string_view hintKey, int limit) {
    engine::GameObject& box = UiKit::Panel(name, parent, {290, 50}, position, UiKit::Palette::panelInset, 12);
    auto& field = box.AddComponent<engine::InputField>();
    field.characterLimit = limit;
    engine::Text& text =
        UiKit::Label("Text", box.transform(), {266, 44}, {0, 0}, "", 24, engine::TextAnchor::MiddleLeft);
    engine::Text& hint = UiKit::Phrase("Placeholder", box.transform(), {266, 44}, {0, 0}, hintKey, 22,
                                       engine::TextAnchor::MiddleLeft, UiKit::Palette::disabledText);
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

}  // namespace

// Start and the handlers skip widgets that are not set, so a field left unwired here would lose
// its function without an error.
RaceCard& BuildRaceCard(engine::Transform& card) {
    RaceCard& race = card.gameObject().AddComponent<RaceCard>();
    engine::Text& title = UiKit::Phrase("Title", card, {600, 50}, {0, 136}, TextKeys::mmRace, 36);
    title.color = UiKit::Palette::accent;

    // Left: who the learner is, and hosting.
    race.nameField = &RaceCardField("NameField", card, {-165, 80}, TextKeys::raceYourName, 20);
    UiKit::Phrase("ColorLabel", card, {290, 30}, {-165, 38}, TextKeys::raceBoatColor, 20,
                  engine::TextAnchor::MiddleLeft, UiKit::Palette::mutedText);
    // The listeners hold this reference and test it on each click, so a click after the card is
    // gone does nothing.
    engine::Ref<RaceCard> ref(race);
    for (int i = 0; i < static_cast<int>(std::size(kRaceColors)); ++i) {
        // Centres are 36 units apart: index 0 sits at x -290 and index 2 at -218. The object names
        // count from 1, so index 0 is "Color1".
        engine::Button& swatch =
            UiKit::TextButton("Color" + std::to_string(i + 1), card, {32, 32},
                              {-290.0f + 36.0f * static_cast<float>(i), 0}, "", kRaceColors[i]);
        race.swatches.emplace_back(swatch.gameObject().GetComponent<engine::Image>());
        // The index is captured by value, so each swatch keeps its own number after the loop has
        // moved on.
        swatch.onClick.AddListener([ref, i] {
            if (ref) ref->PickColor(i);
        });
    }
    engine::Button& host = UiKit::Button("HostButton", card, {290, 64}, {-165, -106}, TextKeys::raceHost);
    host.onClick.AddListener([ref] {
        if (ref) ref->Host();
    });

    // Right: where to join, typed or found nearby.
    race.addressField = &RaceCardField("AddressField", card, {165, 80}, TextKeys::raceAddress, 48);
    engine::Button& search = UiKit::Button("SearchButton", card, {290, 50}, {165, 22},
                                           TextKeys::raceSearchLan, UiKit::Palette::secondary, 22);
    search.onClick.AddListener([ref] {
        if (ref) ref->Search();
    });
    // One line serves every message: the desktop-only notice, the search's progress and its result
    // each replace the text before.
    race.foundText = &UiKit::Label("Found", card, {290, 36}, {165, -26}, "", 18,
                                   engine::TextAnchor::MiddleCenter, UiKit::Palette::mutedText);
    engine::Button& join = UiKit::Button("JoinButton", card, {290, 64}, {165, -106}, TextKeys::raceJoin);
    join.onClick.AddListener([ref] {
        if (ref) ref->Join();
    });
    return race;
}
