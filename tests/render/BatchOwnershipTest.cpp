// A frame's batches keep their textures and program states until the next frame begins, so that
// what a node drew stays valid for the backend however the node went away meanwhile.
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Quad;
using engine::RefPtr;

struct Released final : engine::TextureReleaseListener, engine::ProgramReleaseListener {
    Released()
    {
        engine::Texture2D::addReleaseListener(this);
        engine::Program::addReleaseListener(this);
    }
    ~Released()
    {
        engine::Texture2D::removeReleaseListener(this);
        engine::Program::removeReleaseListener(this);
    }
    void textureReleased(std::uint64_t id) override { textures.push_back(id); }
    void programReleased(std::uint64_t id) override { programs.push_back(id); }
    bool heardTexture(std::uint64_t id) const
    {
        return std::find(textures.begin(), textures.end(), id) != textures.end();
    }
    bool heardProgram(std::uint64_t id) const
    {
        return std::find(programs.begin(), programs.end(), id) != programs.end();
    }
    std::vector<std::uint64_t> textures, programs;
};

Quad square()
{
    Quad q;
    q.bottomLeft = {{0, 0}, {255, 255, 255, 255}, {0, 1}};
    q.bottomRight = {{10, 0}, {255, 255, 255, 255}, {1, 1}};
    q.topLeft = {{0, 10}, {255, 255, 255, 255}, {0, 0}};
    q.topRight = {{10, 10}, {255, 255, 255, 255}, {1, 0}};
    return q;
}

// Drawn, then dropped by its only holder before the frame is handed over (a node removed by a
// later node's visit): the backend still reads it, and it goes once the next frame begins.
TEST(BatchOwnershipTest, WhatABatchDrawsOutlivesItsNodeUntilTheNextFrame)
{
    Released released;
    engine::NullRenderBackend backend;
    engine::Renderer renderer;
    renderer.setBackend(&backend);
    renderer.beginFrame();

    auto texture = engine::Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    auto program = engine::Program::createWithFragmentSource(
        "varying vec2 v_texCoord;\nuniform sampler2D u_texture;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord).bgra; }\n");
    auto state = engine::ProgramState::create(program);
    ASSERT_TRUE(texture && program && state);
    const std::uint64_t textureId = texture->id(), programId = program->id();
    renderer.addQuad(square(), texture.get(), BlendFunc::alphaNonPremultiplied(), state.get());
    texture.reset();
    program.reset();
    state.reset();
    EXPECT_FALSE(released.heardTexture(textureId));
    EXPECT_FALSE(released.heardProgram(programId));

    renderer.endFrame(); // the null backend counts the frame's program and uploads
    EXPECT_EQ(backend.programsBuilt(), 1u);
    EXPECT_EQ(backend.wholeTextureUploads, 1u);
    EXPECT_FALSE(released.heardTexture(textureId)) << "the frame may still be read after it is drawn";

    renderer.beginFrame();
    EXPECT_TRUE(released.heardTexture(textureId));
    EXPECT_TRUE(released.heardProgram(programId));
    // What the back end built of its source stays for the next program of that source.
    EXPECT_EQ(backend.programsHeld(), 1u);
}

struct Quiet final : engine::TextureReleaseListener {
    void textureReleased(std::uint64_t) override { std::fputs("released at exit\n", stderr); }
};

// A texture kept by a static made before any listener (the texture cache is one) goes at exit after
// the listener list was first used: the list must still be there to be told.
TEST(TextureReleaseAtExitTest, ATextureFreedLateAtExitFindsItsListenersList)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no list made yet
    EXPECT_EXIT(
        {
            static RefPtr<engine::Texture2D> late =
                engine::Texture2D::createWithPixels(1, 1, std::vector<std::uint8_t>(4, 255));
            engine::Texture2D::addReleaseListener(new Quiet()); // makes the list, after `late`
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "released at exit");
}

} // namespace
