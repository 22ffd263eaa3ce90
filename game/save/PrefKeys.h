#pragma once

// Every key the game keeps in the preferences store, with how its value reads. Readers and writers use
// these names, never a spelled-out key, so that two features can never disagree on one.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace PrefKeys {

enum class ValueType { Integer, Text };

// Steering: integer, 1 = tiller; 0, absent or anything else = wheel. The options menu stores 0 when absent.
inline constexpr std::string_view tillerControls = "tillerControls";
// Integer, volume x 100 (0 to 100); absent = full volume. See VolumeToPref/VolumeFromPref.
inline constexpr std::string_view musicVolume = "musicVolume";
inline constexpr std::string_view sfxVolume = "sfxVolume";
// Text "true" once any significant module was completed; written once, never cleared. The game manager
// compares the value with "true"; the rate-the-app flow only asks whether the key exists.
inline constexpr std::string_view completedSignificantModule = "completedSignificantModule";
// Text: the file name of the chosen language's phrase file. Read only when isFirstRun exists and is not
// "true".
inline constexpr std::string_view language = "language";
// Text: absent on the very first run, then "false"; "true" also counts as a first run.
inline constexpr std::string_view isFirstRun = "isFirstRun";
// Text: the date and time of the first run, as the platform's date text; absent = not yet recorded.
inline constexpr std::string_view firstRunDate = "FirstRunDate";
// Text: a decimal number of days before the rating prompt may appear.
inline constexpr std::string_view minDaysUntilCanRateApp = "MinDaysUntilCanRateApp";
// Text: "true" after the learner rated the app or sent feedback, "false" after a reset; deleted when the
// state is cleared. Absent and "false" both mean not reviewed.
inline constexpr std::string_view appReviewed = "AppReviewed";
// Integer 1 after the store's review page was opened; a flag by presence.
inline constexpr std::string_view userHasReviewedApp = "user_has_reviewed_app";
// Integer: completions counted by the rate-the-app flow; absent = 0.
inline constexpr std::string_view courseCompletionCount = "courseCompletionCount";
// Text "true" once the learner submitted an e-mail address; a flag by presence.
inline constexpr std::string_view submittedEmail = "submitted_email";
// Text: when the newsletter pop-up may show next, the decimal text of the platform's 64-bit date encoding.
inline constexpr std::string_view timeForNextPopup = "time_for_next_popup";
// Text: the address of the school's bowline-server ("https://ghosts.example.org"); absent or empty = the
// online services are off. The command line's --server overrides it for one run.
inline constexpr std::string_view serverUrl = "server_url";
// Text, one key per course and boat (the prefix, the course's name, "/", the boat's name): the learner's
// fastest run of that course with that boat, as a ghost path document with its "time", raced as a ghost.
inline constexpr std::string_view ghostBestPrefix = "ghost_best/";
// Text: this installation's own id for the server (16 hex digits), made on first use.
inline constexpr std::string_view installId = "install_id";
// Text "true" once the server took this installation's push subscription; a flag by presence.
inline constexpr std::string_view pushSubscribed = "push_subscribed";
// Integer 1 once the desktop window size was set on a first windowed start; a flag by presence.
inline constexpr std::string_view initialWindowResolutionSet = "InitialWindowResolutionSet";
// Integer: index of the chosen sailboat in the boat list; absent = 0.
inline constexpr std::string_view currentBoat = "current_boat";
// Integer: the text size in percent, 100, 125 or 150; absent or anything else = 100.
inline constexpr std::string_view textSize = "textSize";
// Integer 1 = reduced motion (no pulsing, strobing or camera swings); absent or anything else = off.
inline constexpr std::string_view reducedMotion = "reducedMotion";

// A navigation course's own key is its name as shown on its certificate: text "true" once the course was
// completed ("false" is upgraded to "true").
inline std::string CourseCompletedKey(std::string_view courseName) {
    return std::string(courseName);
}
// A one-time pop-up's own key is the one set on it in the scene: integer 1 once it was shown, a flag by
// presence, deleted again when its group is set to show all.
inline std::string OneTimePopUpKey(std::string_view popUpKey) {
    return std::string(popUpKey);
}

// The game's one-time hints, each under its own pop-up key (OneTimePopUpKey): integer 1 once that hint
// was shown, a flag by presence. Not among the fixed keys below: a group set to show all deletes them.
inline constexpr std::string_view swipeMenuHint = "hint_swipe_menu";
inline constexpr std::string_view slidersHint = "hint_sliders";
inline constexpr std::string_view keyboardHint = "hint_keyboard";
inline constexpr std::string_view cameraHint = "hint_camera";
inline constexpr std::array oneTimePopUpKeys{swipeMenuHint, slidersHint, keyboardHint, cameraHint};

struct KeyInfo {
    std::string_view key;
    ValueType type;
    bool flagByPresence;  // only whether the key exists counts, never its value
};

// The fixed keys, for checks that look at all of them at once.
inline constexpr std::array allKeys{
    KeyInfo{tillerControls, ValueType::Integer, false},
    KeyInfo{musicVolume, ValueType::Integer, false},
    KeyInfo{sfxVolume, ValueType::Integer, false},
    KeyInfo{completedSignificantModule, ValueType::Text, false},
    KeyInfo{language, ValueType::Text, false},
    KeyInfo{isFirstRun, ValueType::Text, false},
    KeyInfo{firstRunDate, ValueType::Text, false},
    KeyInfo{minDaysUntilCanRateApp, ValueType::Text, false},
    KeyInfo{appReviewed, ValueType::Text, false},
    KeyInfo{userHasReviewedApp, ValueType::Integer, true},
    KeyInfo{courseCompletionCount, ValueType::Integer, false},
    KeyInfo{submittedEmail, ValueType::Text, true},
    KeyInfo{timeForNextPopup, ValueType::Text, false},
    KeyInfo{initialWindowResolutionSet, ValueType::Integer, true},
    KeyInfo{currentBoat, ValueType::Integer, false},
    KeyInfo{textSize, ValueType::Integer, false},
    KeyInfo{reducedMotion, ValueType::Integer, false},
    KeyInfo{serverUrl, ValueType::Text, false},
    KeyInfo{installId, ValueType::Text, false},
    KeyInfo{pushSubscribed, ValueType::Text, true},
};

// ---- how the values read ----

inline constexpr std::string_view trueText = "true";
inline constexpr std::string_view falseText = "false";

// Texts holding booleans compare exactly (case-sensitive): only "true" is true.
inline bool IsTrueText(const std::optional<std::string>& stored) {
    return stored && *stored == trueText;
}

// The text sizes the options offer, in percent; a stored size not among them reads as 100.
inline constexpr std::array textSizes{100, 125, 150};
inline int TextSizeFromPref(std::optional<int> stored) {
    for (int size : textSizes) {
        if (stored && *stored == size) return size;
    }
    return 100;
}
// The size after `size` in the options' round: 100, 125, 150, then 100 again.
inline int NextTextSize(int size) {
    for (size_t i = 0; i < textSizes.size(); ++i) {
        if (textSizes[i] == size) return textSizes[(i + 1) % textSizes.size()];
    }
    return textSizes.front();
}
// Reduced motion only for a stored 1.
inline bool UsesReducedMotion(std::optional<int> stored) {
    return stored && *stored == 1;
}

// Tiller steering only for a stored 1.
inline bool UsesTillerSteering(std::optional<int> stored) {
    return stored && *stored == 1;
}

// A volume (0 to 1) as stored: x 100 with the fraction dropped. Out-of-range and NaN volumes are stored at
// the nearest end, never as a number the store cannot hold.
inline int VolumeToPref(float volume) {
    if (!(volume > 0)) return 0;
    if (volume >= 1) return 100;
    return static_cast<int>(volume * 100);
}

// A stored volume back to 0 to 1; absent = full volume.
inline float VolumeFromPref(std::optional<int> stored) {
    if (!stored) return 1.0f;
    if (*stored <= 0) return 0.0f;
    if (*stored >= 100) return 1.0f;
    return static_cast<float>(*stored) / 100.0f;
}

}  // namespace PrefKeys
