// A headless director per test: null renderer, a 640 x 1136 view, nothing left from the last test.
#pragma once

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        director()->reset();
        director()->setOpenGLView(engine::GLView::create("test").get());
        director()->getRenderer().setBackend(&backend);
    }
    void TearDown() override
    {
        director()->reset();
        director()->getRenderer().setBackend(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A running scene to hang nodes on.
    engine::Scene* runScene()
    {
        auto scene = engine::Scene::create();
        director()->runWithScene(scene.get());
        return director()->getRunningScene();
    }

    void step(int frames = 1, float dt = 1.f / 60)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }

    engine::NullRenderBackend backend;
};

} // namespace testing_support
