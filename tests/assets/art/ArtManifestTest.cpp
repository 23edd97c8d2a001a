// The generated pictures against what the code asks for: every image name of the asset list
// resolves through the 640 x 1136 search paths as a file or as a frame of one of the five sprite
// sheets (and in the way the code loads it where that is fixed), and every sheet is a sound
// TexturePacker property list whose frames lie inside a texture of the stated size.
#include "support/GameBinary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kSearchPaths[] = {"iphonehd5", "iphonehd", "iphone", ""};
constexpr int kSheetCount = 5;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Frame {
    std::string name;
    Rect frame; // on the texture, unrotated size
    bool rotated = false;
    Rect source; // trimmed area inside the original
    int offsetX = 0, offsetY = 0;
    int sourceW = 0, sourceH = 0;
};

struct Sheet {
    std::string plistName;
    fs::path plistPath;
    int format = -1;
    std::string texture;
    int width = 0, height = 0;
    std::vector<Frame> frames;
    std::string error;
};

std::vector<int> numbers(const char* text)
{
    std::vector<int> out;
    for (const char* p = text; *p;) {
        if ((*p >= '0' && *p <= '9') || *p == '-') {
            char* end = nullptr;
            out.push_back(static_cast<int>(std::strtol(p, &end, 10)));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

pugi::xml_node valueOf(pugi::xml_node dict, const char* key)
{
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.text().get(), key) == 0) return k.next_sibling();
    return {};
}

Rect rectOf(pugi::xml_node n)
{
    std::vector<int> v = numbers(n.text().get());
    if (v.size() != 4) return {-1, -1, -1, -1};
    return {v[0], v[1], v[2], v[3]};
}

Sheet readSheet(const fs::path& path, const std::string& name)
{
    Sheet s;
    s.plistName = name;
    s.plistPath = path;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        s.error = "not well-formed XML";
        return s;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames"), meta = valueOf(root, "metadata");
    if (!frames || !meta) {
        s.error = "no frames or metadata dict";
        return s;
    }
    s.format = valueOf(meta, "format").text().as_int(-1);
    s.texture = valueOf(meta, "textureFileName").text().get();
    std::vector<int> size = numbers(valueOf(meta, "size").text().get());
    if (size.size() == 2) s.width = size[0], s.height = size[1];
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        Frame f;
        f.name = k.text().get();
        const bool v3 = s.format == 3;
        f.frame = rectOf(valueOf(d, v3 ? "textureRect" : "frame"));
        pugi::xml_node rot = valueOf(d, v3 ? "textureRotated" : "rotated");
        f.rotated = rot && std::strcmp(rot.name(), "true") == 0;
        f.source = rectOf(valueOf(d, v3 ? "spriteSourceSize" : "sourceColorRect"));
        std::vector<int> off = numbers(valueOf(d, v3 ? "spriteOffset" : "offset").text().get());
        if (off.size() == 2) f.offsetX = off[0], f.offsetY = off[1];
        std::vector<int> src = numbers(valueOf(d, "sourceSize").text().get());
        if (src.size() == 2) f.sourceW = src[0], f.sourceH = src[1];
        s.frames.push_back(f);
    }
    return s;
}

// Width and height from a PNG's header; false when the file is no PNG.
bool pngSize(const fs::path& path, int& w, int& h)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

bool isJpeg(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[3] = {};
    return in.read(reinterpret_cast<char*>(head), 3) && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class ArtManifest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        assets_ = testing_support::gameAssets();
        sheets_.clear();
        for (int i = 0; i < kSheetCount; ++i) {
            std::string name = "gillwick" + std::to_string(i) + ".plist";
            fs::path path = resolveFile(name);
            if (!path.empty()) sheets_.push_back(readSheet(path, name));
        }
    }

    // The file the name resolves to through the search paths, or empty.
    static fs::path resolveFile(const std::string& name)
    {
        for (const char* folder : kSearchPaths) {
            fs::path p = fs::path(assets_) / folder / name;
            if (fs::is_regular_file(p)) return p;
        }
        return {};
    }

    static const Frame* findFrame(const std::string& name)
    {
        for (const Sheet& s : sheets_)
            for (const Frame& f : s.frames)
                if (f.name == name) return &f;
        return nullptr;
    }

    static std::vector<std::string> imageNames()
    {
        std::vector<std::string> out;
        std::ifstream in(GILLWICK_ASSET_NAMES_FILE);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            if (endsWith(line, ".png") || endsWith(line, ".jpg")) out.push_back(line);
        }
        return out;
    }

    void SetUp() override { ASSERT_TRUE(fs::is_directory(assets_)) << "no generated assets at " << assets_; }

    static inline std::string assets_;
    static inline std::vector<Sheet> sheets_;
};

TEST_F(ArtManifest, AllFiveSheetsResolve) { EXPECT_EQ(sheets_.size(), static_cast<size_t>(kSheetCount)); }

TEST_F(ArtManifest, EveryImageNameIsAFileOrAFrame)
{
    const std::vector<std::string> names = imageNames();
    ASSERT_GT(names.size(), 100u) << "cannot read the asset list " << GILLWICK_ASSET_NAMES_FILE;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::path file = resolveFile(name);
        if (!file.empty()) {
            int w = 0, h = 0;
            EXPECT_TRUE(endsWith(name, ".jpg") ? isJpeg(file) : pngSize(file, w, h)) << "not a readable image";
            continue;
        }
        EXPECT_NE(findFrame(name), nullptr) << "neither a file under the search paths nor a sheet frame";
    }
}

// Where the code's way of loading a picture is fixed, the picture is stored that way.
TEST_F(ArtManifest, PicturesAreStoredTheWayTheCodeLoadsThem)
{
    const char* const files[] = {
        "soundsAndroid/Default-568h@2x.png", "GW_gameposter_10.png", "GW_gameposter_11.jpg", "GW_gameposter_12.jpg",
        "GW_gameposter_29.png", "GW_gameposter_30.png", "GW_gameposter_31.png", "clock_line_01.png",
        "clock_line_02.png", "clock_line_03.png", "offset_bg_top.png", "offset_bg_bottom.png", "GW_zovuvuTrail.png",
        "gp/icon_gamecenter_google.png", "GW_gillposter_speechbubble00.png", "GW_gillposter_speechbubble01.png",
        "GW_gillposter_speechbubble02.png", "tutorial_image_01.png", "tutorial_image_04-3.png",
        "tutorial_image_05-2.png"};
    const char* const frames[] = {
        "white.png", "DS_monster.png", "Zirur_glow.png", "clock_line_04.png", "clock_line_05.png",
        "GW_trap_glow.png", "GW_Tuto_light.png", "GW_Font_(New).png", "boost_icon_fever.png",
        "boost_icon_shield.png", "GW_gameposter_01.png", "GW_gameposter_09.png", "GW_gameposter_13.png",
        "GW_gameposter_28.png", "GW_UI_x.png", "GW_UI_Stop.png", "button_middle_white.png", "button_short_white_click.png",
        "icon_locked.png", "coin_big.png"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(resolveFile(name).empty()) << "loaded as a file of its own";
    }
    for (const char* name : frames) {
        SCOPED_TRACE(name);
        EXPECT_NE(findFrame(name), nullptr) << "loaded as a sprite frame";
    }
}

TEST_F(ArtManifest, SheetsAreWellFormedAndFramesLieInsideTheirTexture)
{
    for (const Sheet& s : sheets_) {
        SCOPED_TRACE(s.plistName);
        ASSERT_TRUE(s.error.empty()) << s.error;
        EXPECT_TRUE(s.format == 2 || s.format == 3) << "format " << s.format;
        fs::path texture = s.plistPath.parent_path() / s.texture;
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(texture, w, h)) << "texture " << s.texture << " missing or not a PNG";
        EXPECT_EQ(w, s.width) << "texture width against metadata size";
        EXPECT_EQ(h, s.height) << "texture height against metadata size";
        EXPECT_FALSE(s.frames.empty());
        std::vector<Rect> occupied;
        for (const Frame& f : s.frames) {
            SCOPED_TRACE(f.name);
            // A rotated frame keeps its own w, h but occupies h x w on the sheet.
            const int ow = f.rotated ? f.frame.h : f.frame.w, oh = f.rotated ? f.frame.w : f.frame.h;
            EXPECT_GT(f.frame.w, 0);
            EXPECT_GT(f.frame.h, 0);
            EXPECT_GE(f.frame.x, 0);
            EXPECT_GE(f.frame.y, 0);
            EXPECT_LE(f.frame.x + ow, s.width);
            EXPECT_LE(f.frame.y + oh, s.height);
            // The trimmed area lies in the original and has the frame's size.
            EXPECT_EQ(f.source.w, f.frame.w);
            EXPECT_EQ(f.source.h, f.frame.h);
            EXPECT_GE(f.source.x, 0);
            EXPECT_GE(f.source.y, 0);
            EXPECT_LE(f.source.x + f.source.w, f.sourceW);
            EXPECT_LE(f.source.y + f.source.h, f.sourceH);
            // Offset: centre of the trimmed area minus centre of the original, y up (doubled to stay whole).
            EXPECT_EQ(2 * f.offsetX, 2 * f.source.x + f.source.w - f.sourceW);
            EXPECT_EQ(2 * f.offsetY, f.sourceH - 2 * f.source.y - f.source.h);
            Rect r{f.frame.x, f.frame.y, ow, oh};
            for (const Rect& o : occupied) {
                bool overlap = r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h;
                EXPECT_FALSE(overlap) << "overlaps another frame";
            }
            occupied.push_back(r);
        }
    }
}

TEST_F(ArtManifest, EveryFrameNameIsDefinedOnce)
{
    // With two definitions the first sheet loaded wins, hiding the other picture.
    std::map<std::string, std::string> seen;
    for (const Sheet& s : sheets_) {
        for (const Frame& f : s.frames) {
            auto [it, inserted] = seen.emplace(f.name, s.plistName);
            EXPECT_TRUE(inserted) << f.name << " in " << s.plistName << " and " << it->second;
        }
    }
}

// Pieces the code stretches by a scale equal to a length in points must be one point long that way.
TEST_F(ArtManifest, StretchedPiecesAreOnePointAlongTheStretch)
{
    const Frame* middle = findFrame("popup_middle.png");
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->sourceH, 1) << "scaled vertically by the panel height";
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(resolveFile("GW_gillposter_speechbubble00.png"), w, h));
    EXPECT_EQ(w, 1) << "scaled sideways by the bubble width";
    const Frame* cap = findFrame("popup_round.png");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->sourceW, middle->sourceW) << "caps and middle make one panel";
}

// Sizes the layouts are built around.
TEST_F(ArtManifest, LayoutSizesHold)
{
    const Frame* stop = findFrame("GW_UI_Stop.png");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->sourceW, 40);
    EXPECT_EQ(stop->sourceH, 43);
    // The colour sectors are "white.png" scaled 10: the disc must reach under the rim (radius 890).
    const Frame* disc = findFrame("white.png");
    ASSERT_NE(disc, nullptr);
    EXPECT_GE(disc->sourceW * 10, 2 * 890);
    EXPECT_EQ(disc->sourceW, disc->sourceH);
    // The result row: three short buttons, the long replay button and three gaps of 9 fit the width.
    const Frame* shortButton = findFrame("button_short_white.png");
    const Frame* longButton = findFrame("button_long_red.png");
    ASSERT_NE(shortButton, nullptr);
    ASSERT_NE(longButton, nullptr);
    EXPECT_LT(3 * shortButton->sourceW + longButton->sourceW + 27, 640);
    // Pressed and normal plates share their size.
    for (const char* plate : {"button_center_red", "button_center_white", "button_long_red", "button_long_white",
                              "button_middle_red", "button_middle_white", "button_short_white"}) {
        SCOPED_TRACE(plate);
        const Frame* a = findFrame(std::string(plate) + ".png");
        const Frame* b = findFrame(std::string(plate) + "_click.png");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->sourceW, b->sourceW);
        EXPECT_EQ(a->sourceH, b->sourceH);
    }
}

} // namespace
