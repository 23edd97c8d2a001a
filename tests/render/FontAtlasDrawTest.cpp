// A glyph added to a page that is already on the GPU is sent as a region of its own; the frame it
// draws must be the one a whole upload of the page draws.
#include "render/RenderTestSupport.h"

#include "engine/render/font/FontAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <filesystem>

namespace {

using namespace rendertest;

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontAtlasDrawTest : public OffscreenRenderTest {
protected:
    void TearDown() override
    {
        OffscreenRenderTest::TearDown();
        engine::FontAtlasCache::removeAll();
    }
};

TEST_F(FontAtlasDrawTest, AGlyphSentAsARegionDrawsAsAWholeUploadDoes)
{
    ASSERT_TRUE(std::filesystem::exists(kFont)) << kFont << " is missing: install fonts-wqy-microhei";
    auto label = engine::Label::createWithTTF("A", kFont, 24);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(2, 20);
    auto scene = engine::Scene::create();
    scene->addChild(label);
    Image before = renderScene(scene.get()); // the page goes up whole with "A" on it

    label->setString("Ag\u4E2D"); // two glyphs more, each its own region of the page
    Image regions = drawFrame();
    EXPECT_FALSE(regions.rgba == before.rgba) << "the new glyphs are drawn";

    // Anything but a region write sends the page whole again.
    engine::FontAtlas* atlas = engine::FontAtlasCache::get(kFont, 24);
    atlas->texture()->setAntiAlias(atlas->texture()->isAntiAlias());
    Image whole = drawFrame();
    ASSERT_EQ(regions.width, whole.width);
    EXPECT_TRUE(regions.rgba == whole.rgba) << "the regions reached the GPU where the page has them";
}

} // namespace
