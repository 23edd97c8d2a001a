// The GLES2 backend against hand-computed pixels: solid and blended quads, vertex colour, texture
// orientation, scissors, the design-to-frame mapping and the batching of draw calls.
#include "render/RenderTestSupport.h"

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using engine::Color4B;
using namespace rendertest;

// Draws small scenes offscreen through the GLES2 backend, reads the frame back and compares it
// with an image filled by hand. Most tests build a scene, fill an ExpectedImage in frame pixels
// with y pointing up, and match the two; later fills overwrite earlier ones, so they follow the
// drawing order. Tests about uploads or programs draw further frames and also read the backend's
// counters. renderScene shows a scene and draws its first frame, while drawFrame draws the current
// scene again after a change.
class Gles2BackendTest : public OffscreenRenderTest {};

TEST_F(Gles2BackendTest, ColourLayersCoverTheirRectanglesAndBlendOverWhatIsBelow)
{
    auto scene = engine::Scene::create();
    auto red = engine::LayerColor::create(kRed, 20, 10);
    red->setPosition(4, 6);
    scene->addChild(red.get());
    auto halfBlue = engine::LayerColor::create({0, 0, 255, 128}, 16, 16);
    halfBlue->setPosition(10, 8);
    scene->addChild(halfBlue.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(4, 6, 20, 10, kRed);
    Color4B blueOnBlack = blendOver(kBlack, {0, 0, 255, 128});
    Color4B blueOnRed = blendOver(kRed, {0, 0, 255, 128});
    // The whole blue square is filled as if over black first; the next fill then replaces the part
    // that lies over red.
    expected.fill(10, 8, 16, 16, blueOnBlack, kBlended);
    // Red spans x 4 to 24 and y 6 to 16, blue x 10 to 26 and y 8 to 24. They share x 10 to 24 and
    // y 8 to 16, which is 14 x 8.
    expected.fill(10, 8, 14, 8, blueOnRed, kBlended);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(Gles2BackendTest, SpriteShowsItsImageUprightTintedByColourAndOpacity)
{
    // Top row red | green, bottom row blue | white, 8 x 8 cells.
    auto texture = blockTexture(8, 8, 2, 2, {kRed, kGreen, kBlue, kWhite});
    auto scene = engine::Scene::create();
    auto plain = engine::Sprite::createWithTexture(texture.get());
    plain->setAnchorPoint({0, 0});
    plain->setPosition(2, 2);
    scene->addChild(plain.get());
    auto tinted = engine::Sprite::createWithTexture(texture.get());
    tinted->setAnchorPoint({0, 0});
    tinted->setPosition(30, 2);
    tinted->setColor({255, 128, 0});
    tinted->setOpacity(128);
    scene->addChild(tinted.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    // The image's top row lands at the higher y: 2 + 8 = 10. An upside-down texture would swap red
    // with blue and green with white.
    expected.fill(2, 10, 8, 8, kRed);
    expected.fill(10, 10, 8, 8, kGreen);
    expected.fill(2, 2, 8, 8, kBlue);
    expected.fill(10, 2, 8, 8, kWhite);
    auto tint = [](Color4B c) {
        // The sprite colour (255, 128, 0) keeps red, halves green and removes blue, and opacity
        // 128 becomes the alpha. The white cell becomes (255, 128, 0, 128) before blending; the
        // blue cell ends up black.
        return blendOver(kBlack, {c.r, static_cast<std::uint8_t>(c.g * 128 / 255), 0, 128});
    };
    expected.fill(30, 10, 8, 8, tint(kRed), kBlended);
    expected.fill(38, 10, 8, 8, tint(kGreen), kBlended);
    expected.fill(30, 2, 8, 8, tint(kBlue), kBlended);
    expected.fill(38, 2, 8, 8, tint(kWhite), kBlended);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

// The device bytes its textures take: counted when sent, uncounted when the texture goes.
TEST_F(Gles2BackendTest, CountsTheTextureBytesOnTheDevice)
{
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(blockTexture(8, 4, 2, 1, {kRed, kGreen}));
    scene->addChild(sprite);
    // The count is compared with this starting value, so bytes already held by the backend don't
    // matter.
    const std::uint64_t before = backend().textureBytes();
    renderScene(scene.get());
    // Two cells of 8 x 4 make a 16 x 4 texture, at 4 bytes a texel: 256 bytes.
    EXPECT_EQ(backend().textureBytes(), before + 16 * 4 * 4);
    scene->removeChild(sprite);
    // The local reference has to go as well as the scene's, or the sprite would keep its texture
    // alive and the count could not fall.
    sprite.reset();
    drawFrame(); // the last frame lets go of it
    drawFrame(); // and its device texture is deleted
    EXPECT_EQ(backend().textureBytes(), before);
    // The peak keeps the highest count reached, so it still includes the texture after its bytes
    // are given back.
    EXPECT_GE(backend().peakTextureBytes(), before + 16 * 4 * 4);
}

TEST_F(Gles2BackendTest, PremultipliedTexturesBlendWithOneMinusSourceAlpha)
{
    // Half-transparent white, premultiplied: (128,128,128,128).
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 128);
    // The last argument marks the pixels as already multiplied by alpha. Multiplying them again
    // would give about 64 + 127 = 191 in red and 64 in the other channels, which the expected
    // colour rules out.
    auto texture = engine::Texture2D::createWithPixels(4, 4, pixels, true);
    texture->setAntiAlias(false);
    auto scene = engine::Scene::create();
    auto base = engine::LayerColor::create(kRed, 16, 16);
    scene->addChild(base.get());
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(4, 4);
    scene->addChild(sprite.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(0, 0, 16, 16, kRed);
    // 128 + 255 * (1 - 128/255) on red, 128 on the other channels.
    expected.fill(4, 4, 4, 4, {255, 128, 128, 255}, kBlended);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(Gles2BackendTest, ScissorClipsToTheDesignRectangle)
{
    auto& renderer = engine::Director::getInstance()->getRenderer();
    // No scene is run here, so the test does what a scene's frame would need: it sets the
    // viewport, then opens and closes the frame around its own quads.
    renderer.setViewport(engine::Director::getInstance()->getOpenGLView()->getViewport());
    renderer.beginFrame({0, 0, 0, 1});
    renderer.pushScissor(engine::Rect(8, 8, 16, 4));
    engine::Quad quad{{{0, 0}, kGreen, {0, 1}},
                      {{40, 0}, kGreen, {1, 1}},
                      {{0, 40}, kGreen, {0, 0}},
                      {{40, 40}, kGreen, {1, 0}}};
    renderer.addQuad(quad, nullptr, engine::BlendFunc::alphaNonPremultiplied());
    // Must come before the second quad, which lies at (50, 50), outside the scissor, and would
    // otherwise be cut away completely.
    renderer.popScissor();
    engine::Quad after{{{50, 50}, kBlue, {0, 1}},
                       {{54, 50}, kBlue, {1, 1}},
                       {{50, 54}, kBlue, {0, 0}},
                       {{54, 54}, kBlue, {1, 0}}};
    renderer.addQuad(after, nullptr, engine::BlendFunc::alphaNonPremultiplied());
    renderer.endFrame();

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    // The 40 x 40 quad keeps only x 8 to 24 and y 8 to 12.
    expected.fill(8, 8, 16, 4, kGreen);
    expected.fill(50, 50, 4, 4, kBlue);
    EXPECT_TRUE(matches(readBack(), expected));
    // Both quads have no texture and the same blend function, so only the scissor change between
    // them splits the batch in two.
    EXPECT_EQ(backend().lastDrawCalls(), 2u);
}

TEST_F(Gles2BackendTest, DesignAreaIsScaledAndCentredOnTheFrame)
{
    // A 32 x 16 design shown on a 64 x 64 frame: scale 2, bars above and below.
    auto* view = engine::Director::getInstance()->getOpenGLView();
    // ShowAll takes the smaller of 64 / 32 = 2 and 64 / 16 = 4. The design then covers 64 x 32
    // pixels and leaves 32 rows, 16 below and 16 above.
    view->setDesignResolutionSize(32, 16, engine::ResolutionPolicy::ShowAll);
    auto scene = engine::Scene::create();
    auto layer = engine::LayerColor::create(kWhite, 32, 16);
    scene->addChild(layer.get());
    auto corner = engine::LayerColor::create(kRed, 4, 4);
    scene->addChild(corner.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(0, 16, 64, 32, kWhite);
    // The design's origin sits above the lower bar, so the 4 x 4 corner layer becomes 8 x 8 pixels
    // at (0, 16).
    expected.fill(0, 16, 8, 8, kRed);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_F(Gles2BackendTest, ContextRecreationRebuildsObjectsAndAnnouncesIt)
{
    int announced = 0;
    auto listener = engine::EventListenerCustom::create("event_renderer_recreated",
                                                        [&](engine::EventCustom*) { ++announced; });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener.get(),
                                                                                            1);
    auto scene = engine::Scene::create();
    auto texture = blockTexture(4, 4, 1, 1, {kGreen});
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite.get());
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(0, 0, 4, 4, kGreen);
    // The texture has to be drawn once before the context is recreated; otherwise the second draw
    // would be a first upload and prove nothing about rebuilding.
    ASSERT_TRUE(matches(renderScene(scene.get()), expected));

    backend().contextRecreated();
    // The count is read straight after the call, with no frame between, so the event must be
    // dispatched inside contextRecreated.
    EXPECT_EQ(announced, 1);
    // The texture is uploaded again rather than drawn from a forgotten name.
    EXPECT_TRUE(matches(drawFrame(), expected));
}

TEST_F(Gles2BackendTest, TextureChangesAreUploadedAgain)
{
    auto texture = blockTexture(4, 4, 1, 1, {kGreen});
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite.get());
    // Sends the green version to the GPU, so that the next frame has to replace an existing
    // texture.
    renderScene(scene.get());
    std::vector<std::uint8_t> blue(4 * 4 * 4);
    for (std::size_t i = 0; i < blue.size(); i += 4)
        blue[i + 2] = blue[i + 3] = 255;
    // The size stays 4 x 4, so the new contents cannot be noticed by a change of size.
    texture->updatePixels(4, 4, blue);
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(0, 0, 4, 4, kBlue);
    EXPECT_TRUE(matches(drawFrame(), expected));
}

// A fragment shader that paints the uniform colour "u_tint" wherever the texture has alpha.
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

TEST_F(Gles2BackendTest, ProgramsDrawWithEachNodesOwnUniforms)
{
    auto program = engine::Program::createWithFragmentSource(kTintShader);
    auto texture = blockTexture(8, 8, 1, 1, {kWhite});
    auto scene = engine::Scene::create();
    const Color4B tints[] = {kRed, kGreen, kBlue};
    // Keeps each state at hand so that a uniform can be changed after the first frame is drawn.
    std::vector<engine::RefPtr<engine::ProgramState>> states;
    for (int i = 0; i < 3; ++i) {
        auto state = engine::ProgramState::create(program.get());
        // The three states share one program and the sprites one texture; only this value differs,
        // which is what forces three draw calls.
        state->setUniformVec4("u_tint", tints[i].r / 255.f, tints[i].g / 255.f, tints[i].b / 255.f, 1);
        states.push_back(state);
        auto sprite = engine::Sprite::createWithTexture(texture.get());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(static_cast<float>(4 + 12 * i), 4);
        sprite->setProgramState(state.get());
        scene->addChild(sprite.get());
    }
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    for (int i = 0; i < 3; ++i)
        expected.fill(4 + 12 * i, 4, 8, 8, tints[i]);
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
    EXPECT_EQ(backend().lastDrawCalls(), 3u) << "different uniform values break the batch";

    // A value changed between frames is drawn with the next frame.
    states[0]->setUniformVec4("u_tint", 1, 1, 1, 1);
    // Replaces the red square of the first sprite; the green and blue ones must stay as they were,
    // since their states are untouched.
    expected.fill(4, 4, 8, 8, kWhite);
    EXPECT_TRUE(matches(drawFrame(), expected));
}

TEST_F(Gles2BackendTest, AShaderIsBuiltOnceForAllItsUsersAndKeptForTheNextOnes)
{
    auto texture = blockTexture(8, 8, 1, 1, {kWhite});
    auto scene = engine::Scene::create();
    std::vector<engine::Sprite*> tinted;
    for (int i = 0; i < 3; ++i) {
        // Each sprite asks for the shader on its own, as every grey button does.
        auto state = engine::ProgramState::create(engine::Program::createWithFragmentSource(kTintShader));
        state->setUniformVec4("u_tint", 0, 1, 0, 1);
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(static_cast<float>(4 + 12 * i), 4);
        sprite->setProgramState(state);
        scene->addChild(sprite);
        // Plain pointers: the scene owns the sprites, so each is used only to remove it, and not
        // after that.
        tinted.push_back(sprite.get());
    }
    auto plain = engine::Sprite::createWithTexture(texture);
    plain->setAnchorPoint({0, 0});
    plain->setPosition(4, 40);
    scene->addChild(plain, -1); // drawn first: the shared program is the one left in use
    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(4, 40, 8, 8, kWhite);
    for (int i = 0; i < 3; ++i)
        expected.fill(4 + 12 * i, 4, 8, 8, kGreen);
    ASSERT_TRUE(matches(renderScene(scene.get()), expected));
    // Three Program objects from the same source share one compiled program. The plain sprite's
    // program is not part of this count.
    EXPECT_EQ(backend().programCount(), 1u);
    GLint shared = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &shared);
    // Zero would mean no program in use, and the glIsProgram checks below would then say nothing
    // about the shared one.
    ASSERT_NE(shared, 0);

    scene->removeChild(tinted[0]);
    scene->removeChild(tinted[1]);
    // Draws once without the two removed sprites, so a program wrongly tied to either of them
    // would have had its chance to be deleted.
    drawFrame();
    EXPECT_EQ(backend().programCount(), 1u);
    EXPECT_EQ(glIsProgram(static_cast<GLuint>(shared)), GL_TRUE) << "one sprite still draws with it";

    scene->removeChild(tinted[2]);
    ExpectedImage plainOnly(frameWidth(), frameHeight(), kBlack);
    plainOnly.fill(4, 40, 8, 8, kWhite);
    EXPECT_TRUE(matches(drawFrame(), plainOnly));
    EXPECT_EQ(backend().programCount(), 1u);
    EXPECT_EQ(glIsProgram(static_cast<GLuint>(shared)), GL_TRUE) << "kept for the source's next user";

    // A screen built again asks for the shader anew: the program compiled before draws it.
    auto state = engine::ProgramState::create(engine::Program::createWithFragmentSource(kTintShader));
    state->setUniformVec4("u_tint", 0, 1, 0, 1);
    auto again = engine::Sprite::createWithTexture(texture);
    again->setAnchorPoint({0, 0});
    again->setPosition(4, 4);
    again->setProgramState(state);
    scene->addChild(again);
    plainOnly.fill(4, 4, 8, 8, kGreen);
    EXPECT_TRUE(matches(drawFrame(), plainOnly));
    EXPECT_EQ(backend().programCount(), 1u);
    // programCount alone would also read 1 if the program had been deleted and built again; the
    // compile count would then be 2.
    EXPECT_EQ(backend().programsCompiled(), 1u);
}

TEST_F(Gles2BackendTest, FragmentShadersComeFromAssetFilesAndBrokenOnesDrawPlain)
{
    // The process id keeps test runs at the same time from sharing, and removing, one folder.
    auto folder = std::filesystem::path(::testing::TempDir()) / ("shader-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "tint.fsh") << kTintShader;
    auto fromFile = engine::Program::createWithFragmentFile((folder / "tint.fsh").string());
    ASSERT_TRUE(fromFile);
    // A missing file gives null at creation, while a broken source still gets a state and a sprite
    // below and falls back when drawn.
    EXPECT_EQ(engine::Program::createWithFragmentFile((folder / "missing.fsh").string()), nullptr);
    auto broken = engine::Program::createWithFragmentSource("void main() { this is not GLSL }");

    auto texture = blockTexture(8, 8, 1, 1, {kWhite});
    auto scene = engine::Scene::create();
    auto tinted = engine::Sprite::createWithTexture(texture.get());
    auto tintState = engine::ProgramState::create(fromFile.get());
    tintState->setUniformVec4("u_tint", 0, 0, 1, 1);
    tinted->setProgramState(tintState.get());
    tinted->setAnchorPoint({0, 0});
    scene->addChild(tinted.get());
    auto plain = engine::Sprite::createWithTexture(texture.get());
    auto brokenState = engine::ProgramState::create(broken.get());
    plain->setProgramState(brokenState.get());
    plain->setAnchorPoint({0, 0});
    plain->setPosition(20, 0);
    // White texels times this colour give pure green, so the fallback is seen to apply the
    // sprite's colour too.
    plain->setColor({0, 255, 0});
    scene->addChild(plain.get());

    ExpectedImage expected(frameWidth(), frameHeight(), kBlack);
    expected.fill(0, 0, 8, 8, kBlue);
    expected.fill(20, 0, 8, 8, kGreen); // the engine's own program: texture times colour
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
    std::filesystem::remove_all(folder);
}

TEST_F(Gles2BackendTest, TimeUniformCarriesTheDirectorsTotalTime)
{
    // Red = fract(u_time): after 30 frames of 1/60 s, half.
    auto program = engine::Program::createWithFragmentSource(R"(#ifdef GL_ES
precision highp float;
#endif
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D u_texture;
uniform float u_time;
void main() { gl_FragColor = vec4(fract(u_time), 0.0, 0.0, 1.0); }
)");
    auto state = engine::ProgramState::create(program.get());
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::createWithTexture(blockTexture(8, 8, 1, 1, {kWhite}).get());
    sprite->setProgramState(state.get());
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite.get());
    renderScene(scene.get());
    // Starts at 1 because renderScene has already drawn the first of the 30 frames.
    for (int i = 1; i < 30; ++i)
        drawFrame();
    Image frame = readBack();
    // 30 / 60 = 0.5 s gives 0.5 x 255, about 128. One frame more or less would shift red by about
    // 4, beyond the tolerance of 2.
    EXPECT_NEAR(frame.at(2, 2).r, 128, 2);
}

} // namespace
