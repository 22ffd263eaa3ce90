#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Mesh;
class Transform;
struct WaterWave;
}  // namespace engine

// Travelling sine waves on the water surface, each heading toward one of two target objects. On a surface
// drawn by the sea shader the waves become the sea's own (so what floats rides what is seen); on any other
// mesh they move its vertices.
class Wave : public engine::Behaviour {
public:
    class WaveSystem {
    public:
        float Length = 8;
        float Speed = 1;
        float Scale = 0.1f;
        engine::Vector3 m_Direction{0, 0, 1};
        engine::Quaternion m_Rotation{1, 0, 0, 0};

        engine::Vector3 Direction() const { return m_Direction; }
        // Normalises the value; m_Rotation becomes the inverse of the rotation that looks along −Direction.
        void SetDirection(engine::Vector3 direction);
        // The height this wave adds to a rest point at game time `time`.
        float HeightAt(engine::Vector3 point, float time) const;
        // The same wave as the sea shader draws it.
        engine::WaterWave AsWaterWave() const;
    };

    engine::Ref<engine::Transform> Target1;
    engine::Ref<engine::Transform> Target2;
    std::vector<WaveSystem> waves{WaveSystem{}, WaveSystem{}};
    std::vector<engine::Vector3> m_BaseHeight;
    std::shared_ptr<engine::Mesh> m_WaterPlane;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool _seaShaded = false;
};
