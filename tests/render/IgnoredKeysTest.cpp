// What a reader leaves out of a real file, where it changes the picture, is said once per file
// and key, naming both: polygon vertices and pivots in sprite sheets, keys of no particle format,
// and the skeleton parts that are not drawn or played.
#include "support/EngineFixture.h"

#include "engine/io/AssetReport.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture that writes small asset files, loads them through the engine and then looks at what the
// engine's AssetReport says about them. The report and the caches are shared by the whole process,
// so they are emptied around each test; otherwise lines or frames from one test would show up in
// the next.
class IgnoredKeysTest : public testing_support::EngineFixture {
protected:
    // The report is cleared last, so anything said while the base fixture was set up is not
    // counted.
    void SetUp() override
    {
        testing_support::EngineFixture::SetUp();
        folder_ = fs::path(::testing::TempDir()) / ("ignored-keys-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        engine::AssetReport::clear();
    }
    // Undoes SetUp in reverse: the caches are emptied while the base fixture is still up, and the
    // folder goes once nothing loaded from it is held in them.
    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AssetReport::clear();
        testing_support::EngineFixture::TearDown();
        fs::remove_all(folder_);
    }
    // The stream is a temporary, closed at the end of its statement, so the file is complete on
    // disk before its path is returned to a loader.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    // The lines said that name `file`.
    static std::vector<std::string> saidOf(const std::string& file)
    {
        std::vector<std::string> lines;
        // Matches on the whole path, so a line about poly.png would not count as one about
        // poly.plist beside it.
        for (const std::string& line : engine::AssetReport::lines())
            if (line.find(file) != std::string::npos) lines.push_back(line);
        return lines;
    }
    // True for exactly one matching line: a key left unsaid and a key said twice both fail. The
    // text on either side of the key makes the match exact, so "vertices" is not found in a line
    // about "verticesUV".
    static bool saysKey(const std::vector<std::string>& lines, const std::string& key)
    {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                   return line.find("has " + key + ", which is not read") != std::string::npos;
               }) == 1;
    }
    fs::path folder_;
};

TEST_F(IgnoredKeysTest, ASheetsPolygonVerticesAndPivotsAreSaidOnce)
{
    // 64 bytes are 4 x 4 pixels of 4 channels, all 255. The sheet's image really exists, so no
    // line about a missing texture can join the ones counted below.
    ASSERT_TRUE(engine::writePng((folder_ / "poly.png").string(), 4, 4, std::vector<std::uint8_t>(64, 255)));
    // The frame is an ordinary 2 x 2 rectangle plus the four keys that are left out: anchor,
    // vertices, verticesUV and triangles. The polygon is a single triangle.
    const std::string frame = R"(<dict><key>textureRect</key><string>{{0,0},{2,2}}</string>
<key>spriteSize</key><string>{2,2}</string><key>spriteOffset</key><string>{0,0}</string>
<key>spriteSourceSize</key><string>{2,2}</string><key>textureRotated</key><false/>
<key>anchor</key><string>{0.5,0.2}</string>
<key>vertices</key><array><integer>0</integer><integer>0</integer><integer>2</integer><integer>0</integer><integer>0</integer><integer>2</integer></array>
<key>verticesUV</key><array><integer>0</integer><integer>0</integer><integer>2</integer><integer>0</integer><integer>0</integer><integer>2</integer></array>
<key>triangles</key><array><integer>0</integer><integer>1</integer><integer>2</integer></array></dict>)";
    // The same frame is used for a.png and b.png, so each ignored key stands in the file twice.
    const std::string plist = write("poly.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>
<key>a.png</key>)" + frame + "<key>b.png</key>" + frame +
                                                       R"(</dict><key>metadata</key><dict><key>format</key><integer>3</integer>
<key>textureFileName</key><string>poly.png</string></dict></dict></plist>)");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
    const std::vector<std::string> said = saidOf(plist);
    // Two frames with four ignored keys make eight occurrences, yet four lines are expected: one
    // per key, not one per frame.
    EXPECT_EQ(said.size(), 4u);
    for (const char* key : {"vertices", "verticesUV", "triangles", "anchor"})
        EXPECT_TRUE(saysKey(said, key)) << key;
    EXPECT_EQ(engine::AssetReport::failureCount(), 0u) << "ignoring is no failure";
}

TEST_F(IgnoredKeysTest, KeysOfNoParticleFormatAreSaidOnceHoweverOftenTheFileIsRead)
{
    // Mixes keys the reader knows with emissionRate and blendAdditive, which it does not, and
    // names no texture. The exact count below also shows that configName is passed over without a
    // line.
    write("fire.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>1</real>
<key>emissionRate</key><real>90</real><key>blendAdditive</key><integer>1</integer>
<key>configName</key><string>fire</string></dict></plist>)");
    const std::string file = (folder_ / "fire.plist").string();
    // Loaded twice from the same path: reporting on every load would give six lines instead of
    // three.
    ASSERT_TRUE(engine::ParticleSystem::create(file));
    ASSERT_TRUE(engine::ParticleSystem::create(file));
    const std::vector<std::string> said = saidOf(file);
    ASSERT_EQ(said.size(), 3u) << "two keys and the missing texture";
    EXPECT_TRUE(saysKey(said, "emissionRate"));
    EXPECT_TRUE(saysKey(said, "blendAdditive"));
}

TEST_F(IgnoredKeysTest, SkeletonPartsThatAreNotDrawnOrPlayedAreSaid)
{
    // The rig has one plain region (body), two meshes (cape and cape2), an ik constraint and an
    // animation with both a deform and a bone rotation. Only the rotation is expected to pass
    // without a line.
    const std::string file = write("rig.json", R"({"skeleton":{"spine":"4.2.22"},
"bones":[{"name":"root"},{"name":"arm","parent":"root"}],
"slots":[{"name":"body","bone":"root","attachment":"body"},{"name":"cape","bone":"arm","attachment":"cape"}],
"ik":[{"name":"reach","bones":["arm"],"target":"root"}],
"skins":[{"name":"default","attachments":{
  "body":{"body":{"width":4,"height":4}},
  "cape":{"cape":{"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],"vertices":[0,0,4,0,0,4],"hull":3},
          "cape2":{"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],"vertices":[0,0,4,0,0,4],"hull":3}}}}],
"animations":{"wave":{"attachments":{"default":{"cape":{"cape":{"deform":[{"time":0.5}]}}}},
                      "bones":{"arm":{"rotate":[{"value":10}]}}}}})");
    // With a null atlas there is no image for the body region, which brings about the line on
    // region attachments checked below.
    ASSERT_TRUE(engine::SkeletonDataCache::getInstance().load(file, static_cast<const engine::SkeletonAtlas*>(nullptr)));
    const std::vector<std::string> said = saidOf(file);
    EXPECT_TRUE(saysKey(said, "mesh attachments"));
    // The two meshes share one line that carries their number, so saying a key once does not hide
    // how many parts are affected.
    EXPECT_NE(std::find_if(said.begin(), said.end(),
                           [](const std::string& l) { return l.find("2 of them are not drawn") != std::string::npos; }),
              said.end());
    EXPECT_TRUE(saysKey(said, "ik"));
    EXPECT_TRUE(saysKey(said, "animations' attachments"));
    EXPECT_TRUE(saysKey(said, "region attachments whose image the atlas lacks"));
    // Meshes, ik, the animation's attachments and the region without an image make four. An extra
    // line, say for the bone rotation, would fail here.
    EXPECT_EQ(said.size(), 4u);
}

} // namespace
