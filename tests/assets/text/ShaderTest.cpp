// The two fragment shaders, compiled and linked with the engine's vertex shader in an offscreen
// GLES2 context and drawn: the grey shader mixes the grey rendering and the colours by
// u_BlendValue, the flow shader samples shifted by its offsets and wraps round.
#include "assets/text/AssetFolder.h"
#include "support/Installed.h"

#include "engine/platform/egl/EglOffscreenContext.h"
#include "engine/render/Program.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace assettest;

// Draws a two-texel texture through a fragment shader onto a small offscreen target and compares
// the ends of the bottom row with colours worked out by hand. SetUp makes a context and the
// texture anew for each test; build must then succeed before any uniform is set, because it makes
// the program current. Uniform values stay in the program between draws, so a test changes just
// the one it is about. At twice the texture's width, two pixels fall on each texel.
constexpr int kSize = 4;

struct Pixel {
    int r, g, b, a;
};

class Shaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
        std::string error;
        // The context has to exist before the first GL call below.
        context_ = engine::EglOffscreenContext::create(kSize, kSize, &error);
        ASSERT_TRUE(context_) << testing_support::kNoOffscreenGl << error;
        // A 2 x 1 texture: red on the left, blue on the right.
        const unsigned char texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // Nearest filtering gives each pixel one texel's pure colour. The default minifying filter
        // would also want mipmaps, and only level 0 is loaded.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // With clamping, GL does no repeating itself, so any wrapping seen in the flow test comes
        // from the shader.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no context; the zero checks
        // keep GL from being called then. The context itself goes later, with the fixture.
        if (program_) glDeleteProgram(program_);
        if (texture_) glDeleteTextures(1, &texture_);
    }

    static GLuint compile(GLenum type, const std::string& source, std::string& log)
    {
        GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint ok = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            // A longer log is cut to fit, and the zero fill keeps it terminated.
            char buf[2048] = {};
            glGetShaderInfoLog(shader, sizeof buf, nullptr, buf);
            log = buf;
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // Builds the program from the engine's vertex shader and the asset; "" when it links.
    std::string build(const char* asset)
    {
        const std::string fragment = readText(assetRoot() / asset);
        // readText gives an empty string for an absent file and an empty one alike, so both are
        // reported this way.
        if (fragment.empty()) return "missing";
        std::string log;
        const GLuint vs = compile(GL_VERTEX_SHADER, engine::Program::vertexSource(), log);
        if (!vs) return "engine vertex shader: " + log;
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
        if (!fs) return "fragment shader: " + log;
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // Attribute locations take effect at link time, so they are bound before it. Numbers 0, 1
        // and 2 are the ones draw feeds.
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_texCoord");
        glBindAttribLocation(program_, 2, "a_color");
        glLinkProgram(program_);
        // GL only marks attached shaders for deletion; they live on until the program goes, so
        // this can precede the status check.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        // The failed program stays in program_, and TearDown deletes it.
        if (!ok) {
            char buf[2048] = {};
            glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
            return std::string("link: ") + buf;
        }
        glUseProgram(program_);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // The identity makes the positions in draw clip coordinates, so -1 to 1 spans the target.
        glUniformMatrix4fv(glGetUniformLocation(program_, "u_projection"), 1, GL_FALSE, identity);
        // Texture unit 0 is the one draw binds the texture to.
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
        return "";
    }

    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    // Draws the texture over the whole target in white and reads the bottom row back.
    std::array<Pixel, kSize> draw()
    {
        const float positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        // Pixel centres fall at u = (x + 0.5) / 4, that is 0.125, 0.375, 0.625 and 0.875: red,
        // red, blue, blue when nothing is shifted.
        const float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        const float colors[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        glViewport(0, 0, kSize, kSize);
        // Without blending the target holds the shader's own output, alpha included.
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // With no buffer bound, the attribute pointers are addresses in client memory, so the
        // three arrays must stay alive until glDrawArrays.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, colors);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        unsigned char rgba[kSize * kSize * 4] = {};
        // Rows come from the bottom up, so the first 16 bytes are the bottom row, four to a pixel.
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        std::array<Pixel, kSize> row{};
        for (int x = 0; x < kSize; ++x)
            row[x] = {rgba[4 * x], rgba[4 * x + 1], rgba[4 * x + 2], rgba[4 * x + 3]};
        return row;
    }

    std::unique_ptr<engine::EglOffscreenContext> context_;
    GLuint texture_ = 0;
    GLuint program_ = 0;
};

void expectNear(const Pixel& p, Pixel want, const char* what)
{
    // Three steps of 255 leave room for shader precision and rounding to eight bits.
    EXPECT_LE(std::abs(p.r - want.r), 3) << what << " red " << p.r;
    EXPECT_LE(std::abs(p.g - want.g), 3) << what << " green " << p.g;
    EXPECT_LE(std::abs(p.b - want.b), 3) << what << " blue " << p.b;
    EXPECT_LE(std::abs(p.a - want.a), 3) << what << " alpha " << p.a;
}

TEST_F(Shaders, GreyScaleMixesGreyAndColourByBlendValue)
{
    ASSERT_EQ(build("Shaders/example_greyScale.fsh"), "");
    // The location is -1 when the linked program has no such active uniform, and setting it would
    // then be silently ignored.
    ASSERT_GE(uniform("u_BlendValue"), 0);
    ASSERT_GE(uniform("colorRate"), 0);
    const float rate = 1.3f; // what GraySprite sets
    glUniform3f(uniform("colorRate"), 0.2126f * rate, 0.7152f * rate, 0.0722f * rate);

    glUniform1f(uniform("u_BlendValue"), 0.0f);
    auto row = draw();
    // Each texel has one full colour channel, so its grey is 255 times that channel's weight: 255
    // * 0.2126 * 1.3 = 70.5, stored as 70, and 24 for blue.
    const int redGrey = static_cast<int>(std::lround(255 * 0.2126 * rate));
    const int blueGrey = static_cast<int>(std::lround(255 * 0.0722 * rate));
    expectNear(row[0], {redGrey, redGrey, redGrey, 255}, "grey red");
    expectNear(row[3], {blueGrey, blueGrey, blueGrey, 255}, "grey blue");

    glUniform1f(uniform("u_BlendValue"), 1.0f);
    row = draw();
    expectNear(row[0], {255, 0, 0, 255}, "coloured red");
    expectNear(row[3], {0, 0, 255, 255}, "coloured blue");

    glUniform1f(uniform("u_BlendValue"), 0.5f);
    row = draw();
    // Halfway between grey 70 and pure red: (255 + 70) / 2 = 162 in red and 35 in green and blue.
    expectNear(row[0], {(255 + redGrey) / 2, redGrey / 2, redGrey / 2, 255}, "half grey red");
}

TEST_F(Shaders, FlowShiftsTheTextureAndWrapsRound)
{
    ASSERT_EQ(build("Shaders/flow.fsh"), "");
    ASSERT_GE(uniform("flowCountX"), 0);
    ASSERT_GE(uniform("flowCountY"), 0);
    // The texture is one texel high, so only a shift along x can show.
    glUniform1f(uniform("flowCountY"), 0.0f);

    glUniform1f(uniform("flowCountX"), 0.0f);
    auto row = draw();
    expectNear(row[0], {255, 0, 0, 255}, "unshifted left");
    expectNear(row[3], {0, 0, 255, 255}, "unshifted right");

    // Half a texture along: the right half comes round to the left and the left to the right.
    glUniform1f(uniform("flowCountX"), 0.5f);
    row = draw();
    expectNear(row[0], {0, 0, 255, 255}, "shifted left");
    // u = 0.875 + 0.5 = 1.375 wraps to 0.375, which is red; clamped at the edge it would have
    // stayed blue.
    expectNear(row[3], {255, 0, 0, 255}, "shifted right (wrapped)");

    // A whole texture along is where it started.
    glUniform1f(uniform("flowCountX"), 1.0f);
    row = draw();
    // 0.125 + 1 wraps back to 0.125. Clamping would show blue here.
    expectNear(row[0], {255, 0, 0, 255}, "shifted by one");
}

} // namespace
