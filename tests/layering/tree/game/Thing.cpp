#include "game/Thing.h"
#include <btBulletDynamicsCommon.h>
#include <epoxy/gl.h>
#include "app/Runner.h"
#include "engine/low/LowInternal.h"
