#pragma once

// Checks of a screen as the learner sees it: what can be pressed lies inside the safe part of the screen,
// no two controls overlap, each is at least 9 mm high on a phone or tablet, and every text fits its box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace layout_checks {

struct Device {
    const char* name;
    int width, height;
    float dpi;
    bool handheld;
    const char* language;
    // Pixels of a notch and a home bar on each side: left, top, right, bottom.
    int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;

    engine::UiRect screen() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
    // The screen's left and right safe edges; the game's panels keep the full height.
    engine::UiRect safeColumns() const {
        return {static_cast<float>(insetLeft), 0, static_cast<float>(width - insetLeft - insetRight),
                static_cast<float>(height)};
    }
};

// The screen, safe area, density and kind of device as that device reports them, held on its side.
inline void PutOnScreen(const Device& d) {
    engine::Application::SetDeviceKind(d.handheld ? engine::DeviceKind::Handheld
                                                  : engine::DeviceKind::Desktop);
    engine::Screen::SetSize(d.width, d.height);
    engine::UiSystem::SetScreenSize({static_cast<float>(d.width), static_cast<float>(d.height)});
    engine::Screen::SetDpi(d.dpi);
    engine::Screen::SetSafeArea({static_cast<float>(d.insetLeft), static_cast<float>(d.insetBottom),
                                 static_cast<float>(d.width - d.insetLeft - d.insetRight),
                                 static_cast<float>(d.height - d.insetTop - d.insetBottom)});
    if (d.handheld) engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

inline std::string DeviceName(const testing::TestParamInfo<Device>& shown) {
    std::string name = std::string(shown.param.name) + "_" + shown.param.language;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

inline bool Inside(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.xMax() <= b.xMax() + 0.5f &&
           a.yMax() <= b.yMax() + 0.5f;
}
inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

inline engine::UiRect ScreenRectOf(const engine::GameObject& object) {
    return static_cast<const engine::RectTransform&>(object.transform()).ScreenRect();
}

// Every shown control and text under `root`.
inline void ExpectControlsFit(const engine::GameObject& root, const Device& device, const std::string& what) {
    engine::UiSystem::UpdateLayout();
    std::vector<std::pair<std::string, engine::UiRect>> controls;
    for (engine::Selectable* control : root.GetComponentsInChildren<engine::Selectable>()) {
        const std::string name = control->transform().Path();
        const engine::UiRect box = control->rectTransform().ScreenRect();
        EXPECT_TRUE(Inside(box, device.safeColumns())) << what << ": " << name << " is outside the safe area";
        if (device.handheld) {
            EXPECT_GE(box.height / device.dpi * 25.4f, 9.0f)
                << what << ": " << name << " is too small to tap";
        }
        for (const auto& [otherName, other] : controls)
            EXPECT_FALSE(Overlap(box, other)) << what << ": " << name << " overlaps " << otherName;
        controls.emplace_back(name, box);
    }
    EXPECT_FALSE(controls.empty()) << what << ": nothing to press";
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (text->text.empty()) continue;
        const engine::UiRect box = text->rectTransform().ScreenRect();
        const engine::TextLayoutResult& laid = text->layout();
        const float scale = box.height / text->rectTransform().rect().height;
        EXPECT_LE(laid.height * scale, box.height + 1) << what << ": '" << text->text << "' is too tall";
        EXPECT_LE(laid.width * scale, box.width + 1) << what << ": '" << text->text << "' is too wide";
        EXPECT_TRUE(Inside(box, device.screen())) << what << ": '" << text->text << "' is off the screen";
    }
}

}  // namespace layout_checks
