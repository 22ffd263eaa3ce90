#pragma once

// Which objects carry canvas groups, kept up to date by the groups themselves. Every selectable asks every
// frame whether the groups above it let it react, and the interface multiplies their alphas into every
// graphic: with this a walk up the parents looks each one up instead of searching its components.

#include <unordered_map>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;

class CanvasGroupRegistry {
public:
    void Add(CanvasGroup& group);
    void Remove(CanvasGroup& group);
    bool empty() const { return _groups.empty(); }
    // The live groups on `object` in the order they were added, or none.
    const std::vector<CanvasGroup*>* On(const GameObject& object);

private:
    std::vector<CanvasGroup*> _groups;
    std::unordered_map<const GameObject*, std::vector<CanvasGroup*>> _byObject;
    bool _dirty = false;
};

}  // namespace engine
