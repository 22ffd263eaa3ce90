/*
 * Keeps a rigid body afloat by pushing on sample points of its collider. Start measures the body,
 * fills the list of points in local space, welds it down to the limit and shares the full buoyant
 * force out among what is left. Each physics step then moves the points into the world, asks for
 * the water level over each and applies lift and damping to the wet ones. Start has to run first,
 * since the step relies on its body, points and force share.
 */
#include "game/sailing/BoatPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSettings.h"

using engine::Vector3;

namespace {
constexpr float kMenuPush = 200;
constexpr float kInsideRayLength = 1000;
}  // namespace

// The body must be found before BuildVoxels, which sets its centre of mass, and welding must come
// before the force is divided, which needs the final number of points.
void BoatPhysics::Start() {
    waterMesh.reset();
    _waterShaded = false;
    if (waterObj) {
        if (auto* filter = waterObj->GetComponent<engine::MeshFilter>()) waterMesh = filter->sharedMesh();
        if (auto* renderer = waterObj->GetComponent<engine::MeshRenderer>()) {
            _waterShaded = renderer->sharedMaterial()->shader == engine::ShaderKind::Water;
        }
    }
    forces.clear();

    // Measure the body at the origin, unturned, so that the bounds are its own.
    engine::Transform& t = transform();
    const Vector3 position = t.position();
    const engine::Quaternion rotation = t.rotation();
    t.SetPositionAndRotation(Vector3(0), engine::Quat::identity);

    engine::Collider* collider = GetComponent<engine::Collider>();
    if (!collider) {
        auto& mesh = gameObject().AddComponent<engine::MeshCollider>();
        if (auto* filter = GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
            mesh.SetMesh(filter->sharedMesh()->data());
        }
        mesh.SetConvex(true);
        collider = &mesh;
        engine::Log::Warning("BoatPhysics on \"" + gameObject().name +
                             "\" had no collider; a mesh collider was added");
    }
    isMeshCollider = dynamic_cast<engine::MeshCollider*>(collider) != nullptr;
    _body = GetComponent<engine::Rigidbody>();
    if (!_body) {
        _body = &gameObject().AddComponent<engine::Rigidbody>();
        engine::Log::Warning("BoatPhysics on \"" + gameObject().name + "\" had no rigid body; one was added");
    }
    BuildVoxels(*collider);

    // The points are stored in local space, so they stay valid once the real pose is back.
    t.SetPositionAndRotation(position, rotation);

    WeldPoints(voxels, voxelsLimit);
    // Full lift is the body's weight times 1000 / density. At density 500 it is twice the weight,
    // so the body balances where sqrt(k) is 0.5, a k of 0.25; at 707 the balance is at k of about
    // 0.5, with the water level at the points' centres.
    const float weight =
        WATER_DENSITY * engine::Vec::Magnitude(engine::Physics::gravity()) * _body->mass() / density;
    localArchimedesForce = Vector3(0, weight, 0) / static_cast<float>(std::max<size_t>(voxels.size(), 1));
}

void BoatPhysics::BuildVoxels(engine::Collider& collider) {
    const engine::Bounds bounds = collider.bounds();
    const Vector3 size = bounds.size();
    const int n = std::max(slicesPerAxis, 1);
    // Half a cell along the shortest side: a 2 by 0.8 by 4 box with 2 slices gives 0.8 / 4 = 0.2.
    voxelHalfHeight = std::min({size.x, size.y, size.z}) / (2.0f * static_cast<float>(n));
    _body->SetCenterOfMass(transform().InverseTransformPoint(bounds.center));

    auto* meshCollider = dynamic_cast<engine::MeshCollider*>(&collider);
    const bool keepInsideOnly = meshCollider && isConcave;
    const bool wasConvex = meshCollider && meshCollider->convex();
    // The convex shape would fill in the hollows, so the inside test needs the real surface. The
    // earlier setting is put back after the loop.
    if (keepInsideOnly) meshCollider->SetConvex(false);

    voxels.clear();
    const Vector3 min = bounds.min();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k) {
                const Vector3 cell(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f,
                                   static_cast<float>(k) + 0.5f);
                // Takes cell centres: with 2 slices they lie at 0.25 and 0.75 of each side, giving
                // up to 8 points.
                const Vector3 world = min + cell * size / static_cast<float>(n);
                if (keepInsideOnly && !PointIsInside(collider, world)) continue;
                voxels.push_back(transform().InverseTransformPoint(world));
            }
        }
    }
    if (keepInsideOnly) {
        meshCollider->SetConvex(wasConvex);
        // A thin shell may hold no cell centre; one point in the middle still gives the body some
        // lift.
        if (voxels.empty()) voxels.push_back(transform().InverseTransformPoint(bounds.center));
    }
}

// Each ray ends at the point itself, so a hit means there is surface on that side. One miss is
// enough to reject: a point in an open cockpit has nothing above it and counts as outside.
bool BoatPhysics::PointIsInside(engine::Collider& collider, Vector3 point) const {
    // Inside when rays cast toward the point from far away along all six axis directions hit the surface.
    const Vector3 directions[] = {engine::Vec::up,    engine::Vec::down,    engine::Vec::left,
                                  engine::Vec::right, engine::Vec::forward, engine::Vec::back};
    for (const Vector3& d : directions) {
        if (!collider.Raycast(point + d * kInsideRayLength, -d, kInsideRayLength)) return false;
    }
    return true;
}

// Every pass compares all pairs and removes one point, so the cost climbs steeply with the slice
// count. On equal distances the first pair found wins. The default 2 slices give at most 8 points,
// under the default limit of 16, so nothing is merged.
void BoatPhysics::WeldPoints(std::vector<Vector3>& points, int limit) {
    if (limit <= 1 || points.size() <= 2) return;
    while (points.size() > static_cast<size_t>(limit)) {
        size_t first = 0, second = 1;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            for (size_t j = i + 1; j < points.size(); ++j) {
                const float d = engine::Vec::SqrMagnitude(points[i] - points[j]);
                if (d < best) {
                    best = d;
                    first = i;
                    second = j;
                }
            }
        }
        const Vector3 mid = (points[first] + points[second]) * 0.5f;
        // second is the larger index, so erasing it first leaves first pointing at the right
        // element.
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(second));
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(first));
        points.push_back(mid);
    }
}

// Starts from a blank guess, so a query from outside leaves the stored guesses of the sample
// points alone.
float BoatPhysics::WaterLevelAt(Vector3 worldPoint) const {
    WaterGuess fresh;
    return WaterLevelAt(worldPoint, fresh);
}

float BoatPhysics::WaterLevelAt(Vector3 worldPoint, WaterGuess& guess) const {
    if (!waterMesh || waterMesh->vertexCount() == 0) return 0;
    float level = waterMesh->vertices().front().y;
    if (waterObj) level = waterObj->transform().TransformPoint(waterMesh->vertices().front()).y;
    if (_waterShaded) {
        const auto& sea = engine::WaterSettings::Get();
        // The wave that reaches the point came from about as far off as last step's did.
        const engine::Vector2 place{worldPoint.x, worldPoint.z};
        // Shifts the old answer by as much as the point has moved: from place 10 and rest 9, a
        // move to 10.5 starts the search at 9.5. Without a guess it starts at the point itself.
        engine::Vector2 rest = guess.known ? guess.rest + (place - guess.place) : place;
        // The mesh already supplies the still level, so the sea's own is subtracted to add only
        // the swell.
        level += sea.HeightAt(place.x, place.y, engine::Time::time(), rest) - sea.seaLevel;
        guess = {true, place, rest};
    }
    return level;
}

void BoatPhysics::FixedUpdate() {
    engine::Rigidbody* body = _body.get();
    if (!body) return;
    if (isMenu) body->AddForce(transform().forward() * kMenuPush);
    forces.clear();
    const float mass = body->mass();
    // Guesses pair with voxels by index; added entries start out unknown.
    _waterGuesses.resize(voxels.size());
    for (size_t i = 0; i < voxels.size(); ++i) {
        const Vector3 p = transform().TransformPoint(voxels[i]);
        const float w = WaterLevelAt(p, _waterGuesses[i]);
        // The water is below the point's cell, so it gets neither lift nor damping. This also
        // keeps a zero half height from reaching 0 / 0 below.
        if (w <= p.y - voxelHalfHeight) continue;
        // The wet share of the cell: 0 with water at its bottom, 0.5 at its centre, 1 at its top.
        // With a half height of 0.2 and water 0.1 above the centre it is 0.75.
        const float k = engine::Mathf::Clamp01((w - p.y) / (2 * voxelHalfHeight) + 0.5f);
        // Damping scales with mass, so each wet point takes a tenth of its velocity per second
        // from a body of any weight; more points mean more drag. It acts in all directions and
        // does not shrink with k.
        const Vector3 force =
            -body->GetPointVelocity(p) * DAMPFER * mass + std::sqrt(k) * localArchimedesForce;
        body->AddForceAtPosition(force, p);
        forces.emplace_back(p, force);
    }
}

void BoatPhysics::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isMenu", isMenu);
    inspector.Field("density", density);
    inspector.Field("slicesPerAxis", slicesPerAxis);
    inspector.Field("voxelsLimit", voxelsLimit);
    inspector.Field("voxelCount", static_cast<int>(voxels.size()));
    inspector.Field("voxelHalfHeight", voxelHalfHeight);
    inspector.Field("localArchimedesForce", localArchimedesForce);
    inspector.Field("isMeshCollider", isMeshCollider);
    inspector.Field("submergedVoxels", static_cast<int>(forces.size()));
}
