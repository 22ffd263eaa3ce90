/*
 * Shows in the inspector whether the page's Start has run.
 */
#include "game/core/behaviours/CheckReadPage.h"

#include "engine/core/Inspector.h"

void CheckReadPage::Inspect(engine::Inspector& inspector) const {
    inspector.Field("pageHasBeenRead", pageHasBeenRead);
}
