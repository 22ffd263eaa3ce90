/*
 * Gives each test an offscreen window and a renderer built on it, opened in SetUp or reopened by
 * OpenWindow when a test wants another graphics API. MakeCamera and MakeMesh then fill the scene
 * with ordinary game objects, and Capture draws it into a texture. Window, Screen and captured
 * picture share kWidth by kHeight, so a screen point maps to one pixel and ScreenPixel only has to
 * flip the rows.
 */
#pragma once

// Scenes drawn for real: an offscreen window (SDL's offscreen driver over EGL), a renderer and a running
// engine, with small helpers to place a camera and boxes and to read back the picture.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"

namespace render_test {

// Straight-line distance over red, green and blue. Alpha is left out, so colours that differ only
// in opacity count as equal; black to white is about 1.73.
inline float ColorDistance(engine::Color a, engine::Color b) {
    return glm::length(engine::Vector3(a) - engine::Vector3(b));
}

// Pixel (x, y) of a picture, counted from the bottom-left like screen points.
inline engine::Color ScreenPixel(const engine::Texture2D& image, float x, float y) {
    // Row 0 is the top of the picture: at height 240, y = 0 reads row 239 and y = 239 reads row 0.
    // The casts drop fractions, so y must stay below the height, as 240 would ask for row -1.
    return image.GetPixel(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
}

class RenderTest : public testing_support::EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override { OpenWindow(engine::GraphicsApi::Auto); }
    void TearDown() override {
        // The renderer was built on *window, so it goes first.
        renderer.reset();
        window.reset();
    }

    // A failed ASSERT returns from this function only. GoogleTest skips the test body when that
    // happens during SetUp, but a test calling this itself carries on unless it checks
    // HasFatalFailure().
    void OpenWindow(engine::GraphicsApi api) {
        renderer.reset();
        window.reset();
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        options.api = api;
        window = engine::Window::Open(options);
        ASSERT_NE(window, nullptr)
            << "no offscreen OpenGL context (tests run with SDL_VIDEODRIVER=offscreen)";
        renderer = std::make_unique<engine::Renderer>(*window);
        ASSERT_TRUE(renderer->ready());
        renderer->captureSamples = 0;  // exact pixels at edges
        engine::Screen::SetSize(kWidth, kHeight);
    }

    engine::Camera& MakeCamera(engine::Vector3 position, engine::Vector3 euler = {0, 0, 0},
                               engine::Color background = engine::Colors::Black) {
        auto& object = engine::GameObject::Create("Camera");
        object.tag = "MainCamera";
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.clearFlags = engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = background;
        return camera;
    }

    engine::GameObject& MakeMesh(const std::string& name, engine::MeshData data, engine::Vector3 position,
                                 std::shared_ptr<engine::Material> material) {
        auto& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        // The mesh data is this object's own copy, while the material stays shared: passing one
        // pointer to several calls gives them the same material.
        object.AddComponent<engine::MeshFilter>().SetMesh(std::move(data));
        object.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
        return object;
    }

    engine::Texture2D Capture() { return renderer->CaptureImage(kWidth, kHeight); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace render_test
