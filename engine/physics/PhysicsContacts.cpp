// Trigger and collision calls: after each step the touching pairs of colliders are read from Bullet's
// contact manifolds, compared with the previous step's, and every change becomes one call on each side.

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using detail::PairEvent;
using detail::PairKey;
using detail::PairKind;
using detail::PhysicsAccess;
using detail::ToVec;

namespace {

// The reference alone is not enough: a collider may still exist but be out of the world, or be
// registered under another serial than the one the event was made for.
bool Alive(const Ref<Collider>& ref, std::uint64_t serial) {
    Collider* collider = ref.get();
    if (!collider) return false;
    const auto& s = PhysicsAccess::State(*collider);
    return s.registered && s.serial == serial;
}

// Enter events use the speed saved before the solver changed it, exit events the speed after the
// step. A collider without a body counts as standing still.
Vector3 BodyVelocity(const Collider& collider, bool beforeStep) {
    Rigidbody* body = PhysicsAccess::State(collider).attached;
    if (!body) return Vector3(0);
    return beforeStep ? PhysicsAccess::State(*body).preSolveVelocity : body->velocity();
}

// The behaviours that hear about a collider: those on its object and, for a part of a body on another
// object, those on the body's object.
std::vector<Ref<Behaviour>> Listeners(const Collider& collider) {
    // Holds references instead of plain pointers, because a behaviour called early in the list may
    // destroy a later one.
    std::vector<Ref<Behaviour>> out;
    auto add = [&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) out.emplace_back(behaviour);
    };
    add(collider.gameObject());
    // The body's object is added only when it differs from the collider's, or its behaviours would
    // be called twice.
    if (Rigidbody* body = PhysicsAccess::State(collider).attached;
        body && &body->gameObject() != &collider.gameObject()) {
        add(body->gameObject());
    }
    return out;
}

}  // namespace

// Finds which collider a contact belongs to. A tag may name the collider directly; otherwise it
// names a body, and the part has to be picked from the body's list, whose order must match the
// child indices of the compound.
Collider* PhysicsWorld::Impl::Resolve(const detail::PhysicsObject& tag, int partId, int index,
                                      const btVector3& point) const {
    if (tag.collider) return tag.collider;
    if (!tag.body) return nullptr;
    const auto& b = PhysicsAccess::State(*tag.body);
    if (b.parts.empty()) return nullptr;
    if (b.parts.size() == 1) return b.parts[0];
    // A compound names its child; a concave child names its triangle instead, so fall back on distance.
    if (partId == -1 && index >= 0 && index < static_cast<int>(b.parts.size()))
        return b.parts[static_cast<size_t>(index)];
    // Takes the part whose world box lies closest to the contact point. A point inside a box has
    // distance 0, and on a tie the earlier part stays.
    const Vector3 p = ToVec(point);
    Collider* nearest = b.parts[0];
    float best = Mathf::Infinity;
    for (Collider* part : b.parts) {
        const float d = Vec::SqrMagnitude(part->bounds().ClosestPoint(p) - p);
        if (d < best) {
            best = d;
            nearest = part;
        }
    }
    return nearest;
}

// Runs in three stages: turn manifolds into sorted candidates, compare these with the sorted pairs
// of the previous step to form events, then deliver the events. Nothing is called until the
// comparison is finished, so behaviours cannot disturb the lists while they are walked.
void PhysicsWorld::Impl::Report() {
    candidates.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Bullet can hold a manifold for two objects that are merely near each other; without
        // points there is no contact.
        if (count == 0) continue;
        auto* tag0 = static_cast<const detail::PhysicsObject*>(m->getBody0()->getUserPointer());
        auto* tag1 = static_cast<const detail::PhysicsObject*>(m->getBody1()->getUserPointer());
        if (!tag0 || !tag1) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = Resolve(*tag0, first.m_partId0, first.m_index0, first.getPositionWorldOnA());
        Collider* c1 = Resolve(*tag1, first.m_partId1, first.m_index1, first.getPositionWorldOnB());
        if (!c0 || !c1 || c0 == c1) continue;
        float closest = Mathf::Infinity;
        for (int j = 0; j < count; ++j) closest = std::min(closest, m->getContactPoint(j).getDistance());
        const auto& s0 = PhysicsAccess::State(*c0);
        const auto& s1 = PhysicsAccess::State(*c1);
        // One trigger is enough to make the pair a trigger pair, which carries no velocities or
        // contact points.
        const PairKind kind = s0.trigger || s1.trigger ? PairKind::Trigger : PairKind::Contact;
        // Ordering by serial makes the key independent of which body Bullet puts first. Serials 7
        // and 3 give the key (3, 7), with the second collider as low.
        const bool zeroLow = s0.serial < s1.serial;
        Collider* low = zeroLow ? c0 : c1;
        Collider* high = zeroLow ? c1 : c0;
        candidates.push_back({{kind, std::min(s0.serial, s1.serial), std::max(s0.serial, s1.serial)},
                              i,
                              low,
                              high,
                              closest,
                              m,
                              zeroLow});
    }
    // Brings manifolds of the same pair together and puts the keys in the order the comparison
    // below needs. The manifold index breaks ties, so the result does not depend on the sort.
    std::sort(candidates.begin(), candidates.end(),
              [](const detail::PairCandidate& a, const detail::PairCandidate& b) {
                  return a.key != b.key ? a.key < b.key : a.order < b.order;
              });

    events.clear();
    touching.clear();
    // Records the end of a pair, leaving the enter flag unset. Velocities are read for solid
    // contacts alone.
    auto leave = [&](const detail::TouchingPair& pair) {
        PairEvent event;
        event.key = pair.key;
        event.low = pair.low;
        event.high = pair.high;
        if (pair.key.kind == PairKind::Contact) {
            event.lowVelocity = BodyVelocity(*pair.low, false);
            event.highVelocity = BodyVelocity(*pair.high, false);
        }
        events.push_back(std::move(event));
    };
    // Walks both sorted lists side by side. With A and B touching before and B and C now, A
    // leaves, B causes no call and C enters.
    size_t previous = 0;
    for (size_t c = 0; c < candidates.size();) {
        const PairKey key = candidates[c].key;
        size_t end = c;
        float closest = Mathf::Infinity;
        // Several manifolds can share a key; they are treated as one pair, with the smallest
        // distance among them.
        while (end < candidates.size() && candidates[end].key == key)
            closest = std::min(closest, candidates[end++].closest);
        while (previous < pairs.size() && pairs[previous].key < key) leave(pairs[previous++]);
        const bool was = previous < pairs.size() && pairs[previous].key == key;
        // Bullet keeps contact points from about a centimetre before the surfaces meet, and its solver
        // already acts on them: a solid contact starts with the first point, while the bodies still have
        // their approach speed, and ends when the last is dropped. A trigger needs a true overlap.
        const bool touches = key.kind == PairKind::Contact || closest < 0;
        const detail::PairCandidate& first = candidates[c];
        if (touches) {
            touching.push_back({key, first.low, first.high});
            if (!was) {
                PairEvent event;
                event.key = key;
                event.enter = true;
                event.low = first.low;
                event.high = first.high;
                if (key.kind == PairKind::Contact) {
                    event.lowVelocity = BodyVelocity(*first.low, true);
                    event.highVelocity = BodyVelocity(*first.high, true);
                    // Collects the points of every manifold in the group, seen from the low
                    // collider.
                    for (size_t g = c; g < end; ++g) {
                        const btPersistentManifold* m = candidates[g].manifold;
                        // Bullet's normal points from its second body toward its first, so it is
                        // turned round when the low collider is the second.
                        const float toLow = candidates[g].lowIsBody0 ? 1.0f : -1.0f;
                        for (int j = 0; j < m->getNumContacts(); ++j) {
                            const btManifoldPoint& point = m->getContactPoint(j);
                            // The reported point lies midway between the two surfaces: 0.98 and
                            // 1.02 along an axis give 1.00.
                            event.contacts.push_back(
                                {(ToVec(point.getPositionWorldOnA()) + ToVec(point.getPositionWorldOnB())) *
                                     0.5f,
                                 ToVec(point.m_normalWorldOnB) * toLow, point.getDistance(), first.low,
                                 first.high});
                        }
                    }
                }
                events.push_back(std::move(event));
            }
        } else if (was) {
            // A trigger pair can still have contact points after the overlap has ended; it leaves
            // here, since it is not in the new list.
            leave(pairs[previous]);
        }
        if (was) ++previous;
        c = end;
    }
    while (previous < pairs.size()) leave(pairs[previous++]);
    // The new pairs become the reference for the next step before any behaviour runs, even when
    // there are no events to deliver.
    pairs.swap(touching);
    if (events.empty()) return;

    // Leaving before entering; within each, trigger calls before collision calls, in pair order.
    std::stable_sort(events.begin(), events.end(), [](const PairEvent& a, const PairEvent& b) {
        if (a.enter != b.enter) return !a.enter;
        return a.key < b.key;
    });
    // Calls may step nothing, but they may cast rays or change colliders: deliver from a copy of its own.
    const std::vector<PairEvent> delivering = std::move(events);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    events.clear();
    for (const PairEvent& event : delivering) Deliver(event);
}

// Tells the low side first, then the high side. Any call may destroy, disable or deactivate
// something, so the state is checked again between calls instead of being trusted from the start.
void PhysicsWorld::Impl::Deliver(const PairEvent& event) {
    const std::uint64_t lowSerial = event.key.low, highSerial = event.key.high;
    auto bothAlive = [&] { return Alive(event.low, lowSerial) && Alive(event.high, highSerial); };
    for (int side = 0; side < 2; ++side) {
        // If calls on the first side took either collider out of the world, the second side hears
        // nothing.
        if (!bothAlive()) return;
        Collider& self = side == 0 ? *event.low : *event.high;
        Collider& other = side == 0 ? *event.high : *event.low;
        const Ref<Collider>& otherRef = side == 0 ? event.high : event.low;
        const std::uint64_t otherSerial = side == 0 ? highSerial : lowSerial;
        const auto listeners = Listeners(self);
        if (event.key.kind == PairKind::Trigger) {
            for (const Ref<Behaviour>& listener : listeners) {
                // The other collider is handed over by reference, so it is checked before each
                // call; once it is gone, the remaining listeners are skipped.
                if (!Alive(otherRef, otherSerial)) break;
                Behaviour* behaviour = listener.get();
                if (!behaviour || !behaviour->gameObject().activeInHierarchy()) continue;
                if (event.enter) {
                    behaviour->OnTriggerEnter(other);
                } else {
                    behaviour->OnTriggerExit(other);
                }
            }
            continue;
        }
        Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = PhysicsAccess::State(other).attached;
        collision.thisCollider = &self;
        const Vector3 selfVelocity = side == 0 ? event.lowVelocity : event.highVelocity;
        const Vector3 otherVelocity = side == 0 ? event.highVelocity : event.lowVelocity;
        // For a boat moving at (6, 0, 0) against a static quay, the boat's side gets (-6, 0, 0)
        // and the quay's side (6, 0, 0).
        collision.relativeVelocity = otherVelocity - selfVelocity;
        collision.contacts = event.contacts;
        // The contacts were recorded from the low side, so the high side needs the normals
        // reversed and the two colliders exchanged. The copy in the event stays as it was.
        if (side == 1) {
            for (ContactPoint& contact : collision.contacts) {
                contact.normal = -contact.normal;
                std::swap(contact.thisCollider, contact.otherCollider);
            }
        }
        for (const Ref<Behaviour>& listener : listeners) {
            if (!Alive(otherRef, otherSerial)) break;
            Behaviour* behaviour = listener.get();
            if (!behaviour || !behaviour->gameObject().activeInHierarchy()) continue;
            if (event.enter) {
                behaviour->OnCollisionEnter(collision);
            } else {
                behaviour->OnCollisionExit(collision);
            }
        }
    }
}

}  // namespace engine
