/*
 * Answers questions about the running app and its device, and passes a few requests on to the
 * system, such as opening a web page or setting the clipboard. The settings live in the
 * PlatformState module of the current engine, which is looked up again on each use and may be
 * absent. Getters for the platform, device kind and language take an override from that state
 * first, and otherwise work the answer out from the build, SDL or the environment.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/PlatformState.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

#ifdef BOWLINE_VERSION
constexpr const char* kGameVersion = BOWLINE_VERSION;
#else
constexpr const char* kGameVersion = "0.1.0";
#endif

// Decided at compile time. The iPhone test has to precede the plain __APPLE__ one because that
// macro is defined on both; an unlisted system counts as Linux.
RuntimePlatform BuiltPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

// Strips repeated separators, so "/a/b//" becomes "/a/b", but stops at one character so that the
// root "/" survives.
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string DefaultDataPath() {
    // SDL hands over a string that must be released with SDL_free, so the path is copied before
    // the release.
    if (char* pref = SDL_GetPrefPath("Bowline", "Bowline")) {
        std::string path = WithoutTrailingSeparator(pref);
        SDL_free(pref);
        return path;
    }
    // The fallback depends on the working directory, so a run started elsewhere uses a different
    // folder.
    std::string fallback = (fs::current_path() / "bowline-data").string();
    Log::Error(std::string("No per-user data folder is available (") + SDL_GetError() +
               "); data is kept in " + fallback);
    return fallback;
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // A folder that already exists is a success. The second test catches a path that is taken by
    // something other than a folder.
    if (error || !fs::is_directory(path)) {
        Log::Error("The data folder " + path + " cannot be created: " +
                   (error ? error.message() : std::string("a file of that name is in the way")));
        return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "de", "de-DE", "en-us", "de_DE.UTF-8", "sr@latin" -> the language part in lower case.
std::optional<std::string> LanguageOfLocale(std::string_view locale) {
    // The encoding and modifier go first: "de_DE.UTF-8" leaves "de_DE", and the next cut leaves
    // "de". Where no separator is found, npos makes substr keep the whole text.
    std::string_view text = locale.substr(0, locale.find_first_of(".@"));
    std::string_view language = text.substr(0, text.find_first_of("-_"));
    // The length limit turns away "C" and "POSIX", which name no language.
    if (language.size() < 2 || language.size() > 3) return std::nullopt;
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // A shorter language means a separator was found, so one region of 1 to 8 letters or digits
    // must follow: "de-" is refused, "de-DE" accepted.
    if (language.size() < text.size()) {
        std::string_view region = text.substr(language.size() + 1);
        if (region.empty() || region.size() > 8) return std::nullopt;
        for (char c : region) {
            if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
        }
    }
    return Lower(language);
}

std::string DetectLanguageCode() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::optional<std::string> code;
        // SDL ends its list with an entry whose language is null, so this test covers an empty
        // list too. The code is a copy and outlives the SDL_free below.
        if (locales[0].language) code = LanguageOfLocale(locales[0].language);
        SDL_free(locales);
        if (code) return *code;
    }
    // The first variable that is set and not empty decides, even when it names no language:
    // LC_ALL=C gives "en" without a look at LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (auto code = LanguageOfLocale(value)) return *code;
        return "en";  // "C", "POSIX": the system's own default
    }
    return "en";
}

bool ClipboardIsSystem(const PlatformState& state) {
    return !state.headless && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Only a plain web address: http or https, a host, and no spaces or control characters that a shell or
// browser could read as something else.
bool IsWebAddress(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Refuses control characters, the space and DEL; bytes above 0x7F pass.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string lower = Lower(url.substr(0, 8));
    size_t hostStart = 0;
    if (lower.starts_with("https://")) {
        hostStart = 8;
    } else if (lower.starts_with("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    return hostStart < url.size() && url[hostStart] != '/';
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
    }
    return "LinuxPlayer";
}

namespace {
struct LanguageCode {
    const char* code;
    SystemLanguage language;
    const char* name;
};
// Several codes may share a language, as "no", "nb" and "nn" do. Looking up a name stops at the
// first row for the language, and looking up a code is an exact match, so codes must be in lower
// case here.
constexpr LanguageCode kLanguages[] = {
    {"en", SystemLanguage::English, "English"},       {"de", SystemLanguage::German, "German"},
    {"fr", SystemLanguage::French, "French"},         {"es", SystemLanguage::Spanish, "Spanish"},
    {"it", SystemLanguage::Italian, "Italian"},       {"nl", SystemLanguage::Dutch, "Dutch"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"}, {"da", SystemLanguage::Danish, "Danish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},       {"no", SystemLanguage::Norwegian, "Norwegian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},   {"nn", SystemLanguage::Norwegian, "Norwegian"},
    {"fi", SystemLanguage::Finnish, "Finnish"},       {"pl", SystemLanguage::Polish, "Polish"},
    {"ru", SystemLanguage::Russian, "Russian"},       {"ja", SystemLanguage::Japanese, "Japanese"},
    {"zh", SystemLanguage::Chinese, "Chinese"},       {"ko", SystemLanguage::Korean, "Korean"},
};
}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& entry : kLanguages) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

PlatformState* PlatformState::Current() {
    // Null means that no engine is running, so callers must test the pointer before using it.
    return Engine::Exists() ? &Engine::Get().Module<PlatformState>() : nullptr;
}

std::string Application::persistentDataPath() {
    PlatformState* state = PlatformState::Current();
    // Without an engine there is nowhere to keep the result, so the path is worked out again on
    // each call and MakeFolder is not run.
    if (!state) return DefaultDataPath();
    if (state->dataPath.empty()) state->dataPath = DefaultDataPath();
    // A failed attempt leaves dataPathReady false, so the next call tries again; the path is
    // returned either way.
    if (!state->dataPathReady) state->dataPathReady = MakeFolder(state->dataPath);
    return state->dataPath;
}

bool Application::SetPersistentDataPath(const std::string& path) {
    PlatformState* state = PlatformState::Current();
    if (!state) return false;
    if (path.empty()) {
        Log::Warning("The data folder cannot be an empty path");
        return false;
    }
    // The path is tidied as text, without looking at the disk: "saves/../data/" becomes "data/"
    // and then "data".
    std::string clean = WithoutTrailingSeparator(fs::path(path).lexically_normal().string());
    // The folder is made before the state is touched, so a failure keeps the old path. Setting
    // dataPathReady afterwards spares persistentDataPath a second attempt.
    if (!MakeFolder(clean)) return false;
    state->dataPath = clean;
    state->dataPathReady = true;
    return true;
}

RuntimePlatform Application::platform() {
    PlatformState* state = PlatformState::Current();
    return state && state->platform ? *state->platform : BuiltPlatform();
}

void Application::SetPlatform(RuntimePlatform platform) {
    if (PlatformState* state = PlatformState::Current()) state->platform = platform;
}

DeviceKind Application::deviceKind() {
    PlatformState* state = PlatformState::Current();
    if (state && state->deviceKind) return *state->deviceKind;
    // Asking platform() and not BuiltPlatform() means that a pretended Android also counts as
    // handheld, unless a device kind was set explicitly.
    RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer ? DeviceKind::Handheld
                                                                               : DeviceKind::Desktop;
}

void Application::SetDeviceKind(DeviceKind kind) {
    if (PlatformState* state = PlatformState::Current()) state->deviceKind = kind;
}

bool Application::isMobilePlatform() {
    return deviceKind() == DeviceKind::Handheld;
}

std::string Application::systemLanguageCode() {
    PlatformState* state = PlatformState::Current();
    if (state && state->languageCode) return *state->languageCode;
    // The detected code is not stored, so detection runs on each call until a language is set.
    return DetectLanguageCode();
}

SystemLanguage Application::systemLanguage() {
    std::string code = systemLanguageCode();
    for (const auto& entry : kLanguages) {
        if (code == entry.code) return entry.language;
    }
    // A well-formed code without a table row, such as "tr", ends here, while systemLanguageCode
    // still returns "tr".
    return SystemLanguage::Unknown;
}

bool Application::SetSystemLanguage(std::string_view locale) {
    auto code = LanguageOfLocale(locale);
    if (!code) {
        Log::Warning("Not a language: \"" + std::string(locale) + "\"");
        return false;
    }
    // Just the language part is stored, "de" for "de_DE.UTF-8", and it need not have a row in
    // kLanguages.
    if (PlatformState* state = PlatformState::Current()) state->languageCode = *code;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    // SDL needs a zero-terminated string, which a string_view does not promise.
    std::string address(url);
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    PlatformState* state = PlatformState::Current();
    if (!state || state->headless) {
        // A headless run counts as accepted: the address goes on to be recorded and the result is
        // true.
        Log::Info("Headless run: not opening " + address);
    } else if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Could not open " + address + ": " + SDL_GetError());
        return false;
    } else {
        Log::Info("Opened " + address);
    }
    // A failed SDL_OpenURL has already returned, so it leaves no entry here.
    if (state) state->openedURLs.push_back(address);
    return true;
}

const std::vector<std::string>& Application::openedURLs() {
    // Gives the returned reference something that outlives the call when no engine runs. Otherwise
    // it refers to the live list, which a later OpenURL extends.
    static const std::vector<std::string> none;
    PlatformState* state = PlatformState::Current();
    return state ? state->openedURLs : none;
}

bool Application::isHeadless() {
    PlatformState* state = PlatformState::Current();
    return !state || state->headless;
}

void Application::SetHeadless(bool headless) {
    if (PlatformState* state = PlatformState::Current()) state->headless = headless;
}

std::string Application::clipboardText() {
    PlatformState* state = PlatformState::Current();
    if (!state) return {};
    if (ClipboardIsSystem(*state)) {
        // If SDL returns null, control falls through to the engine's own copy.
        if (char* text = SDL_GetClipboardText()) {
            std::string copy = text;
            SDL_free(text);
            return copy;
        }
    }
    return state->clipboard;
}

void Application::SetClipboardText(std::string_view text) {
    PlatformState* state = PlatformState::Current();
    if (!state) return;
    // The engine's copy is written even when the system clipboard is in use, so clipboardText has
    // a fallback; it also supplies the zero-terminated text for SDL.
    state->clipboard = std::string(text);
    if (ClipboardIsSystem(*state) && SDL_SetClipboardText(state->clipboard.c_str()) != 0) {
        Log::Warning(std::string("The clipboard could not be set: ") + SDL_GetError());
    }
}

void Application::Quit() {
    PlatformState* state = PlatformState::Current();
    // A repeated request returns early, so the log line appears once. Nothing stops here: the flag
    // has to be read through quitRequested.
    if (!state || state->quitRequested) return;
    state->quitRequested = true;
    Log::Info("Quit requested");
}

bool Application::quitRequested() {
    PlatformState* state = PlatformState::Current();
    return state && state->quitRequested;
}

std::string Application::version() {
    return kGameVersion;
}
std::string Application::productName() {
    return "Bowline";
}

int Application::targetFrameRate() {
    PlatformState* state = PlatformState::Current();
    return state ? state->targetFrameRate : -1;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    PlatformState* state = PlatformState::Current();
    // Zero and all negative rates become -1, so readers have one value to test for "no target".
    if (state) state->targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

}  // namespace engine
