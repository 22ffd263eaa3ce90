#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/localization/Language.h"
#include "game/localization/LanguageFile.h"

// Turns phrase keys into the texts of the current language. One manager lives for the whole run: it is made
// on first use (or by the first scene that holds one), survives scene loads, chooses the start language from
// the stored choice or the device's language, and reloads the phrases when the learner picks another
// language.
class LocalizationManager : public engine::Behaviour {
public:
    // The suffix of a phrase's desktop wording ("mmTapToStart" and "mmTapToStartDesktop").
    static constexpr std::string_view desktopSuffix = "Desktop";
    // The live manager, made first when there is none yet. Needs a running engine.
    static LocalizationManager& instance();
    // The live manager, or null; never makes one.
    static LocalizationManager* existingInstance();

    // The phrase of `key` in the current language, or the empty text (and an error logged) when the key is
    // unknown or the phrases are not loaded. `sender` names the asking object in the log. Callers fill any
    // "{0}" placeholders themselves.
    static std::string GetPhrase(std::string_view key, const engine::Component* sender = nullptr);
    // The same for a key that may be missing altogether (a null pointer).
    static std::string GetPhrase(const char* key, const engine::Component* sender = nullptr);

    // Switches to `newLanguage`: stores its file name under the preference "language", reloads the phrases
    // and refreshes every localizable text. Nothing happens when it is the current language already.
    void SetLanguage(Language newLanguage);

    Language currentLanguage() const { return _currentLanguage; }
    const std::map<Language, LanguageBundle>& languageDictionary() const { return _languageDictionary; }
    // Null until the manager has started.
    const PhraseDictionary* localizedPhraseDictionary() const {
        return _localizedPhraseDictionary ? &*_localizedPhraseDictionary : nullptr;
    }
    // The resource name of a language's phrase file, "Languages/en-us" for example.
    static std::string ResourceName(const LanguageBundle& bundle);

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static LocalizationManager& CreateInstance();
    void StartManager();
    void InitLanguageDictionary();
    void LoadLanguage();
    void OnLanguageChange();
    void LoadDictionary();
    static const PhraseDictionary* LiveDictionary();
    static std::string Lookup(const PhraseDictionary& phrases, std::string_view key);

    static engine::Ref<LocalizationManager> _instance;
    bool _managerStarted = false;
    Language _currentLanguage = Language::en_us;
    std::map<Language, LanguageBundle> _languageDictionary;
    std::optional<PhraseDictionary> _localizedPhraseDictionary;
};
