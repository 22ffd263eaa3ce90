#pragma once

// A sailing scene for tests: a running engine on a fresh data folder, the heads-up display's rudder and
// boom sliders and point-of-sail text registered in a CommonUI, and plain boats or the real templates.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/sailing/BoatPolars.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/SailControl.h"
#include "game/ui/hud/CommonUI.h"
#include "support/ShellTest.h"

namespace sailing_test {

inline constexpr float kStep = 0.02f;  // one physics step a frame

class SailingTest : public testing_support::ShellTest {
protected:
    SailingTest() { StartRun(); }

    struct Hud {
        CommonUI* ui = nullptr;
        engine::Slider* rudder = nullptr;
        engine::Slider* boom = nullptr;
        engine::Text* pointOfSail = nullptr;
    };

    static engine::Slider& MakeSlider(const char* name, engine::Transform& parent, float min, float max) {
        engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
        auto& slider = object.AddComponent<engine::Slider>();
        slider.SetMinValue(min);
        slider.SetMaxValue(max);
        slider.SetValue(0);
        return slider;
    }

    // The display of a sailing lesson: a rudder of ±35° and a boom slider of 0..80.
    Hud MakeHud(float rudderRange = 35, float boomMax = 80) {
        engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("HUD");
        Hud hud;
        hud.rudder = &MakeSlider("RudderSlider", root.transform(), -rudderRange, rudderRange);
        hud.boom = &MakeSlider("BoomSlider", root.transform(), 0, boomMax);
        engine::GameObject& text =
            engine::GameObject::CreateWith<engine::RectTransform>("PointOfSailText", &root.transform());
        hud.pointOfSail = &text.AddComponent<engine::Text>();
        hud.ui = &root.AddComponent<CommonUI>();
        hud.ui->SetRudderSlider(hud.rudder);
        hud.ui->SetBoomSlider(hud.boom);
        hud.ui->SetPointOfSailText(hud.pointOfSail);
        return hud;
    }

    // A bare boat: an upright body that only its controller moves, with the day sailor's polar.
    NavBoatControl& MakeBoat(float yaw = 90, float drag = 0, const char* name = "Boat") {
        engine::GameObject& boat = engine::GameObject::Create(name);
        boat.tag = "Player";
        boat.transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
        auto& body = boat.AddComponent<engine::Rigidbody>();
        body.SetMass(250);
        body.SetDrag(drag);
        body.SetAngularDrag(10);
        body.SetUseGravity(false);
        body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                            engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationZ);
        boat.AddComponent<engine::BoxCollider>().SetSize({1.7f, 0.8f, 4.5f});
        auto& polars = boat.AddComponent<DaySailorPolars>();
        auto& control = boat.AddComponent<NavBoatControl>();
        control.boatPolars = &polars;
        control.polarValues = polars.PolarValues();
        return control;
    }

    // One of the stored sailboats at a heading.
    NavBoatControl& SpawnBoat(const char* templateName, float yaw, engine::Vector3 at = engine::Vector3(0)) {
        RegisterBoatTemplates();
        engine::GameObject* boat =
            engine::Templates::Instantiate(templateName, at, engine::Quat::Euler(0, yaw, 0));
        return *boat->GetComponent<NavBoatControl>();
    }

    void Steps(int count) { Frames(count, kStep); }
    void SailFor(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    // Turns the boat through a sequence of headings, two degrees a frame, settling half a second on each.
    void TurnThrough(NavBoatControl& boat, const std::vector<float>& headings) {
        float yaw = headings.front();
        for (size_t i = 1; i < headings.size(); ++i) {
            while (std::abs(engine::Mathf::DeltaAngle(yaw, headings[i])) > 0.5f) {
                yaw = engine::Mathf::MoveTowardsAngle(yaw, headings[i], 2.0f);
                boat.transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
                Frame();
            }
            Frames(30);
        }
    }

    static float Yaw(const NavBoatControl& boat) { return boat.transform().eulerAngles().y; }

    engine::ScriptedInput input;
};

}  // namespace sailing_test
