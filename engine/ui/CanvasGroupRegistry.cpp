#include "engine/ui/CanvasGroupRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasGroupRegistry::Add(CanvasGroup& group) {
    _groups.push_back(&group);
    _dirty = true;
}

void CanvasGroupRegistry::Remove(CanvasGroup& group) {
    const auto it = std::find(_groups.begin(), _groups.end(), &group);
    if (it == _groups.end()) return;
    _groups.erase(it);
    _dirty = true;
}

const std::vector<CanvasGroup*>* CanvasGroupRegistry::On(const GameObject& object) {
    if (_groups.empty()) return nullptr;
    // Rebuilt on the first question after a group comes or goes: by then every group is on its object.
    if (_dirty) {
        _byObject.clear();
        for (CanvasGroup* group : _groups) _byObject[&group->gameObject()].push_back(group);
        _dirty = false;
    }
    const auto it = _byObject.find(&object);
    return it == _byObject.end() ? nullptr : &it->second;
}

}  // namespace engine
