#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };
enum class DeviceKind { Desktop, Handheld };
enum class SystemLanguage {
    Unknown,
    English,
    German,
    French,
    Spanish,
    Italian,
    Dutch,
    Portuguese,
    Danish,
    Swedish,
    Norwegian,
    Finnish,
    Polish,
    Russian,
    Japanese,
    Chinese,
    Korean
};

std::string_view RuntimePlatformName(RuntimePlatform platform);
std::string_view SystemLanguageName(SystemLanguage language);

// The app and the device it runs on. The settings belong to the running engine (each test's engine starts
// from the defaults), so the executable applies its command line (--data-dir, --language, --desktop,
// --handheld) right after creating the engine. With no running engine the getters give the defaults and the
// setters do nothing.
class Application {
public:
    // The folder for the save file and the preferences, without a trailing separator: the one set with
    // SetPersistentDataPath (--data-dir), else SDL's per-user folder for "Bowline" (for example
    // ~/.local/share/Bowline/Bowline on Linux). The folder is created when first asked for.
    static std::string persistentDataPath();
    // False (and the old folder kept) when the folder cannot be created.
    static bool SetPersistentDataPath(const std::string& path);

    // The platform the game was built for; tests and the runner may pretend to be another.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // Desktop or handheld; by default handheld on Android and iPhone, desktop elsewhere. --desktop and
    // --handheld set it. isMobilePlatform() is simply deviceKind() == Handheld, so a desktop build run with
    // --handheld behaves as a phone throughout.
    static DeviceKind deviceKind();
    static void SetDeviceKind(DeviceKind kind);
    static bool isMobilePlatform();

    // The device's language: the one set with SetSystemLanguage (--language), else SDL's first preferred
    // locale, else the LC_ALL / LC_MESSAGES / LANG environment; English when none says otherwise.
    static SystemLanguage systemLanguage();
    // The language part of the device's locale, lower case ("de", "en").
    static std::string systemLanguageCode();
    // Accepts a locale text such as "de", "de-DE", "en-us", "de_DE.UTF-8"; false (and nothing changed) for
    // a text that is not one.
    static bool SetSystemLanguage(std::string_view locale);

    // Opens a web page in the browser. Only http and https addresses are opened; anything else is refused
    // with a warning. In a headless run (the default until the window layer calls SetHeadless(false)) the
    // address is only logged. Returns whether the address was accepted.
    static bool OpenURL(std::string_view url);
    // Every address accepted by OpenURL in this run, in order (what a test checks).
    static const std::vector<std::string>& openedURLs();
    static bool isHeadless();
    static void SetHeadless(bool headless);

    // The system clipboard (SDL's, when its video part runs and the run is not headless; otherwise a
    // stand-in kept by the engine).
    static std::string clipboardText();
    static void SetClipboardText(std::string_view text);

    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool quitRequested();

    static std::string version();      // "0.1.0"
    static std::string productName();  // "Bowline"
    // Frames per second the loop aims for; -1 lets the platform choose (vsync on desktop).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
