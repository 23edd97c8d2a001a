// Sprite sheets in TexturePacker's plist formats 2 and 3: the frames' facts as read, and the
// frames drawn (a plain, a rotated and a trimmed one) against the pixels they were cut from.
// The sheet is generated here with known colours, so the expected frame is computed by hand.
#include "render/RenderTestSupport.h"

#include "engine/io/PropertyList.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

using engine::Color4B;
using namespace rendertest;

// Writes small sheets to a temporary folder, loads them through SpriteFrameCache and checks both
// the frames' numbers and the pixels drawn from them. One set of pixels serves two descriptions,
// in formats 2 and 3, and the parameterised tests run once for each, so both formats must give the
// same frames. The frame cache is shared by the process and keeps the first frame to take a name,
// so tests that reuse names have to empty it in between. The constants are the colours the sheet
// is painted with and the drawn frame is compared against.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};

// The 16 x 8 test image: quadrants red | green over blue | white (each 8 x 4), y down.
Color4B quadrant(int x, int y)
{
    // The left half is x 0 to 7 and the top half y 0 to 3, so (9, 5) is white and (7, 3) is red.
    return y < 4 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
}

// A 40 x 16 sheet: "plain" at (0,0) 16 x 8; "turned" at (16,0), stored turned 90 degrees clockwise
// so it occupies 8 x 16; "trimmed" at (24,0): the 8 x 8 yellow square of a 16 x 16 image whose
// square sits in the lower right quarter.
std::vector<std::uint8_t> sheetPixels()
{
    constexpr int kW = 40, kH = 16;
    // Starts as transparent black, which is what the lower part under "plain" and the columns from
    // 32 on keep.
    std::vector<std::uint8_t> rgba(kW * kH * 4, 0);
    // Writes one pixel, rows from the top, without a bounds check: x must stay below 40 and y
    // below 16.
    auto put = [&](int x, int y, Color4B c) {
        std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The same pixel goes to both places. The red (0, 0) lands at (0, 0) and at (23, 0);
            // the white (15, 7) lands at (15, 7) and at (16, 15), so the turned block fills x 16
            // to 23 and y 0 to 15.
            put(x, y, quadrant(x, y));
            // Clockwise: the image's (x, y) goes to (h - 1 - y, x) of the stored block.
            put(16 + (8 - 1 - y), x, quadrant(x, y));
        }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            put(24 + x, y, kYellow);
    return rgba;
}

// "turned" gives its size as 16 x 8, before turning, although it fills 8 x 16 in the sheet. The
// offset of "trimmed" runs from the centre of the full image to the centre of the kept part, y up:
// the part's centre is (12, 12) from the top left, the image's (8, 8), hence {4,-4}. Its frame
// string has spaces inside to check that they are accepted. "outside" ends at x = 44 on a sheet 40
// wide and must be refused.
std::string format2Frames()
{
    return R"(<key>plain.png</key><dict>
  <key>frame</key><string>{{0,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{16,8}}</string>
  <key>sourceSize</key><string>{16,8}</string></dict>
<key>turned.png</key><dict>
  <key>frame</key><string>{{16,0},{16,8}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{16,8}}</string>
  <key>sourceSize</key><string>{16,8}</string></dict>
<key>trimmed.png</key><dict>
  <key>frame</key><string>{ {24, 0}, {8, 8} }</string><key>offset</key><string>{4,-4}</string>
  <key>rotated</key><false/><key>sourceColorRect</key><string>{{8,8},{8,8}}</string>
  <key>sourceSize</key><string>{16,16}</string></dict>
<key>outside.png</key><dict>
  <key>frame</key><string>{{36,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>)";
}

// The same four frames under format 3's keys, so the tests can expect the same results. The size
// comes in spriteSize as well as in textureRect, and "plain.png" also has an alias, which the
// format 2 text does not.
std::string format3Frames()
{
    return R"(<key>plain.png</key><dict>
  <key>aliases</key><array><string>plain-alias.png</string></array>
  <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{16,8}</string>
  <key>spriteSourceSize</key><string>{16,8}</string><key>textureRect</key><string>{{0,0},{16,8}}</string>
  <key>textureRotated</key><false/></dict>
<key>turned.png</key><dict>
  <key>aliases</key><array/>
  <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{16,8}</string>
  <key>spriteSourceSize</key><string>{16,8}</string><key>textureRect</key><string>{{16,0},{16,8}}</string>
  <key>textureRotated</key><true/></dict>
<key>trimmed.png</key><dict>
  <key>aliases</key><array/>
  <key>spriteOffset</key><string>{4.0, -4.0}</string><key>spriteSize</key><string>{8,8}</string>
  <key>spriteSourceSize</key><string>{16,16}</string><key>textureRect</key><string>{{24,0},{8,8}}</string>
  <key>textureRotated</key><false/></dict>
<key>outside.png</key><dict>
  <key>aliases</key><array/>
  <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{8,8}</string>
  <key>spriteSourceSize</key><string>{8,8}</string><key>textureRect</key><string>{{36,0},{8,8}}</string>
  <key>textureRotated</key><false/></dict>)";
}

// Writes "<name>.plist" and its texture into `folder`; returns the plist's path.
std::string writeSheet(const std::filesystem::path& folder, const std::string& name, int format,
                       const char* premultiplyAlpha = nullptr)
{
    std::filesystem::create_directories(folder);
    engine::writePng((folder / (name + "-sheet.png")).string(), 40, 16, sheetPixels());
    // The stream is a local, so the file is flushed and closed by the time the caller gets the
    // path and loads it. The plist names its texture without a folder, which is why both files are
    // written side by side.
    std::ofstream plist(folder / (name + ".plist"));
    // premultiplyAlpha is the name of the plist element, "true" or "false"; a null pointer leaves
    // the key out altogether. The frames text is pasted in as it is, so it has to be well-formed
    // by itself.
    plist << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)"
          << (format == 2 ? format2Frames() : format3Frames()) << R"(</dict>
<key>metadata</key><dict><key>format</key><integer>)"
          << format << R"(</integer><key>size</key><string>{40,16}</string>)"
          << (premultiplyAlpha ? std::string("<key>premultiplyAlpha</key><") + premultiplyAlpha + "/>" : "")
          << R"(<key>textureFileName</key><string>)"
          << name << R"(-sheet.png</string></dict></dict></plist>)";
    return (folder / (name + ".plist")).string();
}

// The parameter is the plist format, passed on to writeSheet(). These tests need no renderer.
class SpriteSheetReadTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::path(::testing::TempDir()) / ("sheet-read-" + std::to_string(::getpid()));
    }
    void TearDown() override
    {
        // Both caches outlive the test. A "plain.png" left here would be kept in place of the next
        // test's own frame, and a texture left here would outlive the file it was read from.
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

// A packer that stored the colours premultiplied says so, and the sheet's texture knows it (the
// renderer then counts its alpha once); a sheet that says false or nothing is straight.
TEST_P(SpriteSheetReadTest, ASheetsPremultiplyAlphaReachesItsTexture)
{
    auto& cache = engine::SpriteFrameCache::getInstance();
    const struct {
        const char* name;
        const char* value;
        bool premultiplied;
    } cases[] = {{"pma", "true", true}, {"straight", "false", false}, {"unsaid", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same sheet name, so each gets a folder of its own and no case can be
        // served another's file.
        ASSERT_TRUE(cache.addSpriteFramesWithFile(writeSheet(folder_ / c.name, "sheet", GetParam(), c.value)));
        auto* frame = cache.getSpriteFrameByName("plain.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture()->hasPremultipliedAlpha(), c.premultiplied);
        // Without this the first case's "plain.png" would keep its name, and the "straight" case
        // would see the premultiplied texture of "pma".
        cache.removeAll();
    }
}

TEST_P(SpriteSheetReadTest, FramesCarryRectRotationOffsetAndOriginalSize)
{
    auto& cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(writeSheet(folder_, "sheet", GetParam())));

    auto* plain = cache.getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), engine::Rect(0, 0, 16, 8));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), engine::Size(16, 8));
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 40);

    // The rectangle starts where the stored block does but keeps the upright 16 x 8; whoever draws
    // it has to swap the sides.
    auto* turned = cache.getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), engine::Rect(16, 0, 16, 8))
        << "a rotated frame keeps its own width and height";

    auto* trimmed = cache.getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The rectangle covers the 8 x 8 that was kept, while the original size stays 16 x 16; the
    // offset is what ties the two together.
    EXPECT_EQ(trimmed->getRect(), engine::Rect(24, 0, 8, 8));
    EXPECT_EQ(trimmed->getOffset(), engine::Vec2(4, -4));
    EXPECT_EQ(trimmed->getOriginalSize(), engine::Size(16, 16));

    EXPECT_EQ(cache.getSpriteFrameByName("outside.png"), nullptr)
        << "a frame reaching past the sheet is refused";
    if (GetParam() == 3) {
        // Compares pointers: the alias leads to the very same frame, not to an equal copy.
        EXPECT_EQ(cache.getSpriteFrameByName("plain-alias.png"), plain);
    }
    // Writes the same files again just to get the same path, and asks whether the sheet loaded
    // above is known by it.
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(writeSheet(folder_, "sheet", GetParam())));
}

TEST_P(SpriteSheetReadTest, TheFirstSheetToNameAFrameKeepsIt)
{
    auto& cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(writeSheet(folder_ / "a", "first", GetParam())));
    auto* first = cache.getSpriteFrameByName("plain.png");
    // The second sheet still counts as loaded although its frame names are taken. It has another
    // folder and another name, so it is not mistaken for the first.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(writeSheet(folder_ / "b", "second", GetParam())));
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), first);
}

TEST_P(SpriteSheetReadTest, ASheetWithoutItsTextureIsRefused)
{
    std::string plist = writeSheet(folder_, "lost", GetParam());
    // The plist stays valid, so the missing texture is the one reason to refuse it.
    std::filesystem::remove(folder_ / "lost-sheet.png");
    auto& cache = engine::SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile(plist));
    // A refused sheet leaves no frames behind.
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(cache.addSpriteFramesWithFile((folder_ / "none.plist").string()));
}

TEST_P(SpriteSheetReadTest, ASheetWhoseEveryFrameIsRefusedIsNotLoaded)
{
    std::filesystem::create_directories(folder_);
    // The texture is there and readable, so the refusal has to come from the frame.
    engine::writePng((folder_ / "bad-sheet.png").string(), 40, 16, sheetPixels());
    // The rectangle's key differs by format; under the wrong key the frame would be refused for
    // having no rectangle instead of for its nan.
    const bool format3 = GetParam() == 3;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the cache reads it.
    std::ofstream(folder_ / "bad.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>bad.png</key><dict><key>)"
        << (format3 ? "textureRect" : "frame") << R"(</key><string>{{nan,0},{8,8}}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>)"
        << GetParam() << R"(</integer>
<key>textureFileName</key><string>bad-sheet.png</string></dict></dict></plist>)";
    auto& cache = engine::SpriteFrameCache::getInstance();
    std::string plist = (folder_ / "bad.plist").string();
    EXPECT_FALSE(cache.addSpriteFramesWithFile(plist));
    // Asked separately because a sheet marked as loaded despite its failure would never be tried
    // again by a caller that checks first.
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(plist));
    EXPECT_EQ(cache.getSpriteFrameByName("bad.png"), nullptr);
}

// Names the runs format2 and format3 instead of by their index.
INSTANTIATE_TEST_SUITE_P(Formats, SpriteSheetReadTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "format" + std::to_string(info.param); });

// One frame, as a sheet of the given format, against a 40 x 16 texture.
std::string oneFrameSheet(int format, const std::string& frame)
{
    // There is no textureFileName, because the caller hands the texture to the cache itself.
    return R"(<plist version="1.0"><dict><key>frames</key><dict><key>f.png</key><dict>)" + frame +
           R"(</dict></dict><key>metadata</key><dict><key>format</key><integer>)" + std::to_string(format) +
           "</integer></dict></dict></plist>";
}

// The value goes in unescaped, so it must not contain markup characters.
std::string stringKey(const char* key, const std::string& value)
{
    return std::string("<key>") + key + "</key><string>" + value + "</string>";
}

// Format 0 keeps its numbers under separate keys, where the other formats pack them into strings
// such as {{0,0},{8,8}}.
std::string realKey(const char* key, const std::string& value)
{
    return std::string("<key>") + key + "</key><real>" + value + "</real>";
}

// Starts from a valid 8 x 8 frame at the origin and replaces the given entries, so a case differs
// from a good frame in the one number it is about. A misspelt key would be added beside the good
// one and the frame would stay valid.
std::string format0Frame(const std::map<std::string, std::string>& changed)
{
    std::map<std::string, std::string> numbers{
        {"x", "0"},       {"y", "0"},       {"width", "8"},         {"height", "8"},
        {"offsetX", "0"}, {"offsetY", "0"}, {"originalWidth", "8"}, {"originalHeight", "8"}};
    for (const auto& [key, value] : changed)
        numbers[key] = value;
    std::string frame;
    for (const auto& [key, value] : numbers)
        frame += realKey(key.c_str(), value);
    return frame;
}

// "nan" and "inf" read as numbers; each must refuse its frame wherever it stands.
TEST(SpriteSheetFrames, NumbersThatAreNotFiniteRefuseTheFrame)
{
    struct Case {
        const char* name;
        int format;
        std::string frame;
    };
    // The cases cover the rectangle, the offset and the sizes in turn. 1e39 is above the largest
    // float, about 3.4e38, and 1e300 fits a double but not a float, so both turn infinite only
    // once narrowed to float.
    const Case cases[] = {
        {"origin x nan", 2, stringKey("frame", "{{nan,0},{8,8}}")},
        {"origin y nan", 2, stringKey("frame", "{{0,nan},{8,8}}")},
        {"width inf", 2, stringKey("frame", "{{0,0},{inf,8}}")},
        {"height nan", 1, stringKey("frame", "{{0,0},{8,nan}}")},
        {"negative infinity", 2, stringKey("frame", "{{-inf,0},{8,8}}")},
        {"overflow", 2, stringKey("frame", "{{0,0},{1e39,8}}")},
        {"offset nan", 2, stringKey("frame", "{{0,0},{8,8}}") + stringKey("offset", "{nan,0}")},
        {"source size inf", 2, stringKey("frame", "{{0,0},{8,8}}") + stringKey("sourceSize", "{8,inf}")},
        {"texture rect nan", 3, stringKey("textureRect", "{{0,nan},{8,8}}")},
        {"sprite size nan", 3,
         stringKey("textureRect", "{{0,0},{8,8}}") + stringKey("spriteSize", "{nan,nan}")},
        {"sprite offset inf", 3,
         stringKey("textureRect", "{{0,0},{8,8}}") + stringKey("spriteOffset", "{inf,0}")},
        {"format 0 x nan", 0, format0Frame({{"x", "nan"}})},
        {"format 0 height inf", 0, format0Frame({{"height", "inf"}})},
        {"format 0 width beyond float", 0, format0Frame({{"width", "1e300"}})},
        {"format 0 offset nan", 0, format0Frame({{"offsetY", "nan"}})},
    };
    // 40 x 16 leaves ample room for an 8 x 8 frame at the origin, so none of these is refused for
    // reaching past the texture.
    auto texture = engine::Texture2D::createWithPixels(40, 16, sheetPixels());
    ASSERT_TRUE(texture);
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache.removeAll();
        // The result is the number of frames taken: 0 here, 1 for the good sheets below.
        EXPECT_EQ(cache.addSpriteFramesWithDictionary(
                      engine::PlistValue::parse(oneFrameSheet(c.format, c.frame)), texture.get()),
                  0);
        EXPECT_EQ(cache.getSpriteFrameByName("f.png"), nullptr);
    }
    // The same frames with finite numbers are taken, so each case above fails for its own number.
    for (const auto& [format, frame] : std::vector<std::pair<int, std::string>>{
             {2, stringKey("frame", "{{0,0},{8,8}}") + stringKey("offset", "{1,0}")},
             {3, stringKey("textureRect", "{{0,0},{8,8}}") + stringKey("spriteSize", "{8,8}")},
             {0, format0Frame({})}}) {
        SCOPED_TRACE(format);
        // Each sheet calls its frame "f.png"; a frame left by the previous format would still be
        // found under that name and hide a failure.
        cache.removeAll();
        EXPECT_EQ(cache.addSpriteFramesWithDictionary(engine::PlistValue::parse(oneFrameSheet(format, frame)),
                                                      texture.get()),
                  1);
        EXPECT_NE(cache.getSpriteFrameByName("f.png"), nullptr);
    }
    // There is no fixture here to clean up, so the test empties the shared cache itself.
    cache.removeAll();
}

// OffscreenRenderTest is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SpriteSheetDrawTest : public OffscreenRenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's SetUp(); this check stops the
        // rest from running without a renderer.
        ASSERT_NO_FATAL_FAILURE(OffscreenRenderTest::SetUp());
        folder_ = std::filesystem::path(::testing::TempDir()) / ("sheet-draw-" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            writeSheet(folder_, "draw", GetParam())));
    }
    void TearDown() override
    {
        OffscreenRenderTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // Puts the frame's bottom left corner at (x, y) and returns null if there is no such frame. It
    // uses EXPECT because gtest's ASSERT macros work only in functions that return void, so the
    // caller has to check the pointer.
    engine::RefPtr<engine::Sprite> place(engine::Scene& scene, const char* frame, float x, float y)
    {
        auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
        EXPECT_TRUE(sprite) << frame;
        if (!sprite) return nullptr;
        // Without smoothing each pixel shows one texel, so the comparison can be made against the
        // plain colours.
        sprite->getTexture()->setAntiAlias(false);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        scene.addChild(sprite.get());
        return sprite;
    }
    std::filesystem::path folder_;
};

TEST_P(SpriteSheetDrawTest, PlainRotatedAndTrimmedFramesShowTheirOriginalImage)
{
    auto scene = engine::Scene::create();
    auto plain = place(*scene, "plain.png", 2, 40);
    auto turned = place(*scene, "turned.png", 30, 40);
    auto trimmed = place(*scene, "trimmed.png", 2, 4);
    ASSERT_TRUE(plain && turned && trimmed);
    EXPECT_EQ(turned->getContentSize(), engine::Size(16, 8)) << "shown upright at its own size";
    EXPECT_EQ(trimmed->getContentSize(), engine::Size(16, 16)) << "the untrimmed size";

    ExpectedImage expected(frameWidth(), frameHeight(), {0, 0, 0, 255});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Image rows run down from the top; the frame's rows up from its bottom.
            expected.set(2 + x, 40 + 7 - y, quadrant(x, y));
            // The same image 28 further right: "turned" must look no different from "plain". Its
            // first pixel, the red (0, 0), is expected at (30, 47), and the bottom row, y = 7, at
            // height 40.
            expected.set(30 + x, 40 + 7 - y, quadrant(x, y));
        }
    }
    // The box starts at (2, 4), so the square covers x 10 to 17 and y 4 to 11. The other three
    // quarters were trimmed away and stay black.
    expected.fill(2 + 8, 4, 8, 8, kYellow); // lower right quarter of the 16 x 16 box
    EXPECT_TRUE(matches(renderScene(scene.get()), expected));
}

TEST_P(SpriteSheetDrawTest, ManySpritesFromOneSheetAreOneDrawCall)
{
    auto scene = engine::Scene::create();
    const char* names[] = {"plain.png", "turned.png", "trimmed.png"};
    // A hundred of each frame, taken in turn and overlapping, so the sprites cannot be sorted into
    // groups; they fit one call because they share a texture, blend and program.
    for (int i = 0; i < 300; ++i)
        place(*scene, names[i % 3], static_cast<float>(i % 48), static_cast<float>(i % 56));
    renderScene(scene.get());
    EXPECT_EQ(backend().lastDrawCalls(), 1u);

    // The sheet is small, so it lies on a shared page, where additive sprites draw premultiplied
    // with the others; a blend of another kind in the middle splits the run in three.
    auto additive = place(*scene, "plain.png", 0, 0);
    additive->setBlendFunc(engine::BlendFunc::additive());
    // Drawn after the 300 others, which stay at order 0.
    additive->setLocalZOrder(1);
    drawFrame();
    EXPECT_EQ(backend().lastDrawCalls(), 1u);
    additive->setBlendFunc({engine::BlendFactor::DstColor, engine::BlendFactor::Zero});
    // Back to the normal blend, but at the same place as the sprite before it. It lies over that
    // sprite, so it cannot join the first run without changing the picture: 300 sprites, then one,
    // then one, make three calls.
    auto after = place(*scene, "plain.png", 0, 0);
    after->setLocalZOrder(2);
    drawFrame();
    EXPECT_EQ(backend().lastDrawCalls(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Formats, SpriteSheetDrawTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "format" + std::to_string(info.param); });

} // namespace
