/*
 * Turns a line of world points into two meshes that share one set of vertices. DrawPath builds
 * eight vertices a point in world space, converts them to local space and sorts the triangles into
 * three lists, which UploadMeshes packs into the drawer's own mesh and the child's. Awake and
 * DrawPath both start with EnsureParts, so a path can be drawn before Awake has run. The arrays
 * stay in members, so the accessors show the last drawing.
 */
#include "game/ui/course/PathDrawer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

void PathDrawer::Awake() {
    EnsureParts();
    AssignMaterials();
}

void PathDrawer::EnsureParts() {
    engine::GameObject& self = gameObject();
    // A filter or renderer already on the object is taken over; one is added only where there is
    // none.
    if (!_meshFilter) {
        engine::MeshFilter* filter = self.GetComponent<engine::MeshFilter>();
        _meshFilter = filter ? filter : &self.AddComponent<engine::MeshFilter>();
    }
    if (!_meshRenderer) {
        engine::MeshRenderer* renderer = self.GetComponent<engine::MeshRenderer>();
        _meshRenderer = renderer ? renderer : &self.AddComponent<engine::MeshRenderer>();
    }
    // The filter is handed the mesh once. Later drawings refill the same mesh through SetData, so
    // it need not be set again.
    if (!_mesh) {
        _mesh = std::make_shared<engine::Mesh>(engine::MeshData{}, self.name + " Road");
        _meshFilter->SetMesh(_mesh);
    }
    // The renderer stands for the whole child: while it is set, the child object and its mesh
    // count as built.
    if (!_undersideRenderer) {
        engine::GameObject& underside = engine::GameObject::Create("PathUnderside", &transform());
        _undersideMesh = std::make_shared<engine::Mesh>(engine::MeshData{}, self.name + " Underside");
        underside.AddComponent<engine::MeshFilter>().SetMesh(_undersideMesh);
        _undersideRenderer = &underside.AddComponent<engine::MeshRenderer>();
    }
}

void PathDrawer::AssignMaterials() {
    // Half a pair of looks would leave one part white: the looks go on together or not at all.
    if (!_roadMaterial || !_undersideMaterial || !_meshRenderer || !_undersideRenderer) return;
    _meshRenderer->SetSharedMaterial(_roadMaterial);
    _undersideRenderer->SetSharedMaterial(_undersideMaterial);
}

// Passing null leaves the looks already on the renderers, since AssignMaterials then returns
// early.
void PathDrawer::SetRoadMaterial(std::shared_ptr<engine::Material> material) {
    _roadMaterial = std::move(material);
    AssignMaterials();
}

void PathDrawer::SetUndersideMaterial(std::shared_ptr<engine::Material> material) {
    _undersideMaterial = std::move(material);
    AssignMaterials();
}

void PathDrawer::DrawPath(const std::vector<Vector3>& pathPoints) {
    EnsureParts();
    const std::size_t count = pathPoints.size();
    // For each point, vertices 0 to 3 are top left, top right, bottom left and bottom right.
    // Vertices 4 to 7 repeat those positions, so the sides can have normals of their own.
    _vertices.assign(count * 8, Vector3(0));
    _normals.assign(count * 8, Vector3(0));
    _uvs.assign(count * 8, Vector2(0));
    for (auto& part : _triangles) part.clear();

    const engine::Transform& self = transform();
    const Vector3 up = self.up();
    // A negative width would swap the edges and turn the triangles inside out.
    const float halfWidth = std::fabs(roadWidth);
    const auto vertexCount = static_cast<uint32_t>(count * 8);
    for (std::size_t k = 0; k < count; ++k) {
        const Vector3 p = pathPoints[k];
        // Each point looks towards the next one, and the last keeps the direction of the segment
        // before it. A single point has no direction and gets no triangles.
        Vector3 dir(0);
        if (k + 1 < count)
            dir = pathPoints[k + 1] - p;
        else if (k > 0)
            dir = p - pathPoints[k - 1];
        // With up (0,1,0) and dir (0,0,1) this is (1,0,0), so a roadWidth of 0.4 puts the edges at
        // x -0.4 and +0.4. Normalizing keeps the width independent of the spacing of the points.
        const Vector3 side = engine::Vec::Normalized(engine::Vec::Cross(up, dir));

        const std::size_t i = k * 8;
        std::array<Vector3, 4> corners{p - side * halfWidth, p + side * halfWidth, Vector3(0), Vector3(0)};
        corners[2] = corners[0] - up * thickness;
        corners[3] = corners[1] - up * thickness;
        const std::array<Vector3, 8> normals{up, up, -up, -up, -side, side, -side, side};
        for (std::size_t v = 0; v < 8; ++v) {
            _vertices[i + v] = self.InverseTransformPoint(corners[v % 4]);
            _normals[i + v] = self.InverseTransformDirection(normals[v]);
        }
        // Only the two top vertices get coordinates, the same at every point, so the road look
        // varies across the ribbon but not along it.
        _uvs[i] = Vector2(0, 1);
        _uvs[i + 1] = Vector2(1, 1);

        if (k + 1 == count) continue;
        // Offsets 0 to 7 are this point's vertices, 8 to 15 the next point's. The last point is
        // skipped above, so b + 15 stays below vertexCount.
        const auto b = static_cast<uint32_t>(i);
        auto add = [&](SubMesh part, std::initializer_list<uint32_t> offsets) {
            for (uint32_t offset : offsets) _triangles[part].push_back((b + offset) % vertexCount);
        };
        // The corner order decides which way a face looks: the top faces up, the underside down
        // and the sides outwards. Keep the order when editing these lists.
        add(kTop, {0, 8, 1, 1, 8, 9});
        add(kUnderside, {11, 10, 3, 3, 10, 2});
        add(kSides, {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5});
    }
    UploadMeshes();
}

// Needs EnsureParts to have run, as both meshes are used unchecked. Both receive all the vertices
// and differ only in their indices; the copy for the underside must be taken before top is moved
// away. With no points everything is empty, which clears the ribbon.
void PathDrawer::UploadMeshes() {
    engine::MeshData top;
    top.positions = _vertices;
    top.normals = _normals;
    top.uvs = _uvs;
    top.indices = _triangles[kTop];
    engine::MeshData under = top;
    under.indices = _triangles[kUnderside];
    under.indices.insert(under.indices.end(), _triangles[kSides].begin(), _triangles[kSides].end());
    _mesh->SetData(std::move(top));
    _undersideMesh->SetData(std::move(under));
}

void PathDrawer::Inspect(engine::Inspector& inspector) const {
    inspector.Field("roadWidth", roadWidth);
    inspector.Field("thickness", thickness);
    inspector.Field("pointCount", pointCount());
    inspector.Field("roadMaterial", _roadMaterial ? _roadMaterial->name : std::string());
}
