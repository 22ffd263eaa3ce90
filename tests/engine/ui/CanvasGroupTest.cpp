#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace ui_test {
namespace {

// The groups above a widget as the widget sees them, through every way a group comes and goes: added on an
// active or a hidden object, switched off, destroyed, several on one object, one that ignores its parents.
class CanvasGroups : public UiTest {
protected:
    CanvasGroups() {
        outer = &Panel("Outer", {400, 400});
        inner = &Panel("Inner", *outer, {200, 200});
        leaf = &Panel("Leaf", *inner, {100, 40});
        button = &leaf->AddComponent<Button>();
    }
    GameObject* outer = nullptr;
    GameObject* inner = nullptr;
    GameObject* leaf = nullptr;
    Button* button = nullptr;
};

TEST_F(CanvasGroups, AlphaAndInteractionFollowTheGroupsAboveAsTheyChange) {
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 1.0f);
    EXPECT_EQ(CanvasGroup::Nearest(*leaf), nullptr);

    auto& top = outer->AddComponent<CanvasGroup>();
    top.alpha = 0.5f;
    auto& middle = inner->AddComponent<CanvasGroup>();
    middle.alpha = 0.5f;
    auto& second = inner->AddComponent<CanvasGroup>();  // two on one object multiply too
    second.alpha = 0.8f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.2f);
    EXPECT_EQ(CanvasGroup::Nearest(*leaf), &middle);

    top.interactable = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
    EXPECT_FALSE(button->IsInteractable());
    middle.ignoreParentGroups = true;  // the top group no longer reaches the leaf
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    middle.ignoreParentGroups = false;

    middle.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_EQ(CanvasGroup::Nearest(*leaf), &top);

    Destroy(top);
    Frame();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 1.0f);
}

TEST_F(CanvasGroups, AGroupOnAHiddenObjectCountsFromTheStart) {
    inner->SetActive(false);
    auto& group = inner->AddComponent<CanvasGroup>();
    group.interactable = false;
    group.alpha = 0.25f;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
    inner->SetActive(true);
    Frame();
    EXPECT_FALSE(button->IsInteractable());
    // The group goes with its object.
    Destroy(*inner);
    Frame();
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*outer));
    EXPECT_EQ(CanvasGroup::Nearest(*outer), nullptr);
}

}  // namespace
}  // namespace ui_test
