/*
 * Reports to the inspector whether this page has been read.
 */
#include "game/ui/menus/InstructionPage.h"

#include "engine/core/Inspector.h"

void InstructionPage::Inspect(engine::Inspector& inspector) const {
    inspector.Field("pageHasBeenRead", _read);
}
