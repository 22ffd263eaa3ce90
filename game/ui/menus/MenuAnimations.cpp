/*
 * Builds the animator controllers for slides, menu and arrows in code, from clips made of curves
 * and, for slides and menu, trigger transitions between named states. Controllers are built on
 * first use and kept in function statics, so objects that ask for the same one share it; they are
 * handed out as const because a change would reach every user. State, trigger and event names are
 * plain strings, so a name changed here must also be changed where it is used.
 */
#include "game/ui/menus/MenuAnimations.h"

#include <string>

namespace MenuAnimations {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;

// The chosen property eases from `from` to `to` while alpha changes linearly over the same time,
// so movement and fade end together.
std::shared_ptr<AnimationClip> Move(std::string name, AnimatedProperty property, float from, float to,
                                    float seconds, float alphaFrom, float alphaTo) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    clip->Curve("", property, AnimationCurve::EaseInOut(0, from, seconds, to));
    clip->Curve("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, alphaFrom, seconds, alphaTo));
    return clip;
}

AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({std::move(trigger), engine::AnimatorCondition::Mode::If, 0});
    return t;
}

}  // namespace

std::shared_ptr<const AnimatorController> Slide() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        const auto X = AnimatedProperty::AnchoredPositionX;
        c->State({"mmsc_idle", Move("mmsc_idle", X, 0, 0, 0.1f, 1, 1)});
        // Paging forward pairs right_in, from 1800 to 0, with left_out, from 0 to -1800. Both take
        // 0.35 seconds, so the old slide is gone just as the new one arrives.
        c->State({"mmsc_right_in", Move("mmsc_right_in", X, slideTravel, 0, slideSeconds, 0, 1)});
        c->State({"mmsc_left_in", Move("mmsc_left_in", X, -slideTravel, 0, slideSeconds, 0, 1)});
        c->State({"mmsc_left_out", Move("mmsc_left_out", X, 0, -slideTravel, slideSeconds, 1, 0)});
        c->State({"mmsc_right_out", Move("mmsc_right_out", X, 0, slideTravel, slideSeconds, 1, 0)});
        for (const char* trigger : {"enter_right", "enter_left", "exit_left", "exit_right"}) {
            c->Parameter(trigger, AnimatorParameterType::Trigger);
        }
        c->Transition(OnTrigger("", "mmsc_right_in", "enter_right"));
        c->Transition(OnTrigger("", "mmsc_left_in", "enter_left"));
        c->Transition(OnTrigger("", "mmsc_left_out", "exit_left"));
        c->Transition(OnTrigger("", "mmsc_right_out", "exit_right"));
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> Menu() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        const auto Y = AnimatedProperty::AnchoredPositionY;
        auto off = Move("offScreen", Y, 0, -menuTravel, menuSeconds, 1, 0);
        off->Event(0.01f, "ToggleSwipeOff");
        // The event sits on the clip's last moment, 0.5 seconds. MainMenuManager starts this clip
        // at 0.999 of its length, about 0.4995 seconds, which leaves the event still to come.
        auto on = Move("onScreen", Y, -menuTravel, 0, menuSeconds, 0, 1);
        on->Event(menuSeconds, "ToggleSwipeOn");
        AnimatorState offState{"offScreen", off};
        AnimatorState onState{"onScreen", on};
        c->State(offState);
        c->State(onState);
        c->Parameter("menuTrigger", AnimatorParameterType::Trigger);
        // The same trigger leads both ways, so its effect depends on the current state;
        // MainMenuManager checks the state before setting it.
        c->Transition(OnTrigger("offScreen", "onScreen", "menuTrigger"));
        c->Transition(OnTrigger("onScreen", "offScreen", "menuTrigger"));
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> JumpingArrow(int direction) {
    auto make = [](float reach) {
        auto c = std::make_shared<AnimatorController>();
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "jumping_button_idle";
        clip->length = 1.2f;
        clip->loop = true;
        // For a reach of 8 the icon goes to 8 and back by 0.3 seconds, to 4 and back by 0.6, then
        // rests until the loop restarts at 1.2.
        clip->Curve("Icon", AnimatedProperty::AnchoredPositionX,
                    AnimationCurve::PiecewiseLinear(
                        {{0, 0}, {0.15f, reach}, {0.3f, 0}, {0.45f, reach * 0.5f}, {0.6f, 0}, {1.2f, 0}}));
        c->State({"jumping_button_idle", clip});
        return std::shared_ptr<const AnimatorController>(c);
    };
    static const std::shared_ptr<const AnimatorController> previous = make(-8);
    static const std::shared_ptr<const AnimatorController> next = make(8);
    return direction < 0 ? previous : next;
}

}  // namespace MenuAnimations
