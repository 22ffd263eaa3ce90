#include "game/sailing/Telltales.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PartNames.h"
#include "game/sailing/SailControl.h"
#include "game/ui/TackLook.h"

namespace {

constexpr float kTelltaleLength = 0.55f;
constexpr float kTelltaleWidth = 0.09f;
constexpr float kTelltaleOffSail = 0.035f;  // clear of the cloth, so the filled sail does not swallow them

engine::Transform* FindTelltalePart(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name == name) return &root;
    for (engine::Transform* child : root.children()) {
        if (engine::Transform* found = FindTelltalePart(*child, name)) return found;
    }
    return nullptr;
}

// A ribbon tied at its root and trailing along its local -Z.
art::MeshData TelltaleRibbonMesh() {
    art::MeshData mesh;
    const engine::Color white{1, 1, 1, 1};
    art::AddQuad(mesh, {0, -kTelltaleWidth * 0.5f, 0}, {0, kTelltaleWidth * 0.5f, 0},
                 {0, kTelltaleWidth * 0.3f, -kTelltaleLength}, {0, -kTelltaleWidth * 0.3f, -kTelltaleLength},
                 white);
    return art::DoubleSided(std::move(mesh));
}

}  // namespace

Telltales::Flow Telltales::FlowFor(float reading, float sheetMinusOptimal, bool headToWind) {
    if (headToWind) return Flow::Fluttering;
    if (reading > streamingReading) return Flow::Streaming;
    return sheetMinusOptimal > 0 ? Flow::Fluttering : Flow::Stalled;
}

void Telltales::Start() {
    _sail = GetComponent<SailControl>();
    engine::Transform& root = transform();
    if (engine::Transform* main = FindTelltalePart(root, art::parts::Mainsail)) RigSail(*main, 0.3f, 0.7f);
    if (engine::Transform* jib = FindTelltalePart(root, art::parts::Jib)) RigSail(*jib, 0.35f, 0.65f);
    if (engine::Transform* mast = FindTelltalePart(root, art::parts::Mast)) RigVane(*mast);
}

void Telltales::RigSail(engine::Transform& sail, float heightFrom, float heightTo) {
    auto* filter = sail.gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) return;
    const std::vector<engine::Vector3>& points = filter->mesh().vertices();
    if (points.size() < 3) return;
    // The sail's three corners from its flat cloth: the head highest, the tack forward and the clew aft
    // along the foot.
    engine::Vector3 head = points.front();
    float low = points.front().y;
    for (const engine::Vector3& p : points) {
        if (p.y > head.y || (p.y == head.y && p.z > head.z)) head = p;
        low = std::min(low, p.y);
    }
    const float footBand = low + (head.y - low) * 0.2f;
    engine::Vector3 tack = head;
    engine::Vector3 clew = head;
    bool first = true;
    for (const engine::Vector3& p : points) {
        if (p.y > footBand) continue;
        if (first || p.z > tack.z) tack = p;
        if (first || p.z < clew.z) clew = p;
        first = false;
    }
    static const std::shared_ptr<engine::Material> port =
        engine::Material::MakeUnlit(TackLook::port, "TelltalePort");
    static const std::shared_ptr<engine::Material> starboard =
        engine::Material::MakeUnlit(TackLook::starboard, "TelltaleStarboard");
    int index = 0;
    for (float h : {heightFrom, heightTo}) {
        const engine::Vector3 luff = tack + (head - tack) * h;
        const engine::Vector3 leech = clew + (head - clew) * h;
        for (bool onLeech : {false, true}) {
            // Luff ribbons a little behind the luff, where a sailor sews them; leech ribbons on the leech.
            const engine::Vector3 at =
                onLeech ? leech + (luff - leech) * 0.04f : luff + (leech - luff) * 0.15f;
            for (float side : {1.0f, -1.0f}) {
                engine::GameObject& ribbon =
                    engine::GameObject::Create("Telltale" + std::to_string(index++), &sail);
                ribbon.transform().SetLocalPosition(at + engine::Vector3(side * kTelltaleOffSail, 0, 0));
                ribbon.AddComponent<engine::MeshFilter>().SetMesh(TelltaleRibbonMesh());
                // Red on the port face and green on the starboard face, as the navigation lights are.
                ribbon.AddComponent<engine::MeshRenderer>().SetSharedMaterial(side > 0 ? starboard : port);
                _ribbons.push_back({&ribbon.transform(), onLeech, side, static_cast<float>(index) * 1.7f});
            }
        }
    }
}

void Telltales::RigVane(engine::Transform& mast) {
    auto* filter = mast.gameObject().GetComponent<engine::MeshFilter>();
    float top = 0;
    if (filter) {
        for (const engine::Vector3& p : filter->mesh().vertices()) top = std::max(top, p.y);
    }
    engine::GameObject& vane = engine::GameObject::Create("WindVane", &mast);
    vane.transform().SetLocalPosition({0, top + 0.08f, 0});
    // An arrow on a spindle whose head points the way the wind blows, with a tail fin to catch it.
    art::MeshData arrow;
    const engine::Color white{1, 1, 1, 1};
    art::Append(arrow, art::Box({0.02f, 0.02f, 0.5f}, white, {0, 0, 0}));
    art::AddQuad(arrow, {0, 0, 0.38f}, {0, 0.12f, 0.18f}, {0, -0.12f, 0.18f}, {0, 0, 0.38f}, white);
    art::AddQuad(arrow, {0, 0.02f, -0.25f}, {0, 0.14f, -0.32f}, {0, 0.14f, -0.12f}, {0, 0.02f, -0.12f},
                 white);
    vane.AddComponent<engine::MeshFilter>().SetMesh(art::DoubleSided(std::move(arrow)));
    static const std::shared_ptr<engine::Material> gold =
        engine::Material::MakeUnlit({0.98f, 0.78f, 0.26f, 1}, "WindVane");
    vane.AddComponent<engine::MeshRenderer>().SetSharedMaterial(gold);
    _vane = &vane.transform();
}

void Telltales::LateUpdate() {
    const float now = engine::Time::time();
    if (_vane) _vane->SetRotation(engine::Quat::Euler(0, 180, 0));  // the true wind blows from +Z to -Z
    SailControl* sail = _sail.get();
    if (!sail) return;
    const float reading = sail->sailEffectiveness() * 1.1f;
    const float off = sail->angleToWind() > 180 ? 360 - sail->angleToWind() : sail->angleToWind();
    _flow = FlowFor(reading, sail->SheetSetting() - sail->optimalAngle, off <= sail->inIronsAngle);
    // The wind over port fills the sail to starboard.
    _leeward = sail->angleToWind() < 180 ? 1.0f : -1.0f;
    for (const Ribbon& ribbon : _ribbons) Pose(ribbon, now);
}

void Telltales::Pose(const Ribbon& ribbon, float time) const {
    if (!ribbon.node) return;
    const float wave = std::sin(time * flutterPerSecond * 6.2832f + ribbon.phase);
    float yaw = 0;    // about the sail's up axis: away from the cloth
    float pitch = 0;  // positive droops the ribbon's tail
    switch (_flow) {
        case Flow::Streaming:
            yaw = ribbon.side * 4 + wave * 3;
            pitch = wave * 2;
            break;
        case Flow::Fluttering:
            yaw = ribbon.side * 20 + wave * 55;
            pitch = std::cos(time * flutterPerSecond * 4.1f + ribbon.phase) * 35;
            break;
        case Flow::Stalled: {
            // The air breaks away behind a sail pulled in too far: the leeward ribbons droop, the windward
            // ones lift and curl forward.
            const bool leeward = ribbon.side == _leeward;
            const float slow = std::sin(time * 1.3f + ribbon.phase);
            pitch = (leeward || ribbon.leech ? 68 : -45) + slow * 8;
            yaw = ribbon.side * 12 + slow * 6;
            break;
        }
    }
    ribbon.node->SetLocalRotation(engine::Quat::Euler(pitch, yaw, 0));
}

void Telltales::Inspect(engine::Inspector& inspector) const {
    const char* names[] = {"Streaming", "Fluttering", "Stalled"};
    inspector.Field("flow", names[static_cast<int>(_flow)]);
    inspector.Field("ribbons", ribbonCount());
    inspector.Field("leeward", _leeward);
}
