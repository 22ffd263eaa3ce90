#include "game/lessons/navigation/YourTimeWasPanel.h"

void YourTimeWasPanel::Awake() {
    if (!_instance) _instance = this;
}

void YourTimeWasPanel::Hide() {}
