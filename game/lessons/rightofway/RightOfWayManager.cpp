#include "game/lessons/rightofway/RightOfWayManager.h"

void RightOfWayManager::Win() {}

void RightOfWayManager::Fail() {}
