/*
 * Prepares a mesh for Bullet at a given world scale and serves shapes, ray casts, bounds and mass
 * figures from that prepared data. Cook does the work and keeps the latest result, which the other
 * queries share; changing the mesh or the convex flag drops it before the world is told. A convex
 * collider uses its hull, a concave one its triangle surface, with the hull as fallback.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshData.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {
// Bullet rounds a hull by its margin; the hull is shrunk by as much so that the rounded hull keeps the
// mesh's size.
constexpr float kHullMargin = 0.01f;
constexpr float kSurfaceMargin = 0.01f;
}  // namespace

// The mesh scaled to the object's world scale, with its hull (for convex use and ray casts) and, for a
// concave collider, its triangle tree.
struct MeshCollider::Cooked {
    // The scale this data was made for; Cook compares it to decide whether the data can be reused.
    Vector3 scale{1};
    // Bullet's triangle array points into these two buffers without copying them, so they must not
    // be resized once it exists.
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    bool hasTriangles = false;
    Bounds bounds;
    std::vector<detail::Plane> hullPlanes;
    std::shared_ptr<btConvexHullShape> hull;
    // Declared before the surface that refers to it, since members are destroyed in reverse order
    // and the surface has to go first.
    std::unique_ptr<btTriangleIndexVertexArray> triangleArray;
    std::shared_ptr<btBvhTriangleMeshShape> surface;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    _mesh = std::move(mesh);
    // Must come before ShapeChanged, or a shape rebuilt at the same scale would get the old mesh.
    // Shapes already handed out keep their own Cooked alive.
    _cooked.reset();
    ShapeChanged();
}

void MeshCollider::SetMesh(const MeshData& mesh) {
    auto copy = std::make_shared<MeshData>();
    copy->positions = mesh.positions;
    copy->indices = mesh.indices;
    SetMesh(std::shared_ptr<const MeshData>(std::move(copy)));
}

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    // The triangle surface is built for concave use alone, so data cooked under the other setting
    // cannot be reused.
    _cooked.reset();
    ShapeChanged();
}

namespace {

// Gives one outward plane per hull face, as a unit normal and its offset from the origin. For a
// cube of half size 1 the face at x = 1 becomes normal (1, 0, 0) with offset 1.
std::vector<detail::Plane> HullPlanes(const btConvexHullComputer& hull) {
    std::vector<detail::Plane> planes;
    // The mean of the vertices lies inside a convex hull, so it tells which side of a face is
    // inward.
    Vector3 middle(0);
    for (int i = 0; i < hull.vertices.size(); ++i) middle += detail::ToVec(hull.vertices[i]);
    if (hull.vertices.size() > 0) middle /= static_cast<float>(hull.vertices.size());
    for (int f = 0; f < hull.faces.size(); ++f) {
        // Newell's normal over the face's corners, turned to point away from the hull's middle.
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = start;
        Vector3 normal(0), corner(0);
        int corners = 0;
        // Follows the edges around one face until the first comes up again; the corner limit ends
        // the walk if it never does.
        do {
            Vector3 a = detail::ToVec(hull.vertices[edge->getSourceVertex()]);
            Vector3 b = detail::ToVec(hull.vertices[edge->getTargetVertex()]);
            normal +=
                Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            corner += a;
            ++corners;
            edge = edge->getNextEdgeOfFace();
        } while (edge != start && corners < 1024);
        const float length = Vec::Magnitude(normal);
        // A face with no area has no usable direction and would give a plane full of NaN.
        if (length < 1e-12f) continue;
        normal /= length;
        corner /= static_cast<float>(corners);
        if (glm::dot(normal, corner - middle) < 0) normal = -normal;
        planes.push_back({normal, glm::dot(normal, corner)});
    }
    return planes;
}

}  // namespace

// Keeps one result, for the latest scale, so asking in turn for two scales cooks each time.
// Without vertices it returns null, which callers have to handle.
std::shared_ptr<const MeshCollider::Cooked> MeshCollider::Cook(Vector3 scale) const {
    if (_cooked && _cooked->scale == scale) return _cooked;
    _cooked.reset();
    if (!_mesh || _mesh->positions.empty()) return nullptr;
    auto cooked = std::make_shared<Cooked>();
    cooked->scale = scale;
    const auto& positions = _mesh->positions;
    cooked->vertices.reserve(positions.size() * 3);
    Vector3 low(Mathf::Infinity), high(-Mathf::Infinity);
    for (Vector3 p : positions) {
        p *= scale;
        cooked->vertices.insert(cooked->vertices.end(), {p.x, p.y, p.z});
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    cooked->bounds = Bounds::FromMinMax(low, high);

    const auto& indices = _mesh->indices;
    // The list must hold whole triangles and stay within the vertices. One bad index rejects the
    // whole list, and the collider is left with its hull.
    bool indicesValid = !indices.empty() && indices.size() % 3 == 0;
    for (uint32_t index : indices) indicesValid = indicesValid && index < positions.size();
    if (indicesValid) {
        cooked->indices.assign(indices.begin(), indices.end());
        cooked->hasTriangles = true;
    }

    const int count = static_cast<int>(positions.size());
    const int stride = 3 * sizeof(float);
    // The unshrunk hull supplies the ray planes, so rays meet the mesh's true size instead of the
    // shrunk core.
    btConvexHullComputer exact;
    exact.compute(cooked->vertices.data(), stride, count, 0, 0);
    cooked->hullPlanes = HullPlanes(exact);

    btConvexHullComputer shrunk;
    // The last argument limits the shrink to a quarter of the hull's inner radius: with a radius
    // of 0.02 it is 0.005 instead of 0.01. The amount actually used is returned and becomes the
    // margin, so the two cancel out.
    float shrink = shrunk.compute(cooked->vertices.data(), stride, count, kHullMargin, 0.25f);
    auto hull = std::shared_ptr<btConvexHullShape>(new btConvexHullShape());
    if (shrink > 0 && shrunk.vertices.size() >= 4) {
        for (int i = 0; i < shrunk.vertices.size(); ++i) hull->addPoint(shrunk.vertices[i], false);
        hull->setMargin(shrink);
    } else {
        // Flat or tiny: keep the points and let the margin give it thickness.
        for (int i = 0; i < exact.vertices.size(); ++i) hull->addPoint(exact.vertices[i], false);
        // Keeps the shape from being empty when the hull computation yields no vertices.
        if (exact.vertices.size() == 0) hull->addPoint(btVector3(0, 0, 0), false);
        hull->setMargin(kHullMargin);
    }
    // The points were added without updating the box, so it is computed once here.
    hull->recalcLocalAabb();
    cooked->hull = hull;

    if (!_convex && cooked->hasTriangles) {
        cooked->triangleArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(cooked->indices.size() / 3), cooked->indices.data(),
            3 * static_cast<int>(sizeof(int)), count, cooked->vertices.data(), stride);
        cooked->surface = std::shared_ptr<btBvhTriangleMeshShape>(
            new btBvhTriangleMeshShape(cooked->triangleArray.get(), true, true));
        cooked->surface->setMargin(kSurfaceMargin);
    }
    _cooked = cooked;
    return _cooked;
}

std::shared_ptr<btCollisionShape> MeshCollider::CreateShape(const detail::ShapeRequest& request) const {
    auto cooked = Cook(request.scale);
    if (!cooked) {
        Log::Warning("MeshCollider on '" + gameObject().name + "' has no mesh; it collides with nothing");
        return nullptr;
    }
    if (!_convex) {
        if (!cooked->surface) {
            Log::Warning("MeshCollider on '" + gameObject().name +
                         "' has no usable triangle list; it collides as its convex hull");
        } else if (request.convexOnly) {
            Log::Warning("Concave MeshCollider on '" + gameObject().name +
                         "' collides as its convex hull, as a trigger or on a dynamic body must");
        } else {
            // This pointer leads to the shape but shares ownership of the whole Cooked, so the
            // vertices and triangle array live as long as anyone holds the shape. The hull below
            // is returned the same way.
            return std::shared_ptr<btCollisionShape>(cooked, cooked->surface.get());
        }
    }
    return std::shared_ptr<btCollisionShape>(cooked, cooked->hull.get());
}

namespace {

// Keeps the nearest triangle along the ray. Fractions run from 0 to 1, so the starting value of 2
// means no hit. Returning the fraction shortens the ray for the triangles tested after it.
struct ClosestTriangle : btTriangleRaycastCallback {
    ClosestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        if (fraction < best) {
            best = fraction;
            bestNormal = normal;
        }
        return fraction;
    }
    btScalar best = 2;
    btVector3 bestNormal{0, 0, 0};
};

}  // namespace

std::optional<detail::ShapeHit> MeshCollider::RaycastShape(Vector3 origin, Vector3 direction,
                                                           float maxDistance, Vector3 scale) const {
    auto cooked = Cook(scale);
    if (!cooked) return std::nullopt;
    // Falls back on the hull when there is no triangle surface, just as CreateShape does.
    if (_convex || !cooked->surface)
        return detail::RayConvex(origin, direction, maxDistance, cooked->hullPlanes);
    const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + direction * maxDistance);
    ClosestTriangle callback(from, to);
    cooked->surface->performRaycast(&callback, from, to);
    if (callback.best > 1) return std::nullopt;
    // The fraction counts along the full ray: 0.25 of a ray of length 40 is a distance of 10. This
    // relies on a direction of unit length, which Collider::Raycast provides.
    return detail::ShapeHit{callback.best * maxDistance, Vec::Normalized(detail::ToVec(callback.bestNormal))};
}

Bounds MeshCollider::ShapeBounds(Vector3 scale) const {
    auto cooked = Cook(scale);
    return cooked ? cooked->bounds : Bounds{};
}

// The volume of the bounding box stands in for that of the mesh. A flat mesh gives 0 and takes no
// share of the mass beside parts with volume.
float MeshCollider::Volume(Vector3 scale) const {
    const Vector3 size = ShapeBounds(scale).size();
    return size.x * size.y * size.z;
}

Vector3 MeshCollider::Centroid(Vector3 scale) const {
    return ShapeBounds(scale).center;
}

Vector3 MeshCollider::UnitInertia(Vector3 scale) const {
    // As the box around the mesh: good enough for hulls and scenery.
    const Vector3 s = ShapeBounds(scale).size();
    // Solid box formula for one kilogram: sizes 2, 4 and 6 have squares 4, 16 and 36, giving
    // 52/12, 40/12 and 20/12.
    const Vector3 q = s * s;
    return Vector3(q.y + q.z, q.x + q.z, q.x + q.y) / 12.0f;
}

}  // namespace engine
