// The host's GL surface coming and going: a new surface brings a new context, in which the one back
// end rebuilds what it draws with (the old context's names are gone, never deleted in the new one);
// the view takes the new size; a context that cannot draw leaves the director with no back end.
#include "android/jni/GlSurface.h"

#include "render/RenderTestSupport.h"
#include "support/Installed.h"

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/platform/egl/EglOffscreenContext.h"
#include "engine/render/Program.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

namespace {

using gillwick::android::GlSurface;
using namespace rendertest;

// Paints "u_tint" wherever the texture has alpha: a program of the game's, next to the engine's.
constexpr const char* kTintShader = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
uniform vec4 u_tint;
void main()
{
    gl_FragColor = vec4(u_tint.rgb, texture2D(u_texture, v_texCoord).a);
}
)";

constexpr int kDesign = 64;

class GlSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        context = engine::EglOffscreenContext::create(kDesign, kDesign, &error);
        ASSERT_TRUE(context) << testing_support::kNoOffscreenGl << error;
        director->reset();
        auto view = engine::GLView::create("surface test");
        view->setFrameSize({kDesign, kDesign});
        view->setDesignResolutionSize(kDesign, kDesign, engine::ResolutionPolicy::ExactFit);
        director->setOpenGLView(view);
        recreated = engine::EventListenerCustom::create("event_renderer_recreated",
                                                        [this](engine::EventCustom*) { ++announced; });
        director->getEventDispatcher().addEventListenerWithFixedPriority(recreated, 1);
        buildScene();
    }
    void TearDown() override
    {
        director->reset();
        surface.reset(); // while its context is current, if it still has one
        director->getRenderer().setBackend(nullptr);
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        context.reset();
    }

    // A green sprite drawn by the engine's program, a blue one by the game's.
    void buildScene()
    {
        auto scene = engine::Scene::create();
        auto green = engine::Sprite::createWithTexture(blockTexture(8, 8, 1, 1, {kGreen}));
        green->setAnchorPoint({0, 0});
        scene->addChild(green);
        auto state = engine::ProgramState::create(engine::Program::createWithFragmentSource(kTintShader));
        state->setUniformVec4("u_tint", 0, 0, 1, 1);
        auto blue = engine::Sprite::createWithTexture(blockTexture(8, 8, 1, 1, {kWhite}));
        blue->setAnchorPoint({0, 0});
        blue->setPosition(32, 32);
        blue->setProgramState(state);
        scene->addChild(blue);
        director->runWithScene(scene);
    }

    // The scene as a frame of `width` x `height` shows it, the design stretched to fit.
    ExpectedImage expectedAt(int width, int height)
    {
        ExpectedImage expected(width, height, kBlack);
        int sx = width / 8, sy = height / 8; // 8 design points to pixels
        expected.fill(0, 0, sx, sy, kGreen);
        expected.fill(4 * sx, 4 * sy, sx, sy, kBlue);
        expected.ignoreEdges(0, 0, sx, sy);
        expected.ignoreEdges(4 * sx, 4 * sy, sx, sy);
        return expected;
    }

    Image frame()
    {
        director->mainLoop(1.f / 60);
        Image image;
        EXPECT_TRUE(surface->backend()->readPixels(image.rgba, image.width, image.height));
        return image;
    }

    // Every GL object alive in the current context, of every kind the back end makes.
    static int liveGlObjects()
    {
        int live = 0;
        for (GLuint name = 1; name < 1024; ++name) {
            live += glIsTexture(name) + glIsBuffer(name) + glIsProgram(name) + glIsShader(name) +
                    glIsFramebuffer(name) + glIsRenderbuffer(name);
        }
        return live;
    }

    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<GlSurface> surface = std::make_unique<GlSurface>();
    engine::RefPtr<engine::EventListenerCustom> recreated;
    int announced = 0;
};

TEST_F(GlSurfaceTest, ANewSurfaceRebuildsInItsOwnContextAtItsOwnSize)
{
    ASSERT_TRUE(surface->surfaceCreated(kDesign, kDesign));
    EXPECT_EQ(director->getRenderer().getBackend(), surface->backend());
    ASSERT_TRUE(matches(frame(), expectedAt(kDesign, kDesign)));
    engine::Gles2RenderBackend* first = surface->backend();

    // The activity went away and came back: the old context is gone with everything in it.
    context.reset();
    context = engine::EglOffscreenContext::create(48, 80);
    ASSERT_TRUE(context);
    ASSERT_TRUE(surface->surfaceCreated(48, 80));
    EXPECT_EQ(surface->backend(), first) << "the same back end, rebuilt";
    EXPECT_EQ(director->getRenderer().getBackend(), first);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(director->getOpenGLView()->getFrameSize(), engine::Size(48, 80));
    // Textures, both programs, buffers and the framebuffer of the new context all draw.
    EXPECT_TRUE(matches(frame(), expectedAt(48, 80)));
    EXPECT_EQ(surface->backend()->programCount(), 1u);
}

TEST_F(GlSurfaceTest, AContextThatCannotDrawLeavesNoBackEndUntilOneCan)
{
    ASSERT_TRUE(surface->surfaceCreated(kDesign, kDesign));
    ASSERT_TRUE(matches(frame(), expectedAt(kDesign, kDesign)));

    context.reset(); // nothing current: no shader can be built
    EXPECT_FALSE(surface->surfaceCreated(kDesign, kDesign));
    EXPECT_EQ(surface->backend(), nullptr);
    EXPECT_EQ(director->getRenderer().getBackend(), nullptr);
    EXPECT_EQ(announced, 0);
    director->mainLoop(1.f / 60); // the game goes on, drawing nothing

    context = engine::EglOffscreenContext::create(kDesign, kDesign);
    ASSERT_TRUE(context);
    ASSERT_TRUE(surface->surfaceCreated(kDesign, kDesign));
    EXPECT_EQ(director->getRenderer().getBackend(), surface->backend());
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(matches(frame(), expectedAt(kDesign, kDesign)));
}

TEST_F(GlSurfaceTest, AFirstSurfaceThatCannotDrawIsTriedAgainOnTheNext)
{
    context.reset();
    EXPECT_FALSE(surface->surfaceCreated(kDesign, kDesign));
    EXPECT_EQ(director->getRenderer().getBackend(), nullptr);
    director->mainLoop(1.f / 60);

    context = engine::EglOffscreenContext::create(kDesign, kDesign);
    ASSERT_TRUE(context);
    ASSERT_TRUE(surface->surfaceCreated(kDesign, kDesign));
    EXPECT_TRUE(matches(frame(), expectedAt(kDesign, kDesign)));
}

TEST_F(GlSurfaceTest, TheSameContextReportedAgainOrResizedKeepsItsObjects)
{
    ASSERT_TRUE(surface->surfaceCreated(kDesign, kDesign));
    EXPECT_FALSE(surface->keptObjects());
    ASSERT_TRUE(matches(frame(), expectedAt(kDesign, kDesign)));
    const int live = liveGlObjects();
    ASSERT_GT(live, 0);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(surface->surfaceCreated(kDesign, kDesign));
        EXPECT_TRUE(surface->keptObjects());
        frame();
    }
    EXPECT_EQ(liveGlObjects(), live);
    EXPECT_EQ(announced, 0) << "nothing was lost, so nothing is rebuilt";

    // A new size: the same objects, the design fitted onto the new frame.
    surface->surfaceChanged(32, 48);
    EXPECT_EQ(director->getOpenGLView()->getFrameSize(), engine::Size(32, 48));
    EXPECT_TRUE(matches(frame(), expectedAt(32, 48)));
    EXPECT_EQ(liveGlObjects(), live);
    EXPECT_EQ(announced, 0);
}

} // namespace
