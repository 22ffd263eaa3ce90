#include "game/Thing.h"
#include <epoxy/gl.h>
#include <btBulletDynamicsCommon.h>
#include "engine/low/LowInternal.h"
#include "app/Runner.h"
