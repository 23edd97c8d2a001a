// GraySprite and SpriteFlow: their programs (one per shader, shared, its source built once),
// uniforms, the flow's wrapping, and the rebuild after the graphics context is recreated; and a
// mostly transparent picture with a tiles file drawn as the boxes it names, a flow's where its
// offset has moved them.
#include "services/WidgetTestSupport.h"

#include "game/services/GraySprite.h"
#include "game/services/SpriteFlow.h"

#include "engine/render/FillCount.h"
#include "engine/render/PngWriter.h"

#include <cmath>

namespace {

using gillwick::GraySprite;
using gillwick::SpriteFlow;
using namespace widgettest;

class ShaderSpriteTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The base SetUp comes first, since the director is used here to reach the renderer.
        director->getRenderer().setBackend(&backend);
    }
    void TearDown() override
    {
        WidgetTest::TearDown();
        // The backend is a member of the fixture and dies with it after TearDown, so the renderer
        // must let go of the pointer here. The base has already taken its things down by then,
        // with the backend still in place.
        director->getRenderer().setBackend(nullptr);
    }
    // Every byte is 128, alpha included, so the image is an even, half transparent grey. Only its
    // size matters to the tests.
    void writeImage(const std::string& name, int w, int h)
    {
        auto png =
            engine::encodePng(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 128));
        writeAsset(name, std::string(png.begin(), png.end()));
    }
    // Only the event is sent; the backend is not told of any loss. The sprites rebuild while it is
    // dispatched, so tests read the new state straight after the call with no frame between.
    void recreateRenderer()
    {
        director->getEventDispatcher().dispatchCustomEvent("event_renderer_recreated");
    }
    void frame() { director->mainLoop(1.f / 60); }

    // Needs no graphics device, yet counts the programs: programsBuilt the builds made so far,
    // programsHeld those it still keeps.
    engine::NullRenderBackend backend;
};

TEST_F(ShaderSpriteTest, AGraySpriteStartsGreyWithTheRateOfOnePointThree)
{
    addFrame("button.png");
    auto sprite = GraySprite::createWithSpriteFrameName("button.png");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isGrayed());
    const auto* state = sprite->getProgramState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getProgram()->fragmentSource(), kGreyShader);
    EXPECT_FLOAT_EQ(uniform(state, "u_BlendValue"), 0);
    // The three weights add up to 1 and are each multiplied by the rate, so green gets 0.7152 *
    // 1.3 = 0.92976.
    EXPECT_FLOAT_EQ(uniform(state, "colorRate", 0), 0.2126f * 1.3f);
    EXPECT_FLOAT_EQ(uniform(state, "colorRate", 1), 0.7152f * 1.3f);
    EXPECT_FLOAT_EQ(uniform(state, "colorRate", 2), 0.0722f * 1.3f);
    // The rate is expected to be the last uniform in the list, with one number for each colour
    // channel; u_BlendValue holds a single one.
    EXPECT_EQ(state->uniforms().back().components, 3);
}

TEST_F(ShaderSpriteTest, ColouringGreyingAndTheRateSetTheUniforms)
{
    addFrame("button.png");
    auto sprite = GraySprite::createWithSpriteFrameName("button.png");
    sprite->setColored();
    EXPECT_FALSE(sprite->isGrayed());
    EXPECT_FLOAT_EQ(uniform(sprite->getProgramState(), "u_BlendValue"), 1);
    // A new rate replaces the old one and is not multiplied into it: green becomes 0.7152 * 0.8 =
    // 0.57216, with nothing left of the 1.3. It is taken while the sprite is coloured, too.
    sprite->setColorRate(0.8f);
    EXPECT_FLOAT_EQ(uniform(sprite->getProgramState(), "colorRate", 1), 0.7152f * 0.8f);
    sprite->setGrayed();
    EXPECT_TRUE(sprite->isGrayed());
    EXPECT_FLOAT_EQ(uniform(sprite->getProgramState(), "u_BlendValue"), 0);
}

TEST_F(ShaderSpriteTest, GreyingRemovesTheChildren)
{
    addFrame("button.png");
    auto sprite = GraySprite::createWithSpriteFrameName("button.png");
    sprite->addChild(engine::Node::create().get());
    sprite->addChild(engine::Node::create().get());
    // The sprite is grey from the start, so the children must go even when the call does not
    // change the look.
    sprite->setGrayed();
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
}

TEST_F(ShaderSpriteTest, MissingImagesGiveNullAndAMissingShaderLeavesAPlainSprite)
{
    EXPECT_FALSE(GraySprite::create("nothing.png"));
    EXPECT_FALSE(GraySprite::createWithSpriteFrameName("nothing.png"));
    EXPECT_FALSE(GraySprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(SpriteFlow::create("nothing.png"));

    // The file has to go before the sprite is made, because the program is set up during creation.
    std::filesystem::remove(assets / "Shaders/example_greyScale.fsh");
    addFrame("button.png");
    auto sprite = GraySprite::createWithSpriteFrameName("button.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getProgramState(), nullptr);
    // There is no program to take a uniform, so setColored must cope with a null state and still
    // keep the flag that isGrayed reads.
    sprite->setColored();
    EXPECT_FALSE(sprite->isGrayed());
}

TEST_F(ShaderSpriteTest, AGraySpriteRebuildsItsProgramWithTheSameLookAfterContextLoss)
{
    writeImage("locked.png", 8, 8);
    auto sprite = GraySprite::create("locked.png");
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    // Both settings differ from the starting look, which is grey at 1.3, so a rebuild that fell
    // back to the defaults would be caught below.
    sprite->setColorRate(0.5f);
    sprite->setColored();
    // Draws once before the loss, so the backend has built the program and a second build would
    // show in the counts.
    frame();
    recreateRenderer();
    const auto* state = sprite->getProgramState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getProgram()->fragmentSource(), kGreyShader);
    EXPECT_FLOAT_EQ(uniform(state, "u_BlendValue"), 1);
    EXPECT_FLOAT_EQ(uniform(state, "colorRate", 2), 0.0722f * 0.5f);
    // The rebuild asks for the program again and gets the shared one: nothing new to compile.
    frame();
    // The sprite dropped its old program for the shared one; a second Program left alive would
    // make this 2.
    EXPECT_EQ(engine::Program::liveCount(), 1u);
    EXPECT_EQ(backend.programsHeld(), 1u);
    EXPECT_EQ(backend.programsBuilt(), 1u);
}

TEST_F(ShaderSpriteTest, SpritesOfOneShaderShareOneProgramButKeepTheirOwnUniforms)
{
    addFrame("button.png");
    writeImage("strip.png", 300, 10);
    std::vector<engine::RefPtr<GraySprite>> greys;
    for (int i = 0; i < 3; ++i) {
        greys.push_back(GraySprite::createWithSpriteFrameName("button.png"));
        scene->addChild(greys.back());
    }
    auto flowA = SpriteFlow::create("strip.png");
    auto flowB = SpriteFlow::create("strip.png");
    scene->addChild(flowA);
    scene->addChild(flowB);
    // The backend's counts are read after a frame, once the sprites' batches have reached it.
    frame();

    EXPECT_EQ(greys[0]->getProgramState()->getProgram(), greys[2]->getProgramState()->getProgram());
    EXPECT_EQ(flowA->getProgramState()->getProgram(), flowB->getProgramState()->getProgram());
    // Five sprites use two shaders, so there are two programs and not five.
    EXPECT_EQ(engine::Program::liveCount(), 2u);
    EXPECT_EQ(backend.programsBuilt(), 2u);
    EXPECT_EQ(backend.programsHeld(), 2u);

    // The uniforms are in each sprite's own program state. Changing two of the three must leave
    // the first at blend 0 and rate 1.3, although all of them share one Program.
    greys[1]->setColored();
    greys[2]->setColorRate(0.5f);
    EXPECT_FLOAT_EQ(uniform(greys[0]->getProgramState(), "u_BlendValue"), 0);
    EXPECT_FLOAT_EQ(uniform(greys[1]->getProgramState(), "u_BlendValue"), 1);
    EXPECT_FLOAT_EQ(uniform(greys[0]->getProgramState(), "colorRate", 1), 0.7152f * 1.3f);
    EXPECT_FLOAT_EQ(uniform(greys[2]->getProgramState(), "colorRate", 1), 0.7152f * 0.5f);
}

// The Program goes with its last sprite; what the back end built of its source stays, so a
// screen built again (a replay's play scene) compiles nothing.
TEST_F(ShaderSpriteTest, AProgramGoesWithItsLastSpriteButItsSourceIsBuiltOnlyOnce)
{
    addFrame("button.png");
    writeImage("strip.png", 300, 10);
    auto first = GraySprite::createWithSpriteFrameName("button.png");
    auto second = GraySprite::createWithSpriteFrameName("button.png");
    auto flow = SpriteFlow::create("strip.png");
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(flow);
    frame();
    ASSERT_EQ(backend.programsHeld(), 2u);

    scene->removeChild(first);
    // Taking the sprite out of the scene is not enough, because this pointer still owns it;
    // clearing it lets the sprite go, and its hold on the program with it.
    first = nullptr;
    frame();
    EXPECT_EQ(engine::Program::liveCount(), 2u) << "the second grey sprite still draws with it";

    scene->removeChild(second);
    second = nullptr;
    frame();
    // Only the flow's Program is left, while the backend still holds what it built for both
    // sources.
    EXPECT_EQ(engine::Program::liveCount(), 1u);
    EXPECT_EQ(backend.programsHeld(), 2u);

    // A new Program object is made for the grey shader, so two are alive again, but the backend
    // finds the source already built and its count stays at 2.
    auto again = GraySprite::createWithSpriteFrameName("button.png");
    scene->addChild(again);
    frame();
    EXPECT_EQ(engine::Program::liveCount(), 2u);
    EXPECT_EQ(backend.programsHeld(), 2u);
    EXPECT_EQ(backend.programsBuilt(), 2u);
}

TEST_F(ShaderSpriteTest, RebuildingAScreenOverAndOverBuildsEachShaderOnce)
{
    addFrame("button.png");
    writeImage("strip.png", 300, 10);
    for (int build = 0; build < 20; ++build) {
        // The node is owned by this variable and, for a while, by the scene. When the turn ends
        // its five sprites go with it, so each turn begins with no Program alive.
        auto screen = engine::Node::create();
        for (int i = 0; i < 4; ++i)
            screen->addChild(GraySprite::createWithSpriteFrameName("button.png"));
        screen->addChild(SpriteFlow::create("strip.png"));
        scene->addChild(screen);
        frame();
        scene->removeChild(screen);
        // Happens after screens 4, 9, 14 and 19. The screen is out of the scene by then but still
        // held by its variable, so its sprites do rebuild; even that must not lead to another
        // build.
        if (build % 5 == 4) recreateRenderer();
    }
    frame();
    EXPECT_EQ(engine::Program::liveCount(), 0u);
    EXPECT_EQ(backend.programsHeld(), 2u);
    EXPECT_EQ(backend.programsBuilt(), 2u) << "twenty screens, two shaders";
}

TEST_F(ShaderSpriteTest, ADestroyedSpriteNoLongerListens)
{
    addFrame("button.png");
    // The count is compared with its value before the sprite, as other parts may have listeners of
    // their own. A sprite adds exactly one.
    std::size_t before = director->getEventDispatcher().listenerCount();
    {
        auto sprite = GraySprite::createWithSpriteFrameName("button.png");
        EXPECT_EQ(director->getEventDispatcher().listenerCount(), before + 1);
    }
    EXPECT_EQ(director->getEventDispatcher().listenerCount(), before);
    recreateRenderer(); // must not reach the dead sprite
}

class SpriteFlowTest : public ShaderSpriteTest {
protected:
    // The flow is added to the scene because it moves only while it is there. A second call in the
    // same test would write over the same file name.
    engine::RefPtr<SpriteFlow> flowOf(int w, int h)
    {
        writeImage("strip.png", w, h);
        auto flow = SpriteFlow::create("strip.png");
        EXPECT_TRUE(flow);
        scene->addChild(flow.get());
        return flow;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director->mainLoop(1.f / 60);
    }
    // The uniform is the offset as a fraction of the picture's size, not in pixels: 3 pixels of a
    // 300 wide strip read 0.01.
    float flowX(const SpriteFlow& f) { return uniform(f.getProgramState(), "flowCountX"); }
    float flowY(const SpriteFlow& f) { return uniform(f.getProgramState(), "flowCountY"); }
};

TEST_F(SpriteFlowTest, StartsStillWithTheFlowProgram)
{
    auto flow = flowOf(300, 10);
    EXPECT_EQ(flow->getProgramState()->getProgram()->fragmentSource(), kFlowShader);
    EXPECT_FLOAT_EQ(flowX(*flow), 0);
    EXPECT_FLOAT_EQ(flowY(*flow), 0);
    EXPECT_EQ(flow->getDelta(), engine::Vec2(0, 0));
}

TEST_F(SpriteFlowTest, StepsByTheDeltaEveryFrameAndWrapsAtTheWidth)
{
    auto flow = flowOf(300, 10);
    flow->setDelta({3, 0});
    frames(1);
    EXPECT_FLOAT_EQ(flowX(*flow), 0.01f);
    // Fifty steps of 3 make 150, half of 300.
    frames(49);
    EXPECT_NEAR(flowX(*flow), 0.5f, 1e-6);
    frames(50); // 300 is not past the width: a full turn, the same picture as 0
    EXPECT_FLOAT_EQ(flowX(*flow), 1);
    // The step to 303 goes past the width and starts again at 0. The extra 3 are dropped, so the
    // next frame reads 0.01 and not 0.02.
    frames(1);
    EXPECT_FLOAT_EQ(flowX(*flow), 0);
    frames(1);
    EXPECT_FLOAT_EQ(flowX(*flow), 0.01f);
}

TEST_F(SpriteFlowTest, TheFrameTimeDoesNotChangeTheSpeed)
{
    auto flow = flowOf(300, 10);
    flow->setDelta({3, 0});
    // Half a second is thirty times the usual frame, yet it still moves the flow by one delta of
    // 3.
    director->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(flowX(*flow), 0.01f);
}

TEST_F(SpriteFlowTest, ANegativeDeltaWrapsFromZeroToTheFullSize)
{
    auto flow = flowOf(300, 100);
    flow->setDelta({-3, -10});
    frames(1);
    // The steps to -3 and -10 land on the full size and not on 297 and 90, so the overshoot is
    // dropped in this direction too. Each axis wraps by its own size; only the next frame gives
    // 297 and 90.
    EXPECT_FLOAT_EQ(flow->getFlowOffset().x, 300);
    EXPECT_FLOAT_EQ(flow->getFlowOffset().y, 100);
    frames(1);
    EXPECT_FLOAT_EQ(flowX(*flow), 297.f / 300);
    EXPECT_FLOAT_EQ(flowY(*flow), 0.9f);
}

TEST_F(SpriteFlowTest, AfterContextLossTheFlowContinuesFromItsOffset)
{
    auto flow = flowOf(300, 10);
    flow->setDelta({3, 0});
    frames(10);
    EXPECT_NEAR(flowX(*flow), 0.1f, 1e-6);
    recreateRenderer();
    // Read before any further frame, so the rebuild itself must put the offset of 30 into the new
    // state. The next step then gives 33 / 300 = 0.11.
    EXPECT_NEAR(flowX(*flow), 0.1f, 1e-6);
    EXPECT_EQ(flow->getProgramState()->getProgram()->fragmentSource(), kFlowShader);
    frames(1);
    EXPECT_NEAR(flowX(*flow), 0.11f, 1e-6);
}

TEST_F(SpriteFlowTest, DoesNotMoveWhileOutOfTheScene)
{
    writeImage("strip.png", 300, 10);
    auto flow = SpriteFlow::create("strip.png");
    flow->setDelta({3, 0});
    // The delta is set, but a flow without a parent gets no updates, and the five frames are not
    // made up for later: the first one in the scene moves it by 3 only.
    frames(5);
    EXPECT_FLOAT_EQ(flow->getFlowOffset().x, 0);
    scene->addChild(flow.get());
    frames(1);
    EXPECT_FLOAT_EQ(flow->getFlowOffset().x, 3);
}

class ContentMeshTest : public SpriteFlowTest {
protected:
    // A 64 x 32 picture whose only content is the 16 x 16 tile at its bottom left.
    void writeSparseImage(const std::string& name, const char* tiles)
    {
        std::vector<std::uint8_t> rgba(64 * 32 * 4, 0);
        // Image rows run from the top, so rows 16 to 31 are the lower half. Only the alpha byte is
        // set, which makes the tile opaque black and leaves the rest clear.
        for (int y = 16; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 255;
        auto png = engine::encodePng(64, 32, rgba);
        writeAsset(name, std::string(png.begin(), png.end()));
        // The tiles file is found by the picture's name with .tiles added. Its first line gives
        // the picture's size and each further line a box as x, y, width and height, with y counted
        // from the top. A null pointer writes no file.
        if (tiles) writeAsset(name + ".tiles", tiles);
    }
    // Runs a frame of its own before counting, so a moving flow takes one more step with each
    // call.
    double blendedAfterAFrame()
    {
        frames(1);
        return engine::blendedPixels(director->getRenderer());
    }
    // The x of every vertex drawn with the flow's program, in order.
    std::vector<float> flowXs(const SpriteFlow& flow)
    {
        std::vector<float> xs;
        const engine::Renderer& renderer = director->getRenderer();
        for (const engine::DrawBatch& batch : renderer.batches()) {
            // Each sprite has its own program state, so comparing the pointers picks out this
            // flow's batches. The flow must have a state when this is called; a null one would
            // match the batches drawn without a program.
            if (batch.programState != flow.getProgramState()) continue;
            for (std::uint32_t i = 0; i < batch.vertexCount; ++i)
                xs.push_back(renderer.vertices()[batch.firstVertex + i].position.x);
        }
        return xs;
    }
};

TEST_F(ContentMeshTest, ASpriteDrawsOnlyTheBoxesOfItsTilesFileAndWholeWithoutOne)
{
    // The one box covers 256 pixels and the whole picture 2048. A header that does not match the
    // 64 x 32 picture, or a box 99 wide in it, makes the whole file count for nothing.
    struct Case {
        const char* what;
        const char* tiles;
        double pixels;
    } cases[] = {
        {"the box", "tiles 64 32\n0 16 16 16\n", 16 * 16},
        {"no tiles file", nullptr, 64 * 32},
        {"a tiles file for another size", "tiles 32 32\n0 16 16 16\n", 64 * 32},
        {"a broken tiles file", "tiles 64 32\n0 16 99 16\n", 64 * 32},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new name, so nothing loaded for one can be used again for the next.
        const std::string name = "sparse" + std::to_string(n++) + ".png";
        writeSparseImage(name, c.tiles);
        auto sprite = engine::Sprite::create(name);
        ASSERT_TRUE(sprite);
        sprite->setAnchorPoint({0, 0});
        scene->addChild(sprite);
        EXPECT_DOUBLE_EQ(blendedAfterAFrame(), c.pixels);
        // Otherwise the next case would count this sprite's pixels as well.
        sprite->removeFromParent();
    }
}

// Boxes wholly off the frame are not handed to the renderer; one partly on it is, whole.
TEST_F(ContentMeshTest, BoxesOffTheFrameAreLeftOut)
{
    // On screen the first box is at the bottom left, x 0 to 16, and the second at the top right, x
    // 48 to 64. Each box drawn gives four vertices.
    writeSparseImage("edge.png", "tiles 64 32\n0 16 16 16\n48 0 16 16\n");
    auto sprite = engine::Sprite::create("edge.png");
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    const engine::Size frame = director->getOpenGLView()->getFrameSize();
    // At x = -40 the left box spans -40 to -24 and is dropped, while the right one spans 8 to 24.
    // At -8 the left box spans -8 to 8 and stays whole. The half turn runs the boxes leftwards
    // from the anchor: the left one lies 24 to 40 past the right edge, the other 8 to 24 inside
    // it.
    struct Case {
        const char* what;
        engine::Vec2 at;
        float rotation;
        std::size_t vertices;
    } cases[] = {
        {"inside", {100, 100}, 0, 8},
        {"the right box past the left edge", {-40, 100}, 0, 4},
        {"the left box half past it", {-8, 100}, 0, 8},
        {"all past the top", {100, frame.height + 1}, 0, 0},
        {"turned a half round by the right edge", {frame.width + 40, 100}, 180, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->setPosition(c.at);
        sprite->setRotation(c.rotation);
        frames(1);
        // This counts everything the renderer was given, so the sprite has to be the only thing
        // drawn.
        EXPECT_EQ(director->getRenderer().vertices().size(), c.vertices);
    }
}

TEST_F(ContentMeshTest, AFlowDrawsItsBoxesWhereItsOffsetHasMovedThem)
{
    writeSparseImage("flow.png", "tiles 64 32\n0 16 16 16\n");
    auto flow = SpriteFlow::create("flow.png");
    ASSERT_TRUE(flow);
    flow->setAnchorPoint({0, 0});
    scene->addChild(flow);
    EXPECT_DOUBLE_EQ(blendedAfterAFrame(), 16 * 16);
    // Four corners as left, right, left, right. The full turn this still frame ended on shows the
    // same picture as no offset, so the box has not moved.
    EXPECT_EQ(flowXs(*flow), (std::vector<float>{0, 16, 0, 16}));

    // Four texels on (from the full turn the still frame wrapped to, through 0): the shader samples
    // u + 4/64, so texels 0 to 16 show at 60 to 64 and 0 to 12.
    flow->setDelta({4, 0});
    // The offset goes from 64 to 68, which is past the width, and so to 0. The frame inside the
    // next call then brings it to 4.
    frames(1);
    EXPECT_DOUBLE_EQ(blendedAfterAFrame(), 16 * 16);
    EXPECT_FLOAT_EQ(flow->getFlowOffset().x, 4);
    // Moved by -4, the box would span -4 to 12. The part below 0 comes back 64 further on, so it
    // is drawn as two pieces of 12 and 4 columns, which still cover 16 * 16 pixels.
    EXPECT_EQ(flowXs(*flow), (std::vector<float>{0, 12, 0, 12, 60, 64, 60, 64}));

    // Without its program the picture draws unmoved.
    writeAsset(SpriteFlow::kShaderFile, "");
    // The rebuild reads the shader file again, so the file has to be replaced before the event is
    // sent. No program comes of it, and the flow must give up the old state and draw its box as a
    // plain sprite.
    recreateRenderer();
    EXPECT_DOUBLE_EQ(blendedAfterAFrame(), 16 * 16);
    EXPECT_FALSE(flow->getProgramState());
}

} // namespace
