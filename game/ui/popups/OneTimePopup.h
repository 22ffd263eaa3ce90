#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"

namespace engine {
class GameObject;
}

// One hint of a one-time group: the preference key that marks it as seen, the hint itself and where it
// applies.
struct PopupData {
    std::string key;  // a PrefKeys one-time pop-up key
    engine::Ref<engine::GameObject> popup;
    std::vector<engine::DeviceKind> deviceTypes{engine::DeviceKind::Desktop, engine::DeviceKind::Handheld};
    // The game's platforms. The desktop build for Linux is one of them: a hint limited to the others would
    // never reach its learners.
    std::vector<engine::RuntimePlatform> runtimePlatforms{
        engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer,
        engine::RuntimePlatform::WindowsPlayer, engine::RuntimePlatform::OSXPlayer,
        engine::RuntimePlatform::LinuxPlayer};
};

// Hints a learner sees once: each shows the first time its place comes up and is remembered in the
// preferences store, across runs. The group shows its hints one after another, each until the learner
// dismisses it, and raises `onComplete` once none is left to show.
class OneTimePopup : public engine::Behaviour {
public:
    std::vector<PopupData> popups;
    bool showAllPopups = false;  // forget every hint of the group when it is created (for testing a scene)

    engine::EventList<>& OnCompelete() { return onComplete; }  // spelled so in the scenes
    engine::EventList<> onComplete;

    // Shows the first hint not seen yet that belongs on this device and platform, or raises onComplete.
    void ShowNextPopup();
    // The hint's own close control: hides the hint on screen and shows the next one.
    void DismissCurrent();

    // The hint on screen, or -1.
    int currentIndex() const { return _current; }

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static bool Applies(const PopupData& popup);
    static void SetShown(const PopupData& popup, bool shown);

    int _current = -1;
};
