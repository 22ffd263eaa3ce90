/*
 * Decides when a popup shows by keeping one due moment in the preferences and comparing it with
 * the clock. A subscription, found in Start or reported later by PushNotifications, starts a
 * delayed check; once the due moment has passed, the check shows the popup and moves the moment
 * on. Schedules are written through SchedulePopup and read through GetPopupDateTime, which makes
 * the first one when none can be read. Update reads the same moment for the read-outs, so it too
 * can create that first schedule.
 */
#include "game/services/NewsletterSignup.h"

#include <charconv>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/save/PrefKeys.h"
#include "game/services/PushNotifications.h"

namespace {

using NewsletterTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// NewsletterTicks from 1 January of year 1 to 1 January 1970.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kTickMask = (std::int64_t{1} << 62) - 1;
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;

std::string NewsletterMinutesText(double minutes) {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, minutes);
    return std::string(buffer, result.ptr);
}

double NewsletterMinutesBetween(NewsletterSignup::Clock::time_point from,
                                NewsletterSignup::Clock::time_point to) {
    return std::chrono::duration<double, std::ratio<60>>(to - from).count();
}

}  // namespace

// The cast drops anything finer than 100 ns. Bit 62 carries the kind and bit 63 stays clear, so
// the Unix epoch packs to 621355968000000000 plus 2^62, a positive number.
std::int64_t NewsletterSignup::Pack(Clock::time_point utc) {
    const std::int64_t ticks =
        std::chrono::duration_cast<NewsletterTicks>(utc.time_since_epoch()).count() + kTicksAtUnixEpoch;
    return (ticks & kTickMask) | kUtcKind;
}

NewsletterSignup::Clock::time_point NewsletterSignup::Unpack(std::int64_t packed) {
    // The kind bits must go before the epoch is subtracted, or the moment would be 2^62 ticks too
    // late.
    const std::int64_t ticks = (packed & kTickMask) - kTicksAtUnixEpoch;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(NewsletterTicks(ticks)));
}

std::string NewsletterSignup::SpanText(Clock::duration span) {
    std::int64_t ticks = std::chrono::duration_cast<NewsletterTicks>(span).count();
    std::string text = ticks < 0 ? "-" : "";
    // With the sign taken off first, the divisions and remainders below give no negative parts. 26
    // hours, 3 minutes and 4.5 seconds become "1.02:03:04.5000000"; five seconds overdue becomes
    // "-00:00:05".
    if (ticks < 0) ticks = -ticks;
    const std::int64_t perSecond = 10'000'000;
    const std::int64_t days = ticks / (86400 * perSecond);
    const std::int64_t hours = ticks / (3600 * perSecond) % 24;
    const std::int64_t minutes = ticks / (60 * perSecond) % 60;
    const std::int64_t seconds = ticks / perSecond % 60;
    const std::int64_t fraction = ticks % perSecond;
    char buffer[64];
    if (days > 0) text += std::to_string(days) + ".";
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    text += buffer;
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    return text;
}

void NewsletterSignup::Awake() {
    _subscription = PushNotifications::subscriptionChanged().Subscribe(
        [this](bool now) { HandleSubscriptionStateChange(now); });
    // didReset is static, so the stored values are wiped once per process, however many instances
    // awake with forceReset on.
    if (forceReset && !didReset) {
        engine::Preferences::DeleteKey(PrefKeys::submittedEmail);
        engine::Preferences::DeleteKey(PrefKeys::timeForNextPopup);
        didReset = true;
    }
}

void NewsletterSignup::OnDestroy() {
    // The handler captures this, so it must not stay registered after the object is gone.
    _subscription.Unsubscribe();
}

void NewsletterSignup::Start() {
    // A learner who subscribed before Awake causes no change event here, so the current state is
    // read once.
    if (PushNotifications::subscribed()) HandleUserSubscribed();
}

void NewsletterSignup::HandleSubscriptionStateChange(bool subscribed) {
    if (subscribed) HandleUserSubscribed();
}

void NewsletterSignup::HandleUserSubscribed() {
    if (playerIdText) playerIdText->text = PushNotifications::userId();
    if (!engine::Preferences::HasKey(PrefKeys::submittedEmail)) StartCoroutine(CheckSequence());
}

engine::Coroutine NewsletterSignup::CheckSequence() {
    co_await engine::WaitForSecondsRealtime{showDelay};
    ++_checks;
    const Clock::time_point due = GetPopupDateTime();
    const Clock::time_point now = utcNow();
    if (now > due) {
        engine::Log::Info("Showing pop up!");
        if (popup) popup->SetActive(true);
        // Moving the moment on at once makes a second check on the same day only log, unless
        // showImmediately stored the present moment again.
        ScheduleReshow();
    } else {
        engine::Log::Info("Pop up in " + NewsletterMinutesText(NewsletterMinutesBetween(now, due)));
    }
}

NewsletterSignup::Clock::time_point NewsletterSignup::GetPopupDateTime() {
    // The first pass reads what is stored; if that is missing or not a number from end to end
    // ("12x" fails), a first schedule is written and the second pass reads it back. Two passes
    // bound the loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string stored = engine::Preferences::GetString(PrefKeys::timeForNextPopup);
        std::int64_t packed = 0;
        const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), packed);
        if (!stored.empty() && error == std::errc() && end == stored.data() + stored.size())
            return Unpack(packed);
        ScheduleFirstPopup();
    }
    return utcNow();
}

void NewsletterSignup::ScheduleFirstPopup() {
    const Clock::time_point target =
        utcNow() + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double, std::ratio<60>>(firstPopupDelay));
    engine::Log::Info("Scheduled first popup in " + NewsletterMinutesText(firstPopupDelay));
    SchedulePopup(target);
}

void NewsletterSignup::ScheduleReshow() {
    const Clock::time_point now = utcNow();
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    // Counted from the start of today, not from now: with 30 days, a popup shown on 1 March at
    // 15:00 UTC is due again on 31 March at 00:00.
    const Clock::time_point target =
        midnight + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double, std::ratio<86400>>(reshowAfterDays));
    SchedulePopup(target);
    engine::Log::Info("ScheduleReshow in " + NewsletterMinutesText(NewsletterMinutesBetween(now, target)));
}

void NewsletterSignup::SchedulePopup(Clock::time_point dateTime) {
    // showImmediately acts only when a schedule is written; a moment already stored keeps its
    // value.
    engine::Preferences::SetString(PrefKeys::timeForNextPopup,
                                   std::to_string(Pack(showImmediately ? utcNow() : dateTime)));
}

void NewsletterSignup::Update() {
    const Clock::time_point due = GetPopupDateTime();
    if (timeToPopupText) timeToPopupText->text = SpanText(due - utcNow());
    if (subscribedToggle) subscribedToggle->SetIsOnWithoutNotify(PushNotifications::subscribed());
    // Setting the toggles without notifying keeps this display refresh from looking like a click
    // to their listeners.
    if (submittedEmailToggle)
        submittedEmailToggle->SetIsOnWithoutNotify(engine::Preferences::HasKey(PrefKeys::submittedEmail));
}

void NewsletterSignup::Inspect(engine::Inspector& out) const {
    out.Field("checks", _checks);
    out.Field("popupShown", popup && popup->activeSelf());
    out.Field("timeForNextPopup", engine::Preferences::GetString(PrefKeys::timeForNextPopup));
    out.Field("didReset", didReset);
}
