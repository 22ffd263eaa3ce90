#include "engine/high/High.h"

#include <SDL.h>
#include <glm/glm.hpp>
