// Shared by the widget tests: a fresh headless director with a running scene, a temporary asset
// folder holding the two fragment shaders, and sprite frames registered under names.
#pragma once

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Program.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace widgettest {

// The shader logic the game's assets carry, written out here so the tests own their inputs.
inline constexpr const char* kGreyShader = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
uniform float u_BlendValue;
uniform vec3 colorRate;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, colorRate);
    gl_FragColor = vec4(mix(vec3(grey), texel.rgb, u_BlendValue), texel.a) * v_fragmentColor;
}
)";

inline constexpr const char* kFlowShader = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
uniform float flowCountX;
uniform float flowCountY;
void main()
{
    gl_FragColor = texture2D(u_texture, fract(v_texCoord + vec2(flowCountX, flowCountY))) * v_fragmentColor;
}
)";

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(engine::GLView::create("widgets").get());
        scene = engine::Scene::create();
        director->runWithScene(scene.get());

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets = std::filesystem::temp_directory_path() /
                 ("gillwick-widgets-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(assets);
        writeAsset("Shaders/example_greyScale.fsh", kGreyShader);
        writeAsset("Shaders/flow.fsh", kFlowShader);
        savedRoot = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets.string());
    }
    void TearDown() override
    {
        director->reset();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setAssetRoot(savedRoot);
        std::filesystem::remove_all(assets);
    }
    void writeAsset(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories((assets / name).parent_path());
        std::ofstream(assets / name, std::ios::binary) << bytes;
    }
    // A frame of a plain texture, registered in the sprite-frame cache.
    engine::SpriteFrame* addFrame(const std::string& name, int w = 40, int h = 20)
    {
        auto texture = engine::Texture2D::createWithPixels(
            w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 200));
        auto frame = engine::SpriteFrame::create(
            texture.get(), engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), name);
        return frame.get();
    }

    engine::Director* director = nullptr;
    engine::RefPtr<engine::Scene> scene;
    std::filesystem::path assets;
    std::string savedRoot;
};

// The value of a uniform of a program state, or NAN when it is not set.
inline float uniform(const engine::ProgramState* state, const std::string& name, int component = 0)
{
    if (!state) return NAN;
    for (const auto& u : state->uniforms()) {
        if (u.name == name)
            return component < u.components ? u.values[static_cast<std::size_t>(component)] : NAN;
    }
    return NAN;
}

} // namespace widgettest
