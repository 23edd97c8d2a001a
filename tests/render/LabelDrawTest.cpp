// A label drawn offscreen against FreeType's own rendering of the same string: the glyph bitmaps
// FreeType renders, placed by its advances, kerning and line metrics, right-aligned in the box,
// in the text colour times the node's colour. Nothing of the engine's font code makes the
// expectation.
#include "render/RenderTestSupport.h"

#include "engine/render/font/FontAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using engine::Color4B;
using namespace rendertest;

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// One line of text as FreeType renders it at a pixel size.
struct FreeTypeLine {
    struct Glyph {
        int left = 0, top = 0; // bitmap origin relative to the pen and the baseline (y up)
        int width = 0, rows = 0;
        std::vector<std::uint8_t> coverage; // rows from the top
        float penX = 0;                     // pen position where the glyph is drawn
    };
    std::vector<Glyph> glyphs;
    float width = 0; // pen travel over the line
    float ascender = 0, lineHeight = 0;
    bool ok = false;

    FreeTypeLine(const char* font, float pixels, const char32_t* text)
    {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Face(library, font, 0, &face) == 0 &&
            FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixels * 64), 72, 72) == 0) {
            ok = true;
            const FT_Size_Metrics& m = face->size->metrics;
            ascender = std::round(static_cast<float>(m.ascender) / 64);
            lineHeight = std::round(static_cast<float>(m.height) / 64);
            FT_UInt previous = 0;
            float pen = 0;
            for (const char32_t* c = text; *c; ++c) {
                FT_UInt index = FT_Get_Char_Index(face, *c);
                if (previous && FT_HAS_KERNING(face)) {
                    FT_Vector delta{};
                    FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta);
                    pen += std::round(static_cast<float>(delta.x) / 64);
                }
                if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
                    ok = false;
                    break;
                }
                const FT_GlyphSlot slot = face->glyph;
                Glyph g;
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = static_cast<int>(slot->bitmap.width);
                g.rows = static_cast<int>(slot->bitmap.rows);
                for (int row = 0; row < g.rows; ++row) {
                    const unsigned char* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
                    g.coverage.insert(g.coverage.end(), line, line + g.width);
                }
                g.penX = pen;
                glyphs.push_back(std::move(g));
                pen += std::round(static_cast<float>(slot->advance.x) / 64);
                previous = index;
            }
            width = pen;
        }
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

class LabelDrawTest : public OffscreenRenderTest {
protected:
    void TearDown() override
    {
        OffscreenRenderTest::TearDown();
        // The cache lives outside the fixture, so its atlases would otherwise stay for the next
        // test. They go after the base class has finished its own clean-up.
        engine::FontAtlasCache::removeAll();
    }
};

TEST_F(LabelDrawTest, GlyphsAreDrawnAsFreeTypeRendersThemInTheTextColour)
{
    ASSERT_TRUE(std::filesystem::exists(kFont)) << kFont << " is missing: install fonts-wqy-microhei";
    constexpr float kBox = 56, kSize = 24;
    auto label = engine::Label::createWithTTF("Ag", kFont, kSize, kBox, engine::TextHAlignment::Right);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(4, 4);
    label->setTextColor({255, 255, 0, 255});
    label->setColor({255, 128, 255}); // halves the green
    auto scene = engine::Scene::create();
    scene->addChild(label);
    Image frame = renderScene(scene.get());

    FreeTypeLine line(kFont, kSize, U"Ag");
    ASSERT_TRUE(line.ok);
    ASSERT_EQ(line.glyphs.size(), 2u);
    // Right-aligned: the pen ends at the box's right edge; one line tall, baseline an ascender
    // below its top.
    float start = 4 + std::round(kBox - line.width);
    float baseline = 4 + line.lineHeight - line.ascender;

    ExpectedImage expected(frameWidth(), frameHeight(), {0, 0, 0, 255});
    int inked = 0;
    for (const FreeTypeLine::Glyph& glyph : line.glyphs) {
        int x0 = static_cast<int>(start + glyph.penX) + glyph.left;
        int top = static_cast<int>(baseline) + glyph.top;
        for (int row = 0; row < glyph.rows; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                std::uint8_t coverage = glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)];
                int tolerance = (coverage == 0 || coverage == 255) ? kExact : kBlended;
                expected.set(x0 + col, top - 1 - row, blendOver({0, 0, 0, 255}, {255, 128, 0, coverage}),
                             tolerance);
                inked += coverage > 0;
            }
        }
    }
    ASSERT_GT(inked, 40);
    EXPECT_TRUE(matches(frame, expected));
}

TEST_F(LabelDrawTest, AnOutlineRingsEveryGlyphInItsColourUnderTheText)
{
    ASSERT_TRUE(std::filesystem::exists(kFont)) << kFont << " is missing: install fonts-wqy-microhei";
    constexpr float kSize = 40, kOutline = 3;
    auto label = engine::Label::createWithTTF("l", kFont, kSize);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 4);
    label->setTextColor({255, 0, 0, 255});
    label->setOutline({0, 0, 255, 255}, kOutline);
    auto scene = engine::Scene::create();
    scene->addChild(label);
    Image frame = renderScene(scene.get());

    // Along the row through the middle of the stroke: outline blue just outside the ink on both
    // sides, the text's red inside, the black clear colour beyond the outline.
    const engine::Rect ink = label->getInkBounds();
    const int y = static_cast<int>(4 + ink.midY());
    int firstRed = -1, lastRed = -1;
    for (int x = 0; x < frameWidth(); ++x) {
        const engine::Color4B c = frame.at(x, y);
        if (c.r > 200 && c.b < 60) {
            if (firstRed < 0) firstRed = x;
            lastRed = x;
        }
    }
    ASSERT_GE(firstRed, 0) << "the text is drawn";
    for (int x : {firstRed - 2, lastRed + 2}) {
        const engine::Color4B c = frame.at(x, y);
        EXPECT_GT(c.b, 200) << "outline at " << x;
        EXPECT_LT(c.r, 60) << "outline at " << x;
    }
    for (int x : {firstRed - 6, lastRed + 6})
        EXPECT_EQ(frame.at(x, y), (engine::Color4B{0, 0, 0, 255})) << "nothing beyond the outline at " << x;
}

} // namespace
