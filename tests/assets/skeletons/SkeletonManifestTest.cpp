// Every skeleton the game loads exists in the generated asset folder with its atlas and pages, is
// Spine 4.2 JSON, and has the skins, animations and events the game asks for; every attachment
// draws an atlas region that lies on its page.
#include "SpineAtlasFile.h"

#include "tools/assetgen/skeletons/SkeletonTable.h"

#include "support/GameBinary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace assetgen {
// Checks each entry of the generator's skeleton table against the files on disk, running the same
// five tests once per entry. The fixture parses the entry's JSON and atlas before each test, and
// the tests then compare the two with the table and with each other. Further tests compare the
// table with a handwritten list and look into the fish skins and one start animation. This
// function lets gtest print a parameter as its file path; it must stay in the namespace of
// SkeletonSpec, where argument-dependent lookup finds it.
void PrintTo(const SkeletonSpec& entry, std::ostream* os)
{
    *os << entry.file;
}
} // namespace assetgen

namespace {

using assetgen::SkeletonSpec;
using nlohmann::json;

std::filesystem::path assetRoot()
{
    return testing_support::gameAssets();
}

// Returns false both when the file cannot be opened and when it is not JSON. Parsing runs with
// exceptions off, so a failure leaves a discarded value in out.
bool readJson(const std::filesystem::path& file, json& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out = json::parse(in, nullptr, false);
    return !out.is_discarded();
}

// A skin without a name enters the set as an empty string, and repeated names collapse into one.
std::set<std::string> skinNames(const json& doc)
{
    std::set<std::string> names;
    for (const json& s : doc.value("skins", json::array()))
        names.insert(s.value("name", ""));
    return names;
}

// Loads one table entry before each test. The fatal checks run from the folder to the file to its
// syntax, so the first message names the real cause and no test body sees a half-loaded document.
class SkeletonFileTest : public testing::TestWithParam<SkeletonSpec> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
        const SkeletonSpec& entry = GetParam();
        ASSERT_TRUE(std::filesystem::is_regular_file(assetRoot() / entry.file)) << entry.file;
        ASSERT_TRUE(readJson(assetRoot() / entry.file, doc)) << entry.file << " is not JSON";
        // Nothing is asserted about the atlas here; what the reader finds wrong is kept in
        // atlas.problems, which the atlas page test examines.
        atlas = readSpineAtlas(assetRoot() / entry.atlas);
    }

    // Not const, so operator[] with an absent key inserts null instead of being undefined. Looping
    // over that null does nothing, and contains() on it is false.
    json doc;
    SpineAtlasFile atlas;
};

TEST_P(SkeletonFileTest, IsSpine42WithBonesBeforeTheirChildren)
{
    ASSERT_TRUE(doc.contains("skeleton"));
    // The trailing dot belongs to the comparison: "4.2.11" gives "4.2." and passes, while "4.20.1"
    // gives "4.20" and fails.
    EXPECT_EQ(doc["skeleton"].value("spine", "").substr(0, 4), "4.2.");
    EXPECT_FALSE(doc["skeleton"].value("hash", "").empty());
    // Filled while the list is walked, so at any moment it holds only the bones already seen. That
    // is what makes the parent check a check of order: root followed by a child of root passes,
    // the reverse fails because root is not in the set yet.
    std::set<std::string> bones;
    ASSERT_TRUE(doc["bones"].is_array());
    for (const json& b : doc["bones"]) {
        std::string name = b.value("name", "");
        if (b.contains("parent")) {
            EXPECT_TRUE(bones.count(b["parent"].get<std::string>())) << name;
        }
        EXPECT_FALSE(b.contains("transform")) << "4.2 names it inherit: " << name;
        EXPECT_TRUE(bones.insert(name).second) << "bone twice: " << name;
    }
    // Runs after the bone loop, since a slot may hang on any bone of the complete list.
    for (const json& s : doc["slots"])
        EXPECT_TRUE(bones.count(s.value("bone", ""))) << s.value("name", "");
}

TEST_P(SkeletonFileTest, HasEverySkinAnimationAndEventTheGameNames)
{
    const SkeletonSpec& entry = GetParam();
    std::set<std::string> skins = skinNames(doc);
    for (const std::string& s : entry.skins)
        EXPECT_TRUE(skins.count(s)) << "skin " << s;
    for (const std::string& a : entry.animations)
        EXPECT_TRUE(doc["animations"].contains(a)) << "animation " << a;
    for (const std::string& e : entry.events) {
        // The events object may be absent, so it is tested for before it is indexed.
        EXPECT_TRUE(doc.contains("events") && doc["events"].contains(e)) << "event " << e;
    }
    // Each pair asks that one animation sends one event. A missing animation leaves sent false and
    // is reported the same way as a missing event key.
    for (const auto& [anim, event] : entry.animationEvents) {
        bool sent = false;
        if (doc["animations"].contains(anim)) {
            for (const json& k : doc["animations"][anim].value("events", json::array()))
                sent |= k.value("name", "") == event;
        }
        EXPECT_TRUE(sent) << anim << " should send " << event;
    }
}

TEST_P(SkeletonFileTest, AnimationsHaveLengthAndNameRealBonesSlotsAndAttachments)
{
    std::set<std::string> bones, slots, events;
    // Merged over all skins: a slot's attachment counts as real if at least one skin supplies it.
    std::map<std::string, std::set<std::string>> attachmentsOfSlot;
    for (const json& b : doc["bones"])
        bones.insert(b.value("name", ""));
    for (const json& s : doc["slots"])
        slots.insert(s.value("name", ""));
    // A named copy, because items() keeps a reference to its object and must not be given a
    // temporary. The bone and slot timelines below are held for the same reason.
    const json declared = doc.value("events", json::object());
    for (const auto& e : declared.items())
        events.insert(e.key());
    for (const json& skin : doc["skins"]) {
        for (const auto& s : skin["attachments"].items()) {
            for (const auto& a : s.value().items())
                attachmentsOfSlot[s.key()].insert(a.key());
        }
    }
    for (const auto& a : doc["animations"].items()) {
        SCOPED_TRACE(a.key());
        double duration = 0;
        // Raises duration to the latest key time seen so far. A key without a time counts as 0, so
        // keys at none, 0.25 and 0.5 give 0.5.
        auto lastTime = [&](const json& keys) {
            for (const json& k : keys)
                duration = std::max(duration, k.value("time", 0.0));
        };
        const json boneTimelines = a.value().value("bones", json::object());
        for (const auto& b : boneTimelines.items()) {
            EXPECT_TRUE(bones.count(b.key())) << "bone " << b.key();
            for (const auto& t : b.value().items())
                lastTime(t.value());
        }
        const json slotTimelines = a.value().value("slots", json::object());
        for (const auto& s : slotTimelines.items()) {
            EXPECT_TRUE(slots.count(s.key())) << "slot " << s.key();
            for (const auto& t : s.value().items()) {
                lastTime(t.value());
                // Only attachment timelines name attachments; the other kinds contribute just
                // their times.
                if (t.key() != "attachment") continue;
                for (const json& k : t.value()) {
                    // A null name clears the slot, so there is nothing to look up.
                    if (k.contains("name") && !k["name"].is_null()) {
                        EXPECT_TRUE(attachmentsOfSlot[s.key()].count(k["name"].get<std::string>()))
                            << s.key() << " has no attachment " << k["name"];
                    }
                }
            }
        }
        for (const json& e : a.value().value("events", json::array())) {
            EXPECT_TRUE(events.count(e.value("name", ""))) << "undeclared event " << e.value("name", "");
            // lastTime expects a list of keys, so the single event is wrapped in an array.
            lastTime(json::array({e}));
        }
        // Only bone, slot and event keys feed the duration, so an animation keyed solely in other
        // timelines would fail here.
        EXPECT_GT(duration, 0.0) << "an animation of no length";
    }
}

TEST_P(SkeletonFileTest, AtlasPagesExistAndMatchTheirSizes)
{
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(atlas.problems.empty()) << atlas.problems.front();
    ASSERT_FALSE(atlas.pages.empty());
    for (const AtlasPageInfo& p : atlas.pages) {
        int w = 0, h = 0;
        // Page names are relative to the folder of the atlas, not to the asset root.
        std::filesystem::path image = (assetRoot() / GetParam().atlas).parent_path() / p.file;
        ASSERT_TRUE(pngSize(image, w, h)) << image;
        EXPECT_EQ(w, p.width) << p.file;
        EXPECT_EQ(h, p.height) << p.file;
    }
}

TEST_P(SkeletonFileTest, EveryRegionAttachmentDrawsARegionOnItsPage)
{
    // Counts the attachments that reach the end of the checks, so a skeleton without any cannot
    // pass by looping over nothing.
    int count = 0;
    for (const json& skin : doc["skins"]) {
        for (const auto& s : skin["attachments"].items()) {
            for (const auto& a : s.value().items()) {
                const json& att = a.value();
                SCOPED_TRACE(skin.value("name", "") + "/" + s.key() + "/" + a.key());
                // In Spine JSON an attachment without a type is a region, hence the default.
                EXPECT_EQ(att.value("type", "region"), "region") << "only region attachments are drawn";
                ASSERT_TRUE(att.contains("width") && att.contains("height"));
                EXPECT_GT(att["width"].get<double>(), 0);
                EXPECT_GT(att["height"].get<double>(), 0);
                // The region is named by the path if there is one, otherwise by the attachment's
                // own key.
                std::string path = att.value("path", a.key());
                auto r = atlas.regions.find(path);
                ASSERT_NE(r, atlas.regions.end()) << "no region " << path;
                ASSERT_TRUE(r->second.hasBounds);
                // Has to be fatal, as the page number indexes the page list next.
                ASSERT_GE(r->second.page, 0);
                const AtlasPageInfo& page = atlas.pages[r->second.page];
                EXPECT_GE(r->second.x, 0);
                EXPECT_GE(r->second.y, 0);
                // The far edge may touch the page border: x 100 with width 28 fits a page 128
                // wide, x 101 does not.
                EXPECT_LE(r->second.x + r->second.width, page.width);
                EXPECT_LE(r->second.y + r->second.height, page.height);
                ++count;
            }
        }
    }
    EXPECT_GT(count, 0);
}

// Turns a file path into a test name, for which gtest allows only letters, digits and underscores
// and which must be unique. The path must begin with "spines/" (7 characters) and end with
// "/skeleton.json" (14). "spines/fish/basic/skeleton.json" has 31 characters, so 10 remain,
// "fish/basic", which becomes "fish_basic".
std::string specName(const testing::TestParamInfo<SkeletonSpec>& info)
{
    std::string n = info.param.file.substr(7, info.param.file.size() - 7 - 14);
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
}

INSTANTIATE_TEST_SUITE_P(AllSkeletons, SkeletonFileTest, testing::ValuesIn(assetgen::skeletonSpecs()),
                         specName);

// The list of files and a sample of names, written out here rather than derived, so that a fault
// in the generator's table cannot hide itself.
TEST(SkeletonTableTest, CoversTheCacheAndSampleNames)
{
    const std::vector<std::string> files = {
        "spines/fish/basic/skeleton.json",        "spines/fish/etc/skeleton.json",
        "spines/fish/history/skeleton.json",      "spines/fish/job/skeleton.json",
        "spines/fish/parody/skeleton.json",       "spines/fish/retro/skeleton.json",
        "spines/fish/snap/skeleton.json",         "spines/fish/special/skeleton.json",
        "spines/fish/GoldFish/skeleton.json",     "spines/play/colorball_boost/skeleton.json",
        "spines/play/coin_trap/skeleton.json",    "spines/play/finger/skeleton.json",
        "spines/play/shield/skeleton.json",       "spines/play/round_light/skeleton.json",
        "spines/play/zirur/skeleton.json",        "spines/play/GiftBox/skeleton.json",
        "spines/Vending Machine/skeleton.json",   "spines/fish/random_idle/skeleton.json",
        "spines/fish/basic_idle/skeleton.json",   "spines/fish/etc_idle/skeleton.json",
        "spines/fish/history_idle/skeleton.json", "spines/fish/job_idle/skeleton.json",
        "spines/fish/parody_idle/skeleton.json",  "spines/fish/retro_idle/skeleton.json",
        "spines/fish/snap_idle/skeleton.json",    "spines/fish/special_idle/skeleton.json",
        "spines/fish/GoldFish_idle/skeleton.json"};
    // Equal counts together with the lookups below mean that an entry added to the table must be
    // added to this list as well.
    EXPECT_EQ(assetgen::skeletonSpecs().size(), files.size());
    for (const std::string& f : files)
        EXPECT_NE(assetgen::findSkeletonSpec(f), nullptr) << f;

    // Skin and animation are searched for separately in the entry's two lists; a sample does not
    // claim that the table links them.
    struct Sample {
        const char* file;
        const char* skin;
        const char* animation;
    };
    const Sample samples[] = {
        {"spines/fish/basic/skeleton.json", "basic_01", "Y_jump2"},
        {"spines/fish/snap/skeleton.json", "snapback_07", "EG_die1"},
        {"spines/fish/job/skeleton.json", "job_05", "P_eat"},
        {"spines/fish/retro/skeleton.json", "retro_10", "S-Gray_crash"},
        {"spines/fish/retro/skeleton.json", "retro_05", "YG_start"},
        {"spines/fish/history/skeleton.json", "history_09", "D-Khaki_die2"},
        {"spines/fish/history/skeleton.json", "history_01", "Y-Gray_idle"},
        {"spines/fish/parody/skeleton.json", "parody_04", "B_jump1"},
        {"spines/fish/etc/skeleton.json", "etc_05", "YG_idle"},
        {"spines/fish/special/skeleton.json", "special_01_Deepsea03", "jump1"},
        {"spines/fish/special/skeleton.json", "special_02_Ghost02", "die2"},
        {"spines/fish/special/skeleton.json", "special_03_Yellow", "start"},
        {"spines/fish/GoldFish/skeleton.json", "Goldfish_03", "crash"},
        {"spines/fish/special_idle/skeleton.json", "special_03_Red", "idle"},
        {"spines/fish/GoldFish_idle/skeleton.json", "Goldfish_01", "idle"},
        {"spines/fish/random_idle/skeleton.json", "basic_01", "R_idle"},
        {"spines/fish/history_idle/skeleton.json", "history_04", "R_idle"},
        {"spines/play/colorball_boost/skeleton.json", "life", "D-Khaki_die"},
        {"spines/play/colorball_boost/skeleton.json", "empty", "goldfish02_idle"},
        {"spines/play/coin_trap/skeleton.json", "default", "trap_die_nomal"},
        {"spines/play/coin_trap/skeleton.json", "default", "coin_goldfish"},
        {"spines/play/zirur/skeleton.json", "default", "sleep_end"},
        {"spines/play/shield/skeleton.json", "default", "die2"},
        {"spines/play/GiftBox/skeleton.json", "Y", "open"},
        {"spines/Vending Machine/skeleton.json", "B", "4"},
    };
    for (const Sample& s : samples) {
        const SkeletonSpec* entry = assetgen::findSkeletonSpec(s.file);
        // Fatal because entry is dereferenced right after.
        ASSERT_NE(entry, nullptr) << s.file;
        EXPECT_NE(std::find(entry->skins.begin(), entry->skins.end(), s.skin), entry->skins.end())
            << s.file << " " << s.skin;
        EXPECT_NE(std::find(entry->animations.begin(), entry->animations.end(), s.animation),
                  entry->animations.end())
            << s.file << " " << s.animation;
    }
}

// Every named skin of a fish skeleton draws a whole fish: a body and an eye at least.
TEST(FishSkinTest, EverySkinDrawsABodyAndAnEye)
{
    ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
    for (const SkeletonSpec& entry : assetgen::skeletonSpecs()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It lets the idle skeletons through too, as they lie in the same folder.
        if (entry.file.rfind("spines/fish/", 0) != 0) continue;
        json doc;
        ASSERT_TRUE(readJson(assetRoot() / entry.file, doc)) << entry.file;
        for (const json& skin : doc["skins"]) {
            if (skin.value("name", "") == "default") continue; // holds only what all skins share
            SCOPED_TRACE(entry.file + " " + skin.value("name", ""));
            const json& att = skin["attachments"];
            // The outer key is the slot and the inner one the attachment. contains() comes first
            // because indexing a const json with an absent key is undefined.
            EXPECT_TRUE(att.contains("body") && att["body"].contains("body"));
            EXPECT_TRUE(att.contains("eye") && att["eye"].contains("eye"));
        }
    }
}

// The start animation sends "start" before "landing", and both inside the animation.
TEST(FishSkinTest, StartSendsStartThenLanding)
{
    ASSERT_TRUE(std::filesystem::is_directory(assetRoot())) << "no generated assets at " << assetRoot();
    json doc;
    ASSERT_TRUE(readJson(assetRoot() / "spines/fish/basic/skeleton.json", doc));
    const json& events = doc["animations"]["R_start"]["events"];
    // Fatal, since the two events are indexed below. If any key on the way is absent, the result
    // is null with size 0, and the test stops here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "start");
    EXPECT_EQ(events[1]["name"], "landing");
    EXPECT_GT(events[0].value("time", 0.0), 0.0) << "an event at 0 may be missed on the first update";
    // Strictly less, so two events at the same time fail even when they are listed in the right
    // order.
    EXPECT_LT(events[0]["time"].get<double>(), events[1]["time"].get<double>());
}

} // namespace
