#include "engine/low/Low.h"
#include "engine/low/LowInternal.h"
#include "game/Thing.h"
