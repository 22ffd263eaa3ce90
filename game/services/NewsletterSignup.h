#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// When the newsletter invitation shows: a check at least ten minutes after the schedule was first made, then
// every thirty days at UTC midnight, until an address was submitted; checks run only while the learner is
// subscribed to push notifications.
class NewsletterSignup : public engine::Behaviour {
public:
    using Clock = std::chrono::system_clock;

    engine::Ref<engine::GameObject> popup;
    float showDelay = 1;         // seconds of real time between a trigger and the check
    float firstPopupDelay = 10;  // minutes
    float reshowAfterDays = 30;
    bool forceReset = false;
    bool showImmediately = false;
    engine::Ref<engine::Text> timeToPopupText;
    engine::Ref<engine::Toggle> subscribedToggle;
    engine::Ref<engine::Toggle> submittedEmailToggle;
    engine::Ref<engine::Text> playerIdText;
    static inline bool didReset = false;

    // The current time (tests move it).
    std::function<Clock::time_point()> utcNow = [] { return Clock::now(); };

    void HandleSubscriptionStateChange(bool subscribed);
    void HandleUserSubscribed();
    void SchedulePopup(Clock::time_point dateTime);
    Clock::time_point GetPopupDateTime();
    void ScheduleFirstPopup();
    void ScheduleReshow();

    // The stored form of a UTC moment: 100-nanosecond ticks since 1 January of year 1 in the low 62 bits, the
    // kind (1, UTC) in the top two.
    static std::int64_t Pack(Clock::time_point utc);
    static Clock::time_point Unpack(std::int64_t packed);
    // A time span as the read-out shows it: [-][d.]hh:mm:ss[.fffffff].
    static std::string SpanText(Clock::duration span);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& out) const override;

private:
    engine::Coroutine CheckSequence();
    engine::Subscription _subscription;
    int _checks = 0;
};
