// Once warm, drawing a frame through the GLES2 backend allocates nothing: sprites of a sheet, a
// colour layer, a label whose text changes every frame and a sprite with its own program.
// Every heap allocation of this process is counted, so it runs in an executable of its own.
#include "render/RenderTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/Installed.h"

#include "engine/core/Director.h"
#include "engine/render/Program.h"
#include "engine/render/font/FontAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <string>

// Under AddressSanitizer: the GL driver's LLVM gets some memory from the sanitizer's allocator
// and returns it through the counting operator delete (support/AllocationCounter.cpp); that pairing
// is this test's doing, not a fault, so the mismatch check is off in this executable.
extern "C" const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}

namespace {

using namespace rendertest;

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class RenderAllocationTest : public OffscreenRenderTest {
protected:
    void TearDown() override
    {
        OffscreenRenderTest::TearDown();
        engine::FontAtlasCache::removeAll();
    }
};

TEST_F(RenderAllocationTest, AWarmFrameAllocatesNothing)
{
    ASSERT_TRUE(std::filesystem::exists(kFont)) << testing_support::kNoMicroHei << kFont;
    auto scene = engine::Scene::create();
    // Not the whole frame, which would become the clear colour instead of a batch.
    scene->addChild(engine::LayerColor::create({10, 20, 30, 255}, 32, 32).get());
    auto sheet = blockTexture(8, 8, 2, 2,
                              {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}});
    for (int i = 0; i < 50; ++i) {
        auto sprite = engine::Sprite::createWithTexture(sheet.get(),
                                                        engine::Rect(static_cast<float>(i % 2 * 8), 0, 8, 8));
        sprite->setPosition(static_cast<float>(i), static_cast<float>(i));
        scene->addChild(sprite.get());
    }
    auto program = engine::Program::createWithFragmentSource(R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
uniform float u_level;
void main() { gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord) * u_level; }
)");
    auto state = engine::ProgramState::create(program.get());
    auto shaded = engine::Sprite::createWithTexture(sheet.get());
    shaded->setProgramState(state.get());
    scene->addChild(shaded.get());
    auto label = engine::Label::createWithTTF("0", kFont, 16);
    ASSERT_TRUE(label);
    scene->addChild(label.get());

    int frame = 0;
    auto step = [&] {
        ++frame;
        label->setString(std::to_string(frame % 1000)); // short strings: no allocation of their own
        state->setUniformFloat("u_level", static_cast<float>(frame % 10) / 10);
        shaded->setRotation(static_cast<float>(frame));
        engine::Director::getInstance()->mainLoop(1.f / 60); // no read-back: that is the test's own
    };
    renderScene(scene.get());
    for (int i = 0; i < 1000; ++i)
        step(); // every digit seen, every buffer grown
    long before = testing_support::heapAllocations();
    for (int i = 0; i < 300; ++i)
        step();
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_GE(backend().lastDrawCalls(), 4u);
}

} // namespace
