#pragma once

#include "game/core/BaseLevelManager.h"

// The right-of-way lesson's manager. The judging volumes call Win or Fail on it as the learner's boat
// sails through them; the lesson decides what follows.
class RightOfWayManager : public BaseLevelManager {
public:
    virtual void Win();
    virtual void Fail();
};
