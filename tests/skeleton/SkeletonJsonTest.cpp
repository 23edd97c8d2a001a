/*
 * Checks that skeleton JSON from several dialects is read into the same SkeletonData and that
 * posing it gives hand-computed numbers. The parameterised tests load a fixture file per dialect,
 * pose it through Posed and compare bones, slots, draw order and attachments. The later tests
 * build small JSON strings in place and read them without an atlas, to cover dialect differences,
 * tolerated oddities, skipped attachments and refusals. Fixture tests depend on process-wide file
 * and texture caches, so useFixtures has to run before any load and dropFixtures after the last
 * one.
 */
#include "SkeletonTestSupport.h"

#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Animation;
using engine::RefPtr;
using engine::Skeleton;
using engine::SkeletonData;
using engine::SkeletonJson;

namespace {

// Evaluates one coordinate of a cubic Bezier in Bernstein form. The parameter s is the position
// along the curve, not the time, so a test calls this twice with the same s, once for time and
// once for value, and gets a point on the curve without having to solve for s.
double cubic(double p0, double p1, double p2, double p3, double s)
{
    double u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// Poses a fresh skeleton with one animation at one time.
struct Posed {
    explicit Posed(SkeletonData* data) : skeleton(data) {}
    // Returns a reference to the one skeleton held here, so each call overwrites the pose that
    // earlier references show. Finish checking one pose before asking for the next.
    Skeleton& at(const char* animation, float time)
    {
        // Animations only touch what they have timelines for, so without this reset the values of
        // the previous call would leak into the next pose.
        skeleton.setToSetupPose();
        const Animation* a = skeleton.data().findAnimation(animation);
        // A fatal ASSERT needs a function returning void, so a missing animation is recorded here
        // as a plain failure and the check on the next line keeps the null pointer from being
        // used.
        EXPECT_TRUE(a) << animation;
        if (a) a->apply(skeleton, time);
        // Comes after apply so that the world transforms are worked out from the animated values
        // and not from the setup pose.
        skeleton.updateWorldTransform();
        return skeleton;
    }
    Skeleton skeleton;
};

// Both fixture files describe the same skeleton, one per dialect.
class SkeletonDialectTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        skeleton_test::useFixtures();
        data = skeleton_test::loadFixture(GetParam());
        ASSERT_TRUE(data);
    }
    void TearDown() override { skeleton_test::dropFixtures(); }

    // Gives the slot's index, which the tests use for slots() and attachmentOf and which is also
    // what the draw order lists.
    int slot(const char* name) const { return data->findSlot(name); }
    int bone(const char* name) const { return data->findBone(name); }

    // Loaded afresh for every test, because gtest builds a new fixture object each time.
    RefPtr<SkeletonData> data;
};

} // namespace

// Runs each TEST_P below once per fixture file, so an expected number there has to hold for both
// dialects. Anything that exists in one dialect alone needs a plain TEST.
INSTANTIATE_TEST_SUITE_P(Dialects, SkeletonDialectTest,
                         ::testing::Values(skeleton_test::kSkeleton38, skeleton_test::kSkeleton42));

TEST_P(SkeletonDialectTest, SetupData)
{
    ASSERT_EQ(data->bones().size(), 4u);
    // Parents are indices into the same list, and -1 marks a bone without one.
    EXPECT_EQ(data->bones()[0].parent, -1);
    EXPECT_EQ(data->bones()[2].parent, bone("body"));
    EXPECT_FLOAT_EQ(data->bones()[1].y, 10);
    EXPECT_FLOAT_EQ(data->bones()[1].rotation, 90);
    EXPECT_FLOAT_EQ(data->bones()[1].scaleX, 1);
    EXPECT_TRUE(data->bones()[3].skinRequired);

    ASSERT_EQ(data->slots().size(), 5u);
    const engine::SlotData& tail = data->slots()[0];
    EXPECT_EQ(tail.name, "tail");
    EXPECT_EQ(tail.blend, engine::SlotBlend::Additive);
    EXPECT_FLOAT_EQ(tail.color.r, 1);
    // Colour channels are bytes scaled to 0..1, so a byte of 128 gives 128 / 255, about 0.502, and
    // not exactly one half.
    EXPECT_FLOAT_EQ(tail.color.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(tail.color.a, 1);
    EXPECT_EQ(data->slots()[3].blend, engine::SlotBlend::Screen);
    // A slot holds an index into the shared list of attachment names, not the name itself, hence
    // the double lookup.
    EXPECT_EQ(data->attachmentNames()[data->slots()[2].attachmentName], "hat");

    ASSERT_EQ(data->skins().size(), 4u);
    ASSERT_TRUE(data->defaultSkin());
    EXPECT_EQ(data->defaultSkin()->name, "default");
    ASSERT_TRUE(data->findSkin("red"));
    ASSERT_EQ(data->findSkin("red")->bones.size(), 1u);

    // body, tail, glow, the cape's body and two hats; the mesh and the clipping are not drawn,
    // the sizeless hat and the one without a region cannot be: all four are counted by kind.
    EXPECT_EQ(data->regions().size(), 6u);
    EXPECT_EQ(data->skippedAttachments(), 4);
    using engine::SkippedAttachment;
    EXPECT_EQ(data->skippedAttachments(SkippedAttachment::RegionWithoutSize), 1);
    EXPECT_EQ(data->skippedAttachments(SkippedAttachment::RegionWithoutRegion), 1);
    EXPECT_EQ(data->skippedAttachments(SkippedAttachment::Mesh), 1);
    EXPECT_EQ(data->skippedAttachments(SkippedAttachment::Clipping), 1);

    const engine::EventData* step = data->findEvent("step");
    ASSERT_TRUE(step);
    // These are the event's defaults. EventKeysCarryTheirValuesAndDefaults relies on them when a
    // key leaves a value out.
    EXPECT_EQ(step->intValue, 1);
    EXPECT_FLOAT_EQ(step->floatValue, 0.5f);
    EXPECT_EQ(step->stringValue, "s");
    const engine::EventData* landing = data->findEvent("landing");
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->intValue, 0);
    EXPECT_EQ(landing->audioPath, "landing.ogg");
    EXPECT_FLOAT_EQ(landing->volume, 0.5f);
}

TEST_P(SkeletonDialectTest, DurationIsTheLastKeyOfAnyTimeline)
{
    for (const char* name : {"bob", "walk", "paint", "order"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(data->findAnimation(name));
        EXPECT_FLOAT_EQ(data->findAnimation(name)->duration, 1);
    }
    EXPECT_FALSE(data->findAnimation("nothing"));
}

// "bob" eases the body's rotation to 10 by 0.5 s on a Bezier written in the dialect's own form
// (normalised handles in 3.8, absolute ones in 4.x), then back linearly; translate is stepped.
TEST_P(SkeletonDialectTest, CurvesEvaluateTheSameInBothForms)
{
    Posed posed(data.get());
    const int body = bone("body");
    for (double s : {0.2, 0.5, 0.8}) {
        SCOPED_TRACE(s);
        // The handles are (0.17, 0) and (0.33, 10) between the keys (0, 0) and (0.5, 10). For s =
        // 0.5 this gives time 0.06375 + 0.12375 + 0.0625 = 0.25 and value 3.75 + 1.25 = 5.
        double time = cubic(0, 0.17, 0.33, 0.5, s);
        double value = cubic(0, 0, 10, 10, s);
        // Rotation keys are added to the setup rotation of 90, so the point at s = 0.5 expects 95.
        // The tolerance leaves room for an evaluator that approximates the curve.
        EXPECT_NEAR(posed.at("bob", static_cast<float>(time)).bones()[body].rotation, 90 + value, 1e-3);
    }
    // Halfway through the linear return from 10 at 0.5 s to 0 at 1 s: 90 + 5.
    EXPECT_NEAR(posed.at("bob", 0.75f).bones()[body].rotation, 95, 1e-4);
    // A stepped key holds until the next one is reached. The y stays at its setup 10 just before
    // 0.5 s, jumps to 14 exactly on the key, and keeps 14 at 5 s, far past the end, because apply
    // does not wrap the time.
    EXPECT_FLOAT_EQ(posed.at("bob", 0.49f).bones()[body].y, 10);
    EXPECT_FLOAT_EQ(posed.at("bob", 0.5f).bones()[body].y, 14);
    EXPECT_FLOAT_EQ(posed.at("bob", 5.f).bones()[body].y, 14);
}

TEST_P(SkeletonDialectTest, EventKeysCarryTheirValuesAndDefaults)
{
    const Animation* bob = data->findAnimation("bob");
    ASSERT_EQ(bob->events.size(), 1u);
    EXPECT_FLOAT_EQ(bob->events[0].time, 0.5f);
    EXPECT_EQ(bob->events[0].intValue, 2);            // the key's own
    EXPECT_FLOAT_EQ(bob->events[0].floatValue, 0.5f); // the event's default
    EXPECT_EQ(bob->events[0].stringValue, "s");

    const Animation* walk = data->findAnimation("walk");
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_FLOAT_EQ(walk->events[0].time, 0.25f);
    // The key refers to its event by index into events(), so the name has to be looked up there.
    EXPECT_EQ(data->events()[walk->events[1].event].name, "landing");
    EXPECT_EQ(walk->events[1].stringValue, "thud");
    EXPECT_FLOAT_EQ(walk->events[1].volume, 0.5f);
}

TEST_P(SkeletonDialectTest, ColourAndAttachmentKeys)
{
    Posed posed(data.get());
    const int tail = slot("tail");
    Skeleton& mid = posed.at("paint", 0.5f);
    // At half time the colour is midway between two keys. For alpha that is between 1 and 128 /
    // 255, about 0.751.
    EXPECT_NEAR(mid.slots()[tail].color.r, 0.5f, 1e-5);
    EXPECT_NEAR(mid.slots()[tail].color.b, 0.5f, 1e-5);
    EXPECT_NEAR(mid.slots()[tail].color.a, (1 + 128 / 255.f) / 2, 1e-5);
    EXPECT_EQ(mid.attachmentOf(tail), nullptr); // hidden from 0.5

    // This is the same object as mid, now posed again, which is why every check on mid comes
    // earlier.
    Skeleton& before = posed.at("paint", 0.4f);
    ASSERT_TRUE(before.attachmentOf(tail));
    EXPECT_EQ(before.attachmentOf(tail)->name, "tail");
    // The attachment is hidden only for a while: it is gone at 0.5 s and back by 0.75 s.
    ASSERT_TRUE(posed.at("paint", 0.75f).attachmentOf(tail));
    // Other animations leave the setup colour alone.
    EXPECT_FLOAT_EQ(posed.at("walk", 0.5f).slots()[tail].color.g, 128 / 255.f);
}

TEST_P(SkeletonDialectTest, DrawOrderKeys)
{
    Posed posed(data.get());
    EXPECT_EQ(posed.at("order", 0.4f).drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Slot 0 has moved two places later and slots 1 and 2 have closed up in front of it, while 3
    // and 4 stay put. The change takes effect exactly on the key, with the setup order still in
    // force at 0.4 s and restored at 1 s.
    EXPECT_EQ(posed.at("order", 0.5f).drawOrder(), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_EQ(posed.at("order", 1.f).drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_P(SkeletonDialectTest, ScaleKeysMultiplyAndEmptyKeysMeanOne)
{
    Posed posed(data.get());
    const int tail = bone("tail");
    // A key without x or y has to count as 1. If it fell back to 0, as an offset does, the bone
    // would collapse to nothing at the start of the animation.
    EXPECT_FLOAT_EQ(posed.at("walk", 0.f).bones()[tail].scaleX, 1);
    EXPECT_FLOAT_EQ(posed.at("walk", 0.5f).bones()[tail].scaleX, 1.5f);
    EXPECT_FLOAT_EQ(posed.at("walk", 0.5f).bones()[tail].scaleY, 0.75f);
}

// The tail region is trimmed (20 x 40 of 24 x 44, offset 2, 3) and stored rotated on its page.
TEST_P(SkeletonDialectTest, RegionAttachmentGeometry)
{
    // An attachment is looked up by skin, slot index and name index, so the name is first turned
    // into its index.
    const engine::RegionAttachment* tail =
        data->skinAttachment(*data->defaultSkin(), slot("tail"), data->findAttachmentName("tail"));
    ASSERT_TRUE(tail);
    // Corners are measured from the centre of the untrimmed 24 x 44 image, whose bottom left is
    // (-12, -22). Adding the offset (2, 3) gives (-10, -19), and adding the trimmed size 20 x 40
    // gives (10, 21) for corner 3, the top right.
    EXPECT_FLOAT_EQ(tail->corners[0].x, -10);
    EXPECT_FLOAT_EQ(tail->corners[0].y, -19);
    EXPECT_FLOAT_EQ(tail->corners[3].x, 10);
    EXPECT_FLOAT_EQ(tail->corners[3].y, 21);
    EXPECT_FLOAT_EQ(tail->uvs[0].x, 104 / 128.f);
    EXPECT_FLOAT_EQ(tail->uvs[0].y, 20 / 64.f);
    EXPECT_TRUE(tail->premultipliedAlpha);
    EXPECT_TRUE(tail->texture);

    // The body image is turned back by the attachment's -90 against the bone's 90 and sits 20
    // above the bone: an upright 64 x 60 box from (-32, 0).
    Skeleton skeleton(data.get());
    const engine::Bone& body = skeleton.bones()[bone("body")];
    const engine::RegionAttachment* image = skeleton.attachmentOf(slot("body"));
    ASSERT_TRUE(image);
    // A new skeleton must have its world transforms ready, since nothing updates them before
    // toWorld is used. The bone stands at y = 10 and the image centre 20 above it, at y = 30, so a
    // height of 60 spans 0 to 60.
    engine::Vec2 bl = body.toWorld(image->corners[0]), tr = body.toWorld(image->corners[3]);
    EXPECT_NEAR(bl.x, -32, 1e-4);
    EXPECT_NEAR(bl.y, 0, 1e-4);
    EXPECT_NEAR(tr.x, 32, 1e-4);
    EXPECT_NEAR(tr.y, 60, 1e-4);
}

TEST_P(SkeletonDialectTest, SkinsFallBackToTheDefaultSkin)
{
    Skeleton skeleton(data.get());
    const int hat = slot("hat");
    // The slot names "hat" in its setup, but only the coloured skins supply an attachment of that
    // name, so without one of them the slot is empty.
    EXPECT_EQ(skeleton.attachmentOf(hat), nullptr);
    // This bone needs a skin that lists it. It becomes active with "red" and has to go inactive
    // again when "blue" replaces that skin.
    EXPECT_FALSE(skeleton.bones()[bone("cape")].active);
    ASSERT_TRUE(skeleton.setSkin("red"));
    ASSERT_TRUE(skeleton.attachmentOf(hat));
    EXPECT_EQ(skeleton.attachmentOf(hat)->path, "hat_red");
    EXPECT_TRUE(skeleton.attachmentOf(slot("body"))); // from the default skin
    EXPECT_TRUE(skeleton.bones()[bone("cape")].active);
    ASSERT_TRUE(skeleton.setSkin("blue"));
    EXPECT_EQ(skeleton.attachmentOf(hat)->path, "hat_blue");
    EXPECT_FALSE(skeleton.bones()[bone("cape")].active);
    // An unknown name is refused and leaves the current skin in place, so "blue" must still be set
    // afterwards.
    EXPECT_FALSE(skeleton.setSkin("green"));
    EXPECT_EQ(skeleton.getSkin()->name, "blue");
    ASSERT_TRUE(skeleton.setSkin(""));
    EXPECT_EQ(skeleton.attachmentOf(hat), nullptr);
}

// 4.x only: single-axis bone timelines, rgb and alpha slot timelines, and sections that only
// count for the duration.
TEST(SkeletonJson42, SingleAxisAndSplitColourTimelines)
{
    skeleton_test::useFixtures();
    auto data = skeleton_test::loadFixture(skeleton_test::kSkeleton42);
    ASSERT_TRUE(data);
    const Animation* axes = data->findAnimation("axes");
    ASSERT_TRUE(axes);
    EXPECT_FLOAT_EQ(axes->duration, 3); // the deform key at 3 s
    Posed posed(data.get());
    const int body = data->findBone("body"), glow = data->findSlot("glow");
    Skeleton& s = posed.at("axes", 0.5f);
    // Only x is keyed, so y must keep its setup value of 10. In the same way scaleX stays 1 while
    // scaleY goes to 2.
    EXPECT_FLOAT_EQ(s.bones()[body].x, 5);
    EXPECT_FLOAT_EQ(s.bones()[body].y, 10);
    EXPECT_FLOAT_EQ(s.bones()[body].scaleX, 1);
    EXPECT_FLOAT_EQ(s.bones()[body].scaleY, 2);
    EXPECT_FLOAT_EQ(s.bones()[body].shearY, 30);
    EXPECT_FLOAT_EQ(s.slots()[glow].color.r, 1);
    EXPECT_FLOAT_EQ(s.slots()[glow].color.g, 0);
    EXPECT_NEAR(s.slots()[glow].color.a, 0.875f, 1e-3); // on its Bezier, not the straight 0.5
    // Shear is still exactly 0 a tenth of a second before the 30 checked above, so it does not
    // glide towards it. This call poses the skeleton behind s again and therefore comes last.
    EXPECT_FLOAT_EQ(posed.at("axes", 0.4f).bones()[body].shearY, 0);
    skeleton_test::dropFixtures();
}

namespace {

// The null atlas means no region can be resolved, so inline skeletons never yield a drawable
// attachment and count sized regions as skipped.
RefPtr<SkeletonData> readInline(const std::string& json)
{
    return SkeletonJson::read(json, nullptr);
}

// This is a printf format that takes the version and then the key's field name twice. The root
// turns from 0 at 0 s to 270 at 1 s.
const char* kRotateKeys = R"({"skeleton":{"spine":"%s"},"bones":[{"name":"root"}],
  "animations":{"a":{"bones":{"root":{"rotate":[{"%s":0},{"time":1,"%s":270}]}}}}})";

// The field name is passed in because the dialects differ: 3.x writes rotation keys as "angle",
// 4.x as "value".
RefPtr<SkeletonData> rotateSkeleton(const char* version, const char* field)
{
    char json[512];
    std::snprintf(json, sizeof json, kRotateKeys, version, field, field);
    return readInline(json);
}

} // namespace

// 3.x turns from one key to the next the short way round; 4.x goes through the values as keyed.
TEST(SkeletonJsonDialects, RotationBetweenKeys)
{
    struct Case {
        const char* version;
        const char* field;
        float halfway;
    };
    // From 0 to 270 the short way is -90, so 3.8 is at -45 halfway, while 4.x is at 270 / 2 = 135.
    // The root has no setup rotation, so the expected number is the keyed value alone.
    for (Case c :
         {Case{"3.8.99", "angle", -45}, Case{"4.1.10", "value", 135}, Case{"4.2.22", "value", 135}}) {
        SCOPED_TRACE(c.version);
        auto data = rotateSkeleton(c.version, c.field);
        ASSERT_TRUE(data);
        Posed posed(data.get());
        EXPECT_NEAR(posed.at("a", 0.5f).bones()[0].rotation, c.halfway, 1e-3);
    }
}

TEST(SkeletonJsonDialects, ObjectFormSkinsOf37)
{
    // Here skins is an object keyed by skin name, and the slots sit directly under each name
    // without an "attachments" level. The empty "other" still counts as a skin.
    auto data = readInline(R"({"skeleton":{"spine":"3.7.94"},"bones":[{"name":"root"}],
        "slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"width":4,"height":4}}},"other":{}}})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->skins().size(), 2u);
    ASSERT_TRUE(data->defaultSkin());
    EXPECT_TRUE(data->findSkin("other"));
    EXPECT_EQ(data->skippedAttachments(), 1); // no atlas to draw it from
}

// Parent rotated 90 and scaled (2, 2) or mirrored; the child's own transform is the identity.
TEST(SkeletonJsonDialects, InheritModes)
{
    struct Case {
        const char* mode;
        float parentScaleX;
        float a, b, c, d; // expected world axes of the child
    };
    // The child's x axis is (a, c) and its y axis (b, d). A parent turned by 90 and scaled by 2
    // has x axis (0, 2) and y axis (-2, 0), which gives the "normal" row 0, -2, 2, 0. "noScale"
    // brings both axes back to length 1. For a parent scaleX of -2 the determinant a * d - b * c
    // tells the last two rows apart: -1 is mirrored, 1 is not.
    const Case cases[] = {
        {"normal", 2, 0, -2, 2, 0},
        {"onlyTranslation", 2, 1, 0, 0, 1},
        {"noRotationOrReflection", 2, 2, 0, 0, 2},
        {"noScale", 2, 0, -1, 1, 0},
        {"noScaleOrReflection", 2, 0, -1, 1, 0},
        {"noScale", -2, 0, -1, -1, 0},            // keeps the parent's mirroring
        {"noScaleOrReflection", -2, 0, 1, -1, 0}, // y stays a quarter turn left of x
    };
    for (const Case& c : cases) {
        // The same mode is written under "transform" in 3.8 and "inherit" in 4.2, so the version
        // in the JSON below follows the spelling.
        for (const char* spelling : {"transform", "inherit"}) {
            SCOPED_TRACE(testing::Message() << c.mode << " scaleX " << c.parentScaleX << " as " << spelling);
            char json[512];
            std::snprintf(json, sizeof json,
                          R"({"skeleton":{"spine":"%s"},"bones":[{"name":"root"},)"
                          R"({"name":"p","parent":"root","rotation":90,"scaleX":%g,"scaleY":2},)"
                          R"({"name":"c","parent":"p","x":1,"%s":"%s"}]})",
                          spelling[0] == 't' ? "3.8.99" : "4.2.22", c.parentScaleX, spelling, c.mode);
            auto data = readInline(json);
            ASSERT_TRUE(data);
            Skeleton skeleton(data.get());
            const engine::Bone& child = skeleton.bones()[2];
            EXPECT_NEAR(child.a, c.a, 1e-5);
            EXPECT_NEAR(child.b, c.b, 1e-5);
            EXPECT_NEAR(child.c, c.c, 1e-5);
            EXPECT_NEAR(child.d, c.d, 1e-5);
            // Every mode inherits the position: x = 1 along the parent's x axis.
            EXPECT_NEAR(child.worldX, 0, 1e-5);
            // The parent's x axis is (0, parentScaleX), so one unit along it lands at y = 2, or at
            // -2 for the mirrored parent, whatever the mode does to the axes.
            EXPECT_NEAR(child.worldY, c.parentScaleX, 1e-5);
        }
    }
}

TEST(SkeletonJsonDialects, SectionsWeDoNotPlayAreSkipped)
{
    auto data = readInline(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"}],
        "slots":[{"name":"s","bone":"root"}],
        "ik":[{"name":"k","bones":["root"],"target":"root"}],"physics":[{"name":"p"}],
        "skins":[{"name":"default","attachments":{"s":{"m":{"type":"linkedmesh","parent":"x"},
            "b":{"type":"boundingbox","vertexCount":0},"p":{"type":"path"},"pt":{"type":"point"}}}}],
        "animations":{"a":{"ik":{"k":[{"time":2.5}]},"bones":{"root":{"inherit":[{"time":0.5}]}},
            "slots":{"s":{"sequence":[{"time":1.5}]}}},"b":{}}})");
    ASSERT_TRUE(data);
    // The linked mesh, the bounding box, the path and the point. The linked mesh names a parent
    // that does not exist, and that must not make the read fail.
    EXPECT_EQ(data->skippedAttachments(), 4);
    EXPECT_TRUE(data->regions().empty());
    // Unplayed timelines still stretch the animation: the last keys are at 2.5, 0.5 and 1.5 s, and
    // the largest wins. An animation without any keys lasts 0.
    EXPECT_FLOAT_EQ(data->findAnimation("a")->duration, 2.5f);
    EXPECT_FLOAT_EQ(data->findAnimation("b")->duration, 0);
}

TEST(SkeletonJsonDialects, MalformedFilesGiveNull)
{
    const std::string bones = R"("bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],)";
    const std::string events = R"("events":{"e":{}},)";
    // Each text breaks one rule at the level of the document or the setup data. A parent must be
    // listed before its child, colours need the full run of hex digits, names must refer to
    // something declared, and numbers must fit their type: 1e39 is too large for a float and 1e400
    // even for a double.
    const char* cases[] = {
        "",
        "[]",
        "{\"bones\":[",
        R"({"skeleton":{"spine":"2.1.27"}})",
        R"({"skeleton":{"spine":"5.0.1"}})",
        R"({"skeleton":{"spine":4.2}})",
        R"({"skeleton":{"width":"wide"}})",
        R"({"bones":{}})",
        R"({"bones":[{"x":1}]})",
        R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})",
        R"({"bones":[{"name":"a","x":1e39}]})",
        R"({"bones":[{"name":"a","x":1e400}]})",
        R"({"bones":[{"name":"a"}],"slots":[{"name":"s"}]})",
        R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"b"}]})",
        R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"fff"}]})",
        R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"gg0000ff"}]})",
        R"({"skins":[{"attachments":{}}]})",
        R"({"skins":[{"name":"x","attachments":{"nope":{}}}]})",
        R"({"skins":[{"name":"x","bones":["nope"]}]})",
        R"({"events":{"e":{"int":"one"}}})",
        R"({"events":{"e":{"int":1e20}}})",
        R"({"animations":{"a":{"bones":{"nope":{}}}}})",
        R"({"animations":{"a":{"slots":{"nope":{}}}}})",
        R"({"animations":{"a":{"events":[{"time":1,"name":"missing"}]}}})",
        R"({"animations":{"a":[]}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        engine::SkeletonJsonError error;
        EXPECT_FALSE(SkeletonJson::read(text, nullptr, &error));
        EXPECT_NE(error.reason, "") << "a refusal says why";
    }
    // Each part holds one bad timeline. Key times may not be negative or run backwards, a curve
    // has to match its timeline (four numbers are too few for the two axes of translate), a slot
    // may appear once per draw order key, and an offset may not push it past the end, as 1 does
    // with a single slot.
    const std::string animated[] = {
        R"("animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}})",
        R"("animations":{"a":{"bones":{"root":{"rotate":[{"time":-1}]}}}})",
        R"("animations":{"a":{"bones":{"root":{"rotate":[{"value":"x"}]}}}})",
        R"("animations":{"a":{"bones":{"root":{"translate":[{"curve":[0,0,1,1]},{"time":1}]}}}})",
        R"("animations":{"a":{"bones":{"root":{"rotate":[{"curve":[0,0,"x",1]},{"time":1}]}}}})",
        R"("animations":{"a":{"bones":{"root":{"rotate":[{"curve":{}},{"time":1}]}}}})",
        R"("animations":{"a":{"slots":{"s":{"rgba":[{"time":0}]}}}})",
        R"("animations":{"a":{"slots":{"s":{"attachment":[{"time":1,"name":5}]}}}})",
        R"("animations":{"a":{"events":[{"time":1,"name":"e"},{"time":0.5,"name":"e"}]}})",
        R"("animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":1}]}]}})",
        R"("animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":0},{"slot":"s","offset":0}]}]}})",
        R"("animations":{"a":{"drawOrder":[{"offsets":[{"slot":"nope","offset":0}]}]}})",
    };
    for (const std::string& part : animated) {
        SCOPED_TRACE(part);
        // The bones and events fragments end in a comma so that they can be joined in front of the
        // part under test. The version selects the 4.x reading of curves and colour timelines.
        std::string json = "{\"skeleton\":{\"spine\":\"4.2.22\"}," + bones + events + part + "}";
        engine::SkeletonJsonError error;
        EXPECT_FALSE(SkeletonJson::read(json, nullptr, &error));
        // Searching backwards from position 0 makes this a test for a prefix. It proves that the
        // refusal came from the animation and not from the shared frame around it.
        EXPECT_EQ(error.section.rfind("/animations/a", 0), 0u) << error.message();
    }
    // The same frame with a harmless animation reads, so the cases above fail for their own fault.
    EXPECT_TRUE(readInline("{" + bones + events + R"("animations":{"a":{"events":[{"name":"e"}]}}})"));
}

// What editors and exporters write beyond strict JSON still reads: a byte-order mark, NUL padding
// after the end, a key given twice (the last one counts), integers longer than 64 bits, and
// nesting of any depth in a section that is skipped.
TEST(SkeletonJsonDialects, LooseButReadableJsonReads)
{
    struct Case {
        std::string json;
        float x;
    };
    // Brackets 3000 deep, placed in an ik section that is not played, so skipping it has to cope
    // with the depth too.
    const std::string deep = std::string(3000, '[') + std::string(3000, ']');
    // Only the last of two equal keys is looked at, so an earlier "one" of the wrong type does no
    // harm, and a final null gives the default 0 instead of the earlier 5. The NUL is appended as
    // a character because a literal turned into a string would end there, and whatever follows it
    // must be ignored.
    const Case cases[] = {
        {"\xEF\xBB\xBF" R"({"bones":[{"name":"root","x":2}]})", 2},
        {std::string(R"({"bones":[{"name":"root","x":7}]})") + '\0' + "\n\1 not JSON", 7},
        {R"({"bones":[{"name":"root","x":1,"x":3}]})", 3},
        {R"({"bones":[{"name":"root","x":"one","x":4}]})", 4},
        {R"({"bones":[{"name":"root","x":5,"x":null}]})", 0},
        {R"({"bones":[{"name":"root","x":100000000000000000000}]})", 1e20f},
        {R"({"bones":[{"name":"root","x":-12345678901234567890123.5e-3,"y":12345678901234567890123}]})",
         -12345678901234567890123.5e-3f},
        {R"({"bones":[{"name":"root","x":6}],"animations":{"a":{"ik":)" + deep + "}}}", 6},
    };
    for (const Case& c : cases) {
        // Cut short because the deeply nested case alone is over 6000 characters long.
        SCOPED_TRACE(c.json.substr(0, 120));
        engine::SkeletonJsonError error;
        RefPtr<SkeletonData> data = SkeletonJson::read(c.json, nullptr, &error);
        ASSERT_TRUE(data) << error.message();
        ASSERT_EQ(data->bones().size(), 1u);
        EXPECT_FLOAT_EQ(data->bones()[0].x, c.x);
    }
    // A long integer is still a number too large where an int is wanted, not a broken file.
    engine::SkeletonJsonError error;
    // The error must point at the event and its key, which shows that the number was parsed and
    // only then found out of range.
    EXPECT_FALSE(SkeletonJson::read(R"({"events":{"e":{"int":-99999999999999999999}}})", nullptr, &error));
    EXPECT_EQ(error.section, "/events/e");
    EXPECT_EQ(error.key, "int");
    // Of skins given twice under one name in the old object form, the last is the one read.
    auto skins = readInline(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],)"
                            R"("skins":{"default":{"s":{"a":{"type":"point"}}},"default":{}}})");
    ASSERT_TRUE(skins);
    ASSERT_EQ(skins->skins().size(), 1u);
    // The first "default" holds a point attachment, which would be counted as skipped if it were
    // read. Zero shows that the empty second one replaced it entirely.
    EXPECT_EQ(skins->skippedAttachments(), 0);
}

// Every attachment that is not drawn is counted under its kind, so a file that draws nothing
// cannot report that nothing was skipped.
TEST(SkeletonJsonAttachments, EverySkippedAttachmentIsCountedByKind)
{
    using engine::SkippedAttachment;
    struct Case {
        const char* attachment;
        SkippedAttachment kind;
    };
    // A missing type means a region, and a region needs both width and height, so a width alone is
    // still without size. The size is checked before the atlas: only the sized region gets as far
    // as lacking its image.
    const Case cases[] = {
        {R"({"type":"mesh","uvs":[0,0,1,0,1,1],"triangles":[0,1,2],"vertices":[0,0,1,0,1,1],"hull":3})",
         SkippedAttachment::Mesh},
        {R"({"type":"linkedmesh","parent":"m"})", SkippedAttachment::LinkedMesh},
        {R"({"type":"boundingbox","vertexCount":0})", SkippedAttachment::BoundingBox},
        {R"({"type":"path","vertexCount":0})", SkippedAttachment::Path},
        {R"({"type":"point","x":1})", SkippedAttachment::Point},
        {R"({"type":"clipping","end":"s"})", SkippedAttachment::Clipping},
        {R"({"type":"hologram"})", SkippedAttachment::UnknownType},
        {R"({"x":1})", SkippedAttachment::RegionWithoutSize},
        {R"({"type":"region","width":4})", SkippedAttachment::RegionWithoutSize},
        {R"({"width":4,"height":4})", SkippedAttachment::RegionWithoutRegion}, // no atlas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        // Twice in one skin, once in another: the counts add up.
        auto data = readInline(
            std::string(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],)") +
            R"("skins":[{"name":"default","attachments":{"s":{"a":)" + c.attachment + R"(,"b":)" +
            c.attachment + R"(}}},{"name":"other","attachments":{"s":{"a":)" + c.attachment + "}}}]}");
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->regions().empty());
        EXPECT_EQ(data->skippedAttachments(), 3);
        // The kind's count equals the total, so nothing was booked under another kind.
        EXPECT_EQ(data->skippedAttachments(c.kind), 3);
    }
}

// A refused file names the object it stopped in (a JSON Pointer) and the member at fault.
TEST(SkeletonJsonErrors, ARefusalNamesTheSectionAndKey)
{
    // This prefix declares names that the cases can refer to, so that each stops at its intended
    // fault. The case with its own "events" works because a repeated key replaces the earlier one.
    const std::string setup = R"({"bones":[{"name":"root"},{"name":"tail","parent":"root"}],)"
                              R"("slots":[{"name":"s","bone":"root"}],"events":{"e":{}},)";
    struct Case {
        std::string json;
        const char* section;
        const char* key;
    };
    // The section is the path to the innermost object or array being read, and the key is the
    // member in it. An unknown name used as a key is itself the key, as with "nope", and an array
    // element is named by its index, as with "1" for "gone". A slash inside a name is escaped as
    // ~1, so "old/skin" becomes old~1skin.
    const Case cases[] = {
        {"{", "", ""},
        {"[]", "", ""},
        {R"({"skeleton":{"spine":"5.0.1"}})", "/skeleton", "spine"},
        {R"({"skeleton":{"width":"wide"}})", "/skeleton", "width"},
        {R"({"bones":{}})", "", "bones"},
        {R"({"bones":[{"name":"root"},{"x":1}]})", "/bones/1", "name"},
        {R"({"bones":[{"name":"root"},{"name":"a","parent":"b"}]})", "/bones/1", "parent"},
        {R"({"bones":[{"name":"root","rotation":1e39}]})", "/bones/0", "rotation"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"nope"}]})", "/slots/0", "bone"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"fff"}]})", "/slots/0",
         "color"},
        {setup + R"("skins":[{"name":"x","attachments":{"nope":{}}}]})", "/skins/0/attachments", "nope"},
        {setup + R"("skins":[{"name":"x","attachments":{"s":{"a":{"width":"w"}}}}]})",
         "/skins/0/attachments/s/a", "width"},
        {setup + R"("skins":{"old/skin":{"s":{"a":{"type":7}}}}})", "/skins/old~1skin/s/a", "type"},
        {setup + R"("skins":[{"name":"x","bones":["root","gone"]}]})", "/skins/0/bones", "1"},
        {setup + R"("events":{"e":{"int":1e20}}})", "/events/e", "int"},
        {setup + R"("animations":{"a":{"bones":{"nope":{}}}}})", "/animations/a/bones", "nope"},
        {setup + R"("animations":{"a":{"bones":{"tail":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "/animations/a/bones/tail/rotate/1", "time"},
        {setup + R"("animations":{"a":{"bones":{"tail":{"rotate":[{"curve":{}},{"time":1}]}}}}})",
         "/animations/a/bones/tail/rotate/0", "curve"},
        {setup + R"("animations":{"a":{"slots":{"s":{"rgba":[{"time":0}]}}}}})",
         "/animations/a/slots/s/rgba/0", "color"},
        {setup + R"("animations":{"a":{"slots":{"s":{"attachment":[{"time":1,"name":5}]}}}}})",
         "/animations/a/slots/s/attachment/0", "name"},
        {setup + R"("animations":{"a":{"events":[{"time":1,"name":"missing"}]}}})", "/animations/a/events/0",
         "name"},
        {setup + R"("animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":1}]}]}}})",
         "/animations/a/drawOrder/0/offsets/0", "offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::SkeletonJsonError error;
        EXPECT_FALSE(SkeletonJson::read(c.json, nullptr, &error));
        EXPECT_EQ(error.section, c.section);
        EXPECT_EQ(error.key, c.key);
        EXPECT_NE(error.reason, "");
        // The message carries both, for a log line.
        EXPECT_NE(error.message().find(c.section), std::string::npos) << error.message();
        EXPECT_NE(error.message().find(c.key), std::string::npos) << error.message();
    }
}

TEST(SkeletonJsonErrors, AFileThatCannotBeReadSaysSo)
{
    engine::SkeletonJsonError error;
    // Needs no fixtures, since the file is meant to be missing. The message has to repeat the
    // path, so that a log line tells which file was asked for.
    EXPECT_FALSE(SkeletonJson::readFile("/no/such/skeleton.json", nullptr, &error));
    EXPECT_NE(error.message().find("/no/such/skeleton.json"), std::string::npos) << error.message();
}
