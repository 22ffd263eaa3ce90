/*
 * Turns the object a little each frame, by its axis rates times the frame time: a rate of 90 over
 * 0.02 s adds 1.8 degrees.
 */
#include "game/core/behaviours/RotateInfinite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"

void RotateInfinite::Update() {
    transform().Rotate(engine::Vector3(xAxis, yAxis, zAxis) * engine::Time::deltaTime());
}

void RotateInfinite::Inspect(engine::Inspector& inspector) const {
    inspector.Field("xAxis", xAxis);
    inspector.Field("yAxis", yAxis);
    inspector.Field("zAxis", zAxis);
}
