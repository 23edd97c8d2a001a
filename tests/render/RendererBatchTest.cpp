// How the frame's triangles become batches: which states may share one, when triangles may join an
// earlier batch without changing the picture, solid colour drawn from a white texel, a full-frame
// fill turned into the clear colour, and textures drawn from their place on a page.
#include "engine/platform/GLView.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::Quad;
using engine::Renderer;
using engine::Texture2D;

// A w x h quad with its bottom left corner at (x, y), texture coordinates over the whole texture.
Quad quadAt(float x, float y, float w = 10, float h = 10, Color4B colour = {255, 255, 255, 255})
{
    Quad q;
    q.bottomLeft = {{x, y}, colour, {0, 1}};
    q.bottomRight = {{x + w, y}, colour, {1, 1}};
    q.topLeft = {{x, y + h}, colour, {0, 0}};
    q.topRight = {{x + w, y + h}, colour, {1, 0}};
    return q;
}

engine::RefPtr<Texture2D> texture(int w = 8, int h = 8)
{
    return Texture2D::createWithPixels(w, h,
                                       std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

const BlendFunc kNormal = BlendFunc::alphaNonPremultiplied();

class RendererBatchTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.beginFrame(); }
    std::size_t batches() const { return renderer.batches().size(); }
    Renderer renderer;
};

TEST_F(RendererBatchTest, ProgramStatesWithTheSameProgramAndUniformsShareABatch)
{
    auto program = engine::Program::createWithFragmentSource(engine::Program::defaultFragmentSource());
    auto a = engine::ProgramState::create(program), b = engine::ProgramState::create(program);
    a->setUniformFloat("u_shift", 0.25f);
    b->setUniformFloat("u_shift", 0.25f);
    auto sheet = texture();
    renderer.addQuad(quadAt(0, 0), sheet.get(), kNormal, a.get());
    renderer.addQuad(quadAt(5, 5), sheet.get(), kNormal, b.get());
    EXPECT_EQ(batches(), 1u) << "equal values draw alike";

    b->setUniformFloat("u_shift", 0.5f);
    renderer.beginFrame();
    renderer.addQuad(quadAt(0, 0), sheet.get(), kNormal, a.get());
    renderer.addQuad(quadAt(5, 5), sheet.get(), kNormal, b.get());
    EXPECT_EQ(batches(), 2u) << "a uniform that differs keeps them apart";

    auto other = engine::ProgramState::create(
        engine::Program::createWithFragmentSource(engine::Program::premultiplyingFragmentSource()));
    other->setUniformFloat("u_shift", 0.25f);
    renderer.beginFrame();
    renderer.addQuad(quadAt(0, 0), sheet.get(), kNormal, a.get());
    renderer.addQuad(quadAt(5, 5), sheet.get(), kNormal, other.get());
    EXPECT_EQ(batches(), 2u) << "another program keeps them apart";
}

// Sheet A, sheet B, sheet A again: the second A joins the first only when it covers nothing of B,
// and then its vertices follow the first A's in the buffers.
TEST_F(RendererBatchTest, TrianglesJoinAnEarlierBatchOnlyOverWhatNothingDrawnSinceCovers)
{
    auto a = texture(), b = texture();
    renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
    renderer.addQuad(quadAt(100, 100), b.get(), kNormal);
    renderer.addQuad(quadAt(200, 0, 10, 10, {1, 2, 3, 255}), a.get(), kNormal);
    ASSERT_EQ(batches(), 2u);
    const auto& list = renderer.batches();
    EXPECT_EQ(list[0].texture, a.get());
    EXPECT_EQ(list[0].vertexCount, 8u);
    EXPECT_EQ(list[0].indexCount, 12u);
    EXPECT_EQ(list[1].texture, b.get());
    EXPECT_EQ(list[1].firstVertex, 8u);
    const auto& vertices = renderer.vertices();
    EXPECT_EQ(vertices[4].color, (Color4B{1, 2, 3, 255})) << "the moved quad sits in its batch's range";
    EXPECT_EQ(vertices[8].position.x, 100);
    // Indices of a batch count from its first vertex: the moved quad's from 4.
    EXPECT_EQ(renderer.indices()[6], 4u);
    EXPECT_EQ(renderer.indices()[12], 0u);

    struct Case {
        const char* what;
        float x, y;
        std::size_t batches;
    } cases[] = {
        {"overlapping B", 105, 105, 3},
        {"touching B's edge", 110, 95, 3},
        {"clear of B", 300, 300, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame();
        renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
        renderer.addQuad(quadAt(100, 100), b.get(), kNormal);
        renderer.addQuad(quadAt(c.x, c.y), a.get(), kNormal);
        EXPECT_EQ(batches(), c.batches);
        EXPECT_EQ(renderer.batches().back().vertexCount, 4u);
    }
}

TEST_F(RendererBatchTest, ABatchTooFarBackOrBehindADifferentBlendIsNotJoined)
{
    auto a = texture();
    renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
    renderer.addQuad(quadAt(0, 0), a.get(), BlendFunc::additive());
    EXPECT_EQ(batches(), 2u) << "same texture, other blend";
    renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
    EXPECT_EQ(batches(), 3u) << "the additive quad lies over the first";

    std::vector<engine::RefPtr<Texture2D>> others;
    renderer.beginFrame();
    renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
    for (int i = 0; i <= Renderer::kLookBack; ++i) {
        others.push_back(texture());
        renderer.addQuad(quadAt(100.f + 20.f * i, 100), others.back().get(), kNormal);
    }
    renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
    EXPECT_EQ(batches(), others.size() + 2) << "the search stops after kLookBack batches";
}

TEST_F(RendererBatchTest, ScissorsKeepTheirOwnBatches)
{
    auto a = texture();
    renderer.addQuad(quadAt(0, 0), a.get(), kNormal);
    renderer.pushScissor({{0, 0}, {50, 50}});
    renderer.addQuad(quadAt(200, 200), a.get(), kNormal);
    renderer.popScissor();
    EXPECT_EQ(batches(), 2u);
    EXPECT_EQ(renderer.batches()[1].scissor, 0);
}

// A glyph page keeps a white texel: solid colour drawn before or after text joins its batch and
// samples that texel, so it draws exactly as untextured triangles would.
TEST_F(RendererBatchTest, SolidColourJoinsATextureWithAWhiteTexelAndDrawsFromIt)
{
    auto page = texture(16, 8);
    page->setWhiteTexel(2, 2);
    ASSERT_TRUE(page->hasWhiteTexel());
    const engine::Vec2 white{2.5f / 16, 2.5f / 8};

    renderer.addQuad(quadAt(0, 0), nullptr, kNormal);     // colour first: painted when text comes
    renderer.addQuad(quadAt(20, 0), page.get(), kNormal); // text
    renderer.addQuad(quadAt(40, 0), nullptr, kNormal);    // colour after text
    ASSERT_EQ(batches(), 1u);
    EXPECT_EQ(renderer.batches()[0].texture, page.get());
    const auto& v = renderer.vertices();
    for (int i : {0, 3, 8, 11}) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].texCoord.x, white.x);
        EXPECT_FLOAT_EQ(v[i].texCoord.y, white.y);
    }
    EXPECT_FLOAT_EQ(v[5].texCoord.x, 1) << "the text keeps its own coordinates";

    // Without the mark, or with a program of its own, the colour stays apart.
    auto plain = texture();
    auto program = engine::ProgramState::create(
        engine::Program::createWithFragmentSource(engine::Program::premultiplyingFragmentSource()));
    struct Case {
        const char* what;
        Texture2D* texture;
        const engine::ProgramState* state;
    } cases[] = {{"no white texel", plain.get(), nullptr}, {"a custom program", page.get(), program.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame();
        renderer.addQuad(quadAt(20, 0), c.texture, kNormal, c.state);
        renderer.addQuad(quadAt(40, 0), nullptr, kNormal, c.state);
        EXPECT_EQ(batches(), 2u);
    }
    page->setWhiteTexel(-1, 0);
    EXPECT_FALSE(page->hasWhiteTexel());
}

TEST_F(RendererBatchTest, AnOpaqueFullFrameFillDrawnFirstBecomesTheClearColour)
{
    const Color4B grey{10, 20, 30, 255};
    renderer.addQuad(quadAt(0, 0, 640, 1136, grey), nullptr, kNormal);
    EXPECT_EQ(batches(), 0u);
    EXPECT_FLOAT_EQ(renderer.clearColor().r, 10 / 255.f);
    EXPECT_FLOAT_EQ(renderer.clearColor().b, 30 / 255.f);

    struct Case {
        const char* what;
        Quad quad;
        bool textured;
    } cases[] = {
        {"translucent", quadAt(0, 0, 640, 1136, {10, 20, 30, 254}), false},
        {"short of the frame", quadAt(0, 1, 640, 1134, grey), false},
        {"textured", quadAt(0, 0, 640, 1136, grey), true},
    };
    auto sheet = texture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame({0, 0, 0, 1});
        renderer.addQuad(c.quad, c.textured ? sheet.get() : nullptr, kNormal);
        EXPECT_EQ(batches(), 1u);
        EXPECT_FLOAT_EQ(renderer.clearColor().r, 0);
    }
    // Only the first triangles of a frame: later ones cover what was drawn.
    renderer.beginFrame({0, 0, 0, 1});
    renderer.addQuad(quadAt(0, 0), sheet.get(), kNormal);
    renderer.addQuad(quadAt(0, 0, 640, 1136, grey), nullptr, kNormal);
    EXPECT_EQ(batches(), 2u);
}

TEST_F(RendererBatchTest, ATextureOnAPageDrawsFromItsPlaceThere)
{
    auto page = Texture2D::createPage(64, 32);
    ASSERT_TRUE(page);
    auto first = texture(16, 8), second = texture(8, 8);
    first->setPage(page, {1, 1, 16, 8});
    second->setPage(page, {20, 10, 8, 8});
    renderer.addQuad(quadAt(0, 0), first.get(), kNormal);
    renderer.addQuad(quadAt(20, 0), second.get(), kNormal);
    ASSERT_EQ(batches(), 1u) << "two images of one page share a batch";
    EXPECT_EQ(renderer.batches()[0].texture, page.get());
    const auto& v = renderer.vertices();
    // bottomLeft (0, 1) and topRight (1, 0) of each image.
    EXPECT_FLOAT_EQ(v[0].texCoord.x, 1.f / 64);
    EXPECT_FLOAT_EQ(v[0].texCoord.y, 9.f / 32);
    EXPECT_FLOAT_EQ(v[3].texCoord.x, 17.f / 64);
    EXPECT_FLOAT_EQ(v[3].texCoord.y, 1.f / 32);
    EXPECT_FLOAT_EQ(v[4].texCoord.x, 20.f / 64);
    EXPECT_FLOAT_EQ(v[4].texCoord.y, 18.f / 32);
    EXPECT_FLOAT_EQ(v[7].texCoord.x, 28.f / 64);
    EXPECT_FLOAT_EQ(v[7].texCoord.y, 10.f / 32);
}

// Straight images on a page draw premultiplied, as skeleton slots on straight pages do, so a
// sprite drawn among a skeleton's slots from the same page joins their batch.
TEST_F(RendererBatchTest, AStraightImageOnAPageDrawsPremultipliedAndJoinsTheSkeletonSlotsOfItsPage)
{
    auto page = Texture2D::createPage(64, 64);
    auto sprite = texture(8, 8), slots = texture(32, 16);
    sprite->setPage(page, {0, 0, 8, 8});
    slots->setPage(page, {10, 0, 32, 16});
    auto premultiplying =
        engine::Program::createWithFragmentSource(engine::Program::premultiplyingFragmentSource());
    auto skeletonState = engine::ProgramState::create(premultiplying);

    renderer.addQuad(quadAt(0, 0, 10, 10, {200, 100, 50, 128}), sprite.get(), kNormal);
    renderer.addQuad(quadAt(0, 0, 10, 10, {255, 255, 255, 255}), slots.get(), BlendFunc::alphaPremultiplied(),
                     skeletonState.get());
    renderer.addQuad(quadAt(0, 0, 10, 10, {90, 90, 90, 255}), sprite.get(), BlendFunc::additive());
    ASSERT_EQ(batches(), 1u);
    const engine::DrawBatch& batch = renderer.batches()[0];
    EXPECT_EQ(batch.texture, page.get());
    EXPECT_EQ(batch.blend, BlendFunc::alphaPremultiplied());
    ASSERT_TRUE(batch.programState);
    EXPECT_EQ(batch.programState->getProgram(), premultiplying.get());
    const auto& v = renderer.vertices();
    EXPECT_EQ(v[0].color, (Color4B{100, 50, 25, 128})) << "200, 100, 50 times 128/255";
    EXPECT_EQ(v[4].color, (Color4B{255, 255, 255, 255})) << "the slot's colour as it gave it";
    EXPECT_EQ(v[8].color, (Color4B{90, 90, 90, 0})) << "additive: alpha 0 adds";

    // Anything else keeps its own way of drawing, premultiplied where its blend asks for it.
    auto loose = texture(8, 8);
    auto premultipliedImage = Texture2D::createWithPixels(8, 8, std::vector<std::uint8_t>(256, 255), true);
    premultipliedImage->setPage(page, {0, 20, 8, 8});
    auto custom = engine::ProgramState::create(
        engine::Program::createWithFragmentSource(engine::Program::defaultFragmentSource()));
    struct Case {
        const char* what;
        Texture2D* texture;
        BlendFunc blend;
        const engine::ProgramState* state;
        bool premultiplies; // the colour, and a straight texture through the premultiplying program
    } cases[] = {
        {"a texture of its own", loose.get(), kNormal, nullptr, false},
        {"a premultiplied image", premultipliedImage.get(), BlendFunc::alphaPremultiplied(), nullptr, true},
        {"a program of its own", sprite.get(), kNormal, custom.get(), false},
        {"another blend", sprite.get(), BlendFunc{engine::BlendFactor::DstColor, engine::BlendFactor::Zero},
         nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame();
        renderer.addQuad(quadAt(0, 0, 10, 10, {200, 100, 50, 128}), c.texture, c.blend, c.state);
        ASSERT_EQ(batches(), 1u);
        EXPECT_EQ(renderer.batches()[0].blend, c.blend);
        const bool throughPremultiplying = c.premultiplies && !c.texture->hasPremultipliedAlpha();
        const engine::Program* expected = throughPremultiplying ? premultiplying.get()
                                          : c.state                ? c.state->getProgram()
                                                                   : nullptr;
        const auto& state = renderer.batches()[0].programState;
        EXPECT_EQ(state ? state->getProgram() : nullptr, expected);
        const Color4B colour = c.premultiplies ? Color4B{100, 50, 25, 128} : Color4B{200, 100, 50, 128};
        EXPECT_EQ(renderer.vertices()[0].color, colour);
    }
}

// The game's backdrop fills the visible rectangle; on every phone shape, cropped by the policy,
// that is the whole frame, whatever the float rounding of the scale.
TEST_F(RendererBatchTest, TheVisibleRectangleFilledBecomesTheClearColourAtEveryFrameSize)
{
    const engine::Size frames[] = {{640, 1136}, {1080, 2340}, {750, 1334}, {1242, 2688}, {1080, 1920},
                                   {720, 1280}, {1440, 3120}, {1170, 2532}, {1536, 2048}, {480, 800}};
    for (engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + "x" +
                     std::to_string(static_cast<int>(frame.height)));
        auto view = engine::GLView::create("test");
        view->setFrameSize(frame);
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
        renderer.setViewport(view->getViewport());
        renderer.beginFrame({0, 0, 0, 1});
        const engine::Vec2 origin = view->getVisibleOrigin();
        const engine::Size visible = view->getVisibleSize();
        renderer.addQuad(quadAt(origin.x, origin.y, visible.width, visible.height, {255, 255, 255, 255}),
                         nullptr, kNormal);
        EXPECT_EQ(batches(), 0u);
        EXPECT_FLOAT_EQ(renderer.clearColor().g, 1);
    }
}

} // namespace
