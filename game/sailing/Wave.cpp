/*
 * Moves a water surface by summed sine waves in one of two ways, chosen in Start from the
 * renderer's material. With the water shader, Update converts the waves and hands them to the
 * shared water settings; otherwise it displaces the mesh's own vertices. Both ways use the
 * directions refreshed at the top of Update.
 */
#include "game/sailing/Wave.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSettings.h"

using engine::Vector3;

void Wave::WaveSystem::SetDirection(Vector3 direction) {
    m_Direction = engine::Vec::Normalized(direction);
    // Turns the reverse of the direction onto +Z, so a rotated point's z in HeightAt measures
    // distance against the wave's travel.
    m_Rotation = engine::Quat::Inverse(engine::Quat::LookRotation(-m_Direction));
}

float Wave::WaveSystem::HeightAt(Vector3 point, float time) const {
    const Vector3 r = m_Rotation * point;
    const float along = Length == 0 ? r.z : r.z / Length;
    return std::sin(along + time * Speed) * Scale;
}

engine::WaterWave Wave::WaveSystem::AsWaterWave() const {
    // sin(r.z / L + S t) with r.z = −(D · p) is sin(−(D · p − S L t) / L): a wave of number 1 / L running
    // along D at S × L, upside down.
    const float length = Length == 0 ? 1.0f : Length;
    engine::WaterWave w;
    w.direction = {m_Direction.x, m_Direction.z};
    w.amplitude = -Scale;
    // The sine repeats every 2π of z / Length, so a Length of 2 makes waves about 12.57 long.
    w.wavelength = 2.0f * engine::Mathf::PI * std::abs(length);
    w.speed = Speed * length;
    if (w.speed == 0) w.speed = 1e-6f;  // 0 would mean the deep-water speed to the sea
    // Keeps the speed's sign right for a negative length: Length -2 and Speed 3 give -6 along the
    // direction, which is the same as 6 along its opposite.
    if (length < 0) {
        w.direction = -w.direction;
        w.speed = -w.speed;
    }
    w.steepness = 0;
    return w;
}

void Wave::Start() {
    if (auto* filter = GetComponent<engine::MeshFilter>()) m_WaterPlane = filter->sharedMesh();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    _seaShaded = renderer && renderer->sharedMaterial()->shader == engine::ShaderKind::Water;
}

void Wave::Update() {
    const Vector3 own = transform().position();
    if (waves.size() > 0 && Target1) waves[0].SetDirection(Target1->position() - own);
    if (waves.size() > 1 && Target2) waves[1].SetDirection(Target2->position() - own);
    const float time = engine::Time::time();

    if (_seaShaded) {
        auto& sea = engine::WaterSettings::Get();
        // Replaces the whole shared list, including waves set elsewhere.
        sea.waves.clear();
        for (const WaveSystem& w : waves) sea.waves.push_back(w.AsWaterWave());
        return;
    }
    if (!m_WaterPlane) return;
    // The rest shape is taken once and each frame starts from a copy of it; otherwise the heights
    // would pile up frame after frame.
    if (m_BaseHeight.empty()) m_BaseHeight = m_WaterPlane->vertices();
    std::vector<Vector3> moved = m_BaseHeight;
    for (Vector3& v : moved) {
        for (const WaveSystem& w : waves) v.y += w.HeightAt(v, time);
    }
    m_WaterPlane->SetVertices(std::move(moved));
    m_WaterPlane->RecalculateNormals();
}

void Wave::LateUpdate() {
    // Vertices are in the mesh's space but wave directions come from world positions; the two
    // agree only while the object is unrotated.
    transform().SetRotation(engine::Quat::identity);
}

void Wave::Inspect(engine::Inspector& inspector) const {
    inspector.Field("seaShaded", _seaShaded);
    std::vector<float> lengths, speeds, scales;
    for (const WaveSystem& w : waves) {
        lengths.push_back(w.Length);
        speeds.push_back(w.Speed);
        scales.push_back(w.Scale);
    }
    inspector.Field("Length", lengths);
    inspector.Field("Speed", speeds);
    inspector.Field("Scale", scales);
    if (!waves.empty()) inspector.Field("direction0", waves[0].m_Direction);
    if (waves.size() > 1) inspector.Field("direction1", waves[1].m_Direction);
}
