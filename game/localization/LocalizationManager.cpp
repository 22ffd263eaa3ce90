/*
 * Owns the current language and its phrases, and serves lookups to the rest of the game. The first
 * use creates the manager, which picks a language, loads its file and refreshes the localizable
 * texts. SetLanguage repeats the load and refresh for a new choice. Failed lookups are logged and
 * give an empty string, so callers always get a usable value.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "game/localization/LocalizableText.h"
#include "game/save/PrefKeys.h"

engine::Ref<LocalizationManager> LocalizationManager::_instance;

LocalizationManager& LocalizationManager::instance() {
    // An empty Ref means no manager is alive, so one is made on demand; existingInstance is the
    // way to ask without creating one.
    if (LocalizationManager* live = _instance.get()) return *live;
    return CreateInstance();
}

LocalizationManager* LocalizationManager::existingInstance() {
    return _instance.get();
}

LocalizationManager& LocalizationManager::CreateInstance() {
    engine::GameObject& object = engine::GameObject::Create("LocalizationManager");
    // Adding the component may already run Awake, and Awake may also come later. StartManager does
    // its work only once, so the explicit call below fits either order.
    LocalizationManager& manager = object.AddComponent<LocalizationManager>();
    // While a scene is being built, objects wake only when the build ends; the manager is needed now.
    manager.StartManager();
    return manager;
}

void LocalizationManager::Awake() {
    StartManager();
}

void LocalizationManager::StartManager() {
    // Set before any work, so a second call, from Awake or CreateInstance, does nothing.
    if (_managerStarted) return;
    _managerStarted = true;
    // A manager placed in a scene while another is alive removes its own object and leaves
    // _instance and the loaded phrases alone.
    if (LocalizationManager* live = _instance.get(); live && live != this) {
        engine::Log::Warning("Deleting duplicate LocalizationManager: " + gameObject().name);
        engine::Destroy(gameObject());
        return;
    }
    // Must come before OnLanguageChange: the texts refreshed there call GetPhrase, which goes
    // through instance() and would otherwise create another manager.
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The order is fixed: LoadLanguage matches the stored name against these bundles, and
    // OnLanguageChange needs both the chosen language and an existing phrase dictionary to fill.
    InitLanguageDictionary();
    LoadLanguage();
    _localizedPhraseDictionary.emplace();
    OnLanguageChange();
}

void LocalizationManager::InitLanguageDictionary() {
    _languageDictionary = {
        {Language::en_us, {"English - US", "en-us"}},
        {Language::de_de, {"Deutsch", "de"}},
    };
}

void LocalizationManager::LoadLanguage() {
    using engine::Preferences;
    // A missing first-run key counts as a first run, as does the stored true text. In both cases a
    // stored language is ignored and the system language decides.
    const bool laterLaunch = Preferences::HasKey(PrefKeys::isFirstRun) &&
                             Preferences::GetString(PrefKeys::isFirstRun) != PrefKeys::trueText;
    if (laterLaunch && Preferences::HasKey(PrefKeys::language)) {
        const std::string stored = Preferences::GetString(PrefKeys::language);
        // The preference holds the file name, such as "de", not the enum number. A name that
        // matches no bundle falls through to the system language.
        for (const auto& [language, bundle] : _languageDictionary) {
            if (bundle.languageFilename == stored) {
                _currentLanguage = language;
                return;
            }
        }
    }
    // The detected language is not written to the preferences; only SetLanguage stores one.
    _currentLanguage = engine::Application::systemLanguage() == engine::SystemLanguage::German
                           ? Language::de_de
                           : Language::en_us;
}

void LocalizationManager::SetLanguage(Language newLanguage) {
    // Choosing the current language skips the file load, the preference write and the refresh of
    // the texts.
    if (newLanguage == _currentLanguage) return;
    // Checked before anything changes, so a number without a bundle leaves the language, the
    // preference and the phrases as they were.
    auto bundle = _languageDictionary.find(newLanguage);
    if (bundle == _languageDictionary.end()) {
        engine::Log::Error("SetLanguage: there is no language number " +
                           std::to_string(static_cast<int>(newLanguage)) + "; the language stays " +
                           _languageDictionary.at(_currentLanguage).languageName + ".");
        return;
    }
    _currentLanguage = newLanguage;
    engine::Preferences::SetString(PrefKeys::language, bundle->second.languageFilename);
    OnLanguageChange();
}

void LocalizationManager::OnLanguageChange() {
    // The dictionary has to be reloaded first, because each UpdateText below reads its phrase from
    // it.
    LoadDictionary();
    // Hidden panels too, so that they show the new language when they are next shown.
    for (LocalizableText* text : engine::FindObjectsOfType<LocalizableText>(true)) text->UpdateText();
}

std::string LocalizationManager::ResourceName(const LanguageBundle& bundle) {
    return "Languages/" + bundle.languageFilename;
}

void LocalizationManager::LoadDictionary() {
    const LanguageBundle& bundle = _languageDictionary.at(_currentLanguage);
    engine::Log::Info("Loading Language: " + bundle.languageName);
    // Cleared before the file is looked for, so phrases of two languages never mix. If the file is
    // missing, the dictionary stays empty and each lookup logs its key.
    _localizedPhraseDictionary->clear();
    const std::string name = ResourceName(bundle);
    const std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) {
        engine::Log::Error("Language file " + name + " was not found; no phrases loaded.");
        return;
    }
    // The report is not needed here: Read logs its own faults, and whatever phrases it added
    // before one stay in use.
    LanguageFile::Read(*text, name, *_localizedPhraseDictionary);
}

const PhraseDictionary* LocalizationManager::LiveDictionary() {
    // Without a running engine there is nowhere to keep a manager (a tool or a test calling in early).
    const PhraseDictionary* phrases =
        engine::Engine::Exists() ? instance().localizedPhraseDictionary() : nullptr;
    // Reached without an engine, or when the manager has no dictionary yet; both GetPhrase
    // overloads then return an empty string.
    if (!phrases) engine::Log::Error("Localization Dictionary not initialized");
    return phrases;
}

std::string LocalizationManager::Lookup(const PhraseDictionary& phrases, std::string_view key) {
    // A phrase that speaks of tapping has its desktop wording under the same key and "Desktop": a mouse
    // clicks, and only a desktop has arrow keys.
    if (engine::Application::deviceKind() == engine::DeviceKind::Desktop) {
        // On a desktop "tkm001" is first tried as "tkm001Desktop". Most keys need no such variant,
        // so a miss is not logged and the plain key is tried next.
        auto desktop = phrases.find(std::string(key) + std::string(desktopSuffix));
        if (desktop != phrases.end()) return desktop->second;
    }
    auto found = phrases.find(std::string(key));
    if (found != phrases.end()) return found->second;
    engine::Log::Error("Provided key not found in dictionary: " + std::string(key));
    return {};
}

// The log keeps no context object, so `sender` is not part of the message; the key says what was asked.
std::string LocalizationManager::GetPhrase(std::string_view key, const engine::Component* /*sender*/) {
    const PhraseDictionary* phrases = LiveDictionary();
    return phrases ? Lookup(*phrases, key) : std::string();
}

// Takes C strings separately because a string_view must not be built from a null pointer; the null
// test has to stay ahead of the Lookup call, which makes that conversion.
std::string LocalizationManager::GetPhrase(const char* key, const engine::Component* /*sender*/) {
    const PhraseDictionary* phrases = LiveDictionary();
    if (!phrases) return {};
    if (!key) {
        engine::Log::Error("Received null key.");
        return {};
    }
    return Lookup(*phrases, key);
}

void LocalizationManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("currentLanguage", _currentLanguage);
    // The language dictionary is still empty before StartManager has run, and at() would throw
    // then, so the name is shown as empty.
    inspector.Field("languageName", _languageDictionary.count(_currentLanguage)
                                        ? _languageDictionary.at(_currentLanguage).languageName
                                        : std::string());
    inspector.Field("phraseCount",
                    static_cast<int>(_localizedPhraseDictionary ? _localizedPhraseDictionary->size() : 0));
}
