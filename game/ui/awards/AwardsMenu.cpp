/*
 * Hands out award indices to the panels below it once, in Start, and times each stretch between
 * being enabled and disabled for the analytics event.
 */
#include "game/ui/awards/AwardsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "game/ui/ServiceCalls.h"
#include "game/ui/awards/AwardPanel.h"

void AwardsMenu::Start() {
    // The index is just the panel's place in the walk, so an additional AwardPanel anywhere under
    // this object shifts the award shown by those after it.
    int index = 0;
    for (AwardPanel* panel : gameObject().GetComponentsInChildren<AwardPanel>(true))
        panel->SetAwardIndex(index++);
}

void AwardsMenu::OnEnable() {
    viewStartTime = engine::Time::time();
}

void AwardsMenu::OnDisable() {
    ServiceCalls::SendCustomEvent("award_screen_viewed",
                                  {{"view_duration", engine::Time::time() - viewStartTime}});
}

void AwardsMenu::Inspect(engine::Inspector& out) const {
    out.Field("viewStartTime", viewStartTime);
}
