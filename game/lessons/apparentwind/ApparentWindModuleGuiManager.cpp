/*
 * Writes the three read-outs from speeds pushed in through the Update setters and angles worked
 * out afresh in LateUpdate. The true wind angle comes from the boat's heading alone, while the
 * apparent one is measured between scene points. A missing text is skipped, and a missing
 * transform reads as 0 degrees.
 */
#include "game/lessons/apparentwind/ApparentWindModuleGuiManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/lessons/apparentwind/ApparentWindBoatControl.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/NumberFormat.h"

namespace {

// One decimal in the learner's language ("7.6", in German "7,6").
std::string AwOneDecimal(float value) {
    return LocalizedDecimal(value, 1);
}

}  // namespace

void ApparentWindModuleGuiManager::Awake() {
    // Keeps the first instance registered, since other code finds the panel through s_instance.
    if (ApparentWindModuleGuiManager* live = _s_instance.get(); live && live != this) {
        engine::Log::Warning("Destroying " + gameObject().name +
                             " because it is a duplicate ApparentWindModuleGuiManager.");
        engine::Destroy(gameObject());
        return;
    }
    _s_instance = this;
}

int ApparentWindModuleGuiManager::RoundDegrees(float degrees) {
    return static_cast<int>(std::nearbyint(std::abs(degrees)));  // the default rounding: halves to even
}

int ApparentWindModuleGuiManager::TrueWindAngle(float heading) {
    float a = heading;
    // Past half a turn the shorter way round is taken, so a heading of 270 reads 90.
    if (a > 180.5f) a = 360 - a;
    return RoundDegrees(a);
}

int ApparentWindModuleGuiManager::ApparentWindAngle() const {
    if (!boatGeo || !WindLinePosition || !MastLinePosition) return 0;
    const engine::Vector3 wind = MastLinePosition->position() - WindLinePosition->position();
    // With the two points together there is no wind direction to measure, so the angle reads 0.
    if (engine::Vec::Magnitude(wind) < 1e-5f) return 0;
    // The heading is reversed because wind from dead ahead blows from bow to stern: that gives 0,
    // and wind straight across the boat gives 90.
    return RoundDegrees(engine::Vec::Angle(-boatGeo->forward(), wind));
}

std::string ApparentWindModuleGuiManager::WindLine(float knots, int angle) const {
    return AwOneDecimal(knots) + " " + LocalizationManager::GetPhrase(LKeys::awgm001, this) + " @ " +
           std::to_string(angle) + degreeSymbol;
}

void ApparentWindModuleGuiManager::LateUpdate() {
    const ApparentWindBoatControl* boat = ApparentWindBoatControl::s_instance();
    // In irons, or with no boat, the panel shows zero whatever speed was last pushed in, although
    // the boat itself still creeps at 0.01 knots.
    const bool inIrons = !boat || boat->currentPOS == ApparentWindBoatControl::BoatPointOfSail::InIrons;
    // The boat's speed in the same unit as the winds, so a German panel reads "kn" throughout.
    if (boatSpeedText)
        boatSpeedText->text = AwOneDecimal(inIrons ? 0.0f : currentBoatSpeed) + " " +
                              LocalizationManager::GetPhrase(LKeys::awgm001, this);
    const float heading = boatGeo ? boatGeo->eulerAngles().y : 0.0f;
    if (trueWindText) trueWindText->text = WindLine(currentWindSpeed, TrueWindAngle(heading));
    if (apparentWindText) apparentWindText->text = WindLine(currentApparentWindSpeed, ApparentWindAngle());
}

void ApparentWindModuleGuiManager::Inspect(engine::Inspector& out) const {
    out.Field("currentWindSpeed", currentWindSpeed);
    out.Field("currentBoatSpeed", currentBoatSpeed);
    out.Field("currentApparentWindSpeed", currentApparentWindSpeed);
    out.Field("apparentWindAngle", ApparentWindAngle());
}
