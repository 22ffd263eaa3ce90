#pragma once
#include <SDL.h>
#include <vector>
#include "engine/high/High.h"
