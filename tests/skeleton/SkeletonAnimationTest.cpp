/*
 * Plays a fixture skeleton in known time steps and checks what its listeners hear, where its bones
 * stand and which vertices it draws. The fixture loads the data and makes a node from it; a test
 * then sets an animation on a numbered track and moves time on with update, or with step when the
 * node hangs in a running scene. Results come back through a shared log, the bones, or a renderer
 * that is filled anew for each drawing. The expected numbers rest on the skeleton file: walk lasts
 * 1 s with events at 0.25 and 0.9, and bob lifts the body from 10 to 14.
 */
#include "SkeletonTestSupport.h"
#include "support/EngineFixture.h"

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::RefPtr;
using engine::SkeletonAnimation;
using engine::SkeletonEvent;

namespace {

// Gives each test a node of its own, so tracks, skins and listeners do not carry over from one
// test to the next.
class SkeletonAnimationTest : public testing_support::EngineFixture {
protected:
    // The engine comes up first, then the fixture files, then the skeleton that is read from them.
    // The ASSERTs end a test whose data did not load before its body can use a null node.
    void SetUp() override
    {
        EngineFixture::SetUp();
        skeleton_test::useFixtures();
        data = skeleton_test::loadFixture(skeleton_test::kSkeleton42);
        ASSERT_TRUE(data);
        node = SkeletonAnimation::createWithData(data.get());
        ASSERT_TRUE(node);
    }
    // Undoes SetUp in reverse: the node goes while the fixtures and the engine are still there.
    void TearDown() override
    {
        node = nullptr;
        skeleton_test::dropFixtures();
        EngineFixture::TearDown();
    }

    // Listeners that write down what they hear: "complete walk", "step", ...
    void listen(SkeletonAnimation& target)
    {
        // Both listeners write to the one log, so the order of its entries is the order of the
        // calls across both kinds. They capture the fixture and not the target, so a test may
        // listen to a node it made itself.
        target.setCompleteListener(
            [this](int, const std::string& animation) { log.push_back("complete " + animation); });
        target.setEventListener(
            [this](int, const std::string&, const SkeletonEvent& e) { log.push_back(e.name); });
    }
    // Hands over the log and leaves it empty, so each expectation covers just what was heard since
    // the last take.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // The bone's local y, not its world y. The index from the data is used unchecked, so the name
    // has to be one the skeleton has.
    float boneY(const char* name) { return node->getSkeleton().bones()[data->findBone(name)].y; }

    // One frame drawn into a renderer of its own.
    const engine::Renderer& drawn()
    {
        // beginFrame drops the previous drawing. The result refers to the fixture's one renderer,
        // so the next call overwrites it; a test that compares two drawings copies the vertices
        // first.
        renderer.beginFrame();
        node->visit(renderer, engine::AffineTransform::identity(), true);
        return renderer;
    }

    RefPtr<engine::SkeletonData> data;
    RefPtr<SkeletonAnimation> node;
    std::vector<std::string> log;
    engine::Renderer renderer;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(SkeletonAnimationTest, EventsFireInTheUpdateThatReachesThem)
{
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    listen(*node);
    // walk: "step" at 0.25, "landing" at 0.9, 1 s long; updates of 1/8 s end exactly on 0.25 and 1.
    std::vector<std::pair<int, Log>> heard;
    // 0.125 is exact in binary, so the sums carry no rounding. Update 2 lands on 0.25, update 8
    // goes from 0.875 to 1.0 and so passes the landing at 0.9 and the end, and the second loop
    // repeats this at 10 and 16. Update 17 shows that the end met exactly at 2.0 is not reported
    // again.
    for (int update = 1; update <= 17; ++update) {
        node->update(0.125f);
        // Silent updates leave no entry, so an event that came one update early or late changes
        // the number beside it.
        if (!log.empty()) heard.emplace_back(update, take());
    }
    const std::vector<std::pair<int, Log>> expected = {
        {2, {"step"}},
        {8, {"landing", "complete walk"}},
        {10, {"step"}},
        {16, {"landing", "complete walk"}},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(SkeletonAnimationTest, AtALoopWrapEventsBeforeThenCompleteThenEventsAfter)
{
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    listen(*node);
    node->update(0.8f);
    EXPECT_EQ(take(), (Log{"step"}));
    // The span is played in the order of the animation: landing at 0.9, the end at 1.0, then step
    // at 0.25 of the new loop, which has reached 0.3.
    node->update(0.5f); // 0.8 -> 1.3
    EXPECT_EQ(take(), (Log{"landing", "complete walk", "step"}));
    // An update of no time fires nothing, even though the last one had just passed an event.
    node->update(0.0f);
    EXPECT_EQ(take(), Log{});
    // Several loops in one update report one wrap.
    node->update(3.f); // 1.3 -> 4.3
    // Loop ends at 2, 3 and 4 are passed, yet one is told: the rest of the loop from 0.3 on, one
    // completion, then the new loop from its start to 0.3. A listener that counts loops would
    // therefore count too few after a long frame.
    EXPECT_EQ(take(), (Log{"landing", "complete walk", "step"}));
}

TEST_F(SkeletonAnimationTest, EventListenerSeesTheKeysValues)
{
    // Copies of what the listener was given, so the checks can run after the update is over.
    struct Heard {
        int track;
        std::string animation, name, string, audio;
        int intValue;
        float floatValue, volume, time;
    };
    std::vector<Heard> heard;
    node->setEventListener([&](int track, const std::string& animation, const SkeletonEvent& e) {
        heard.push_back({track, animation, e.name, e.stringValue, e.audioPath, e.intValue, e.floatValue,
                         e.volume, e.time});
    });
    // Track 2 and not 0, so that a track number left at its default would be noticed.
    ASSERT_TRUE(node->setAnimation(2, "walk", false));
    // One update over the whole second passes both events, which arrive in order of time.
    node->update(1.f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].track, 2);
    EXPECT_EQ(heard[0].animation, "walk");
    EXPECT_EQ(heard[0].name, "step");
    EXPECT_EQ(heard[0].intValue, 1);
    EXPECT_FLOAT_EQ(heard[0].floatValue, 0.5f);
    EXPECT_EQ(heard[0].string, "s");
    EXPECT_FLOAT_EQ(heard[0].time, 0.25f);
    EXPECT_EQ(heard[1].name, "landing");
    EXPECT_EQ(heard[1].string, "thud");
    EXPECT_EQ(heard[1].audio, "landing.ogg");
    EXPECT_FLOAT_EQ(heard[1].volume, 0.5f);
}

TEST_F(SkeletonAnimationTest, NonLoopingAnimationCompletesOnceAndHoldsItsLastFrame)
{
    ASSERT_TRUE(node->setAnimation(0, "bob", false));
    listen(*node);
    // Three updates reach 0.9 s, just short of bob's end; the fourth, to 1.2 s, passes it.
    for (int i = 0; i < 3; ++i)
        node->update(0.3f);
    EXPECT_EQ(take(), Log{"step"}); // 0.9 s: not finished yet
    node->update(0.3f);
    EXPECT_EQ(take(), Log{"complete bob"});
    // Three more seconds after the end bring neither a second completion nor a repeated step.
    for (int i = 0; i < 10; ++i)
        node->update(0.3f);
    EXPECT_EQ(take(), Log{});
    // The finished animation stays on its track and goes on posing the body at 14, where the setup
    // pose has 10.
    EXPECT_FLOAT_EQ(boneY("body"), 14);
    EXPECT_EQ(node->getCurrentAnimation(0), data->findAnimation("bob"));
}

TEST_F(SkeletonAnimationTest, EventAtTimeZeroFiresOnTheFirstUpdateAndAfterEachWrap)
{
    // The event named zero carries no time and so sits at 0. The last event, at 1, is what gives
    // this animation its length.
    auto zero = engine::SkeletonJson::read(R"({"bones":[{"name":"root"}],"events":{"zero":{},"end":{}},
        "animations":{"a":{"events":[{"name":"zero"},{"time":1,"name":"end"}]}}})",
                                           nullptr);
    ASSERT_TRUE(zero);
    auto loop = SkeletonAnimation::createWithData(zero.get());
    listen(*loop);
    ASSERT_TRUE(loop->setAnimation(0, "a", true));
    // The first update counts its starting moment as reached; without that, an event at 0 would be
    // skipped on the first play.
    loop->update(0.5f);
    EXPECT_EQ(take(), Log{"zero"});
    // Ends exactly on 1.0, which is also 0 of the next loop, so the end, the completion and the
    // new loop's first event all fall in this update.
    loop->update(0.5f);
    EXPECT_EQ(take(), (Log{"end", "complete a", "zero"}));
    // From 1.0 to 1.5 nothing is due: the event at 0 has been told and is not told twice.
    loop->update(0.5f);
    EXPECT_EQ(take(), Log{});
}

TEST_F(SkeletonAnimationTest, AnimationSetInAListenerStartsAtTheNextUpdate)
{
    ASSERT_TRUE(node->setAnimation(0, "bob", false));
    // Called from within update, while bob's track is being reported, so the node has to cope with
    // its track being replaced underneath it.
    node->setCompleteListener(
        [this](int track, const std::string&) { node->setAnimation(track, "walk", true); });
    node->setEventListener(
        [this](int, const std::string&, const SkeletonEvent& e) { log.push_back(e.name); });
    node->update(1.f);
    EXPECT_EQ(take(), Log{"step"}); // bob's; nothing from walk yet
    // The track already names walk, although no time has been played on it.
    EXPECT_EQ(node->getCurrentAnimation(0), data->findAnimation("walk"));
    EXPECT_FLOAT_EQ(boneY("body"), 14); // still bob's last frame
    node->update(0.3f);
    EXPECT_EQ(take(), Log{"step"}); // walk's at 0.25
    // walk leaves the body's height alone, so with bob gone the body falls back to its setup value
    // of 10 and does not stay at 14.
    EXPECT_FLOAT_EQ(boneY("body"), 10);
}

TEST_F(SkeletonAnimationTest, ListenersMayReplaceOrDropThemselvesOrTheNode)
{
    int first = 0, second = 0;
    // The listener is overwritten while it is still running. It counts first and replaces itself
    // last, so it touches none of its captures afterwards.
    node->setCompleteListener([&](int, const std::string&) {
        ++first;
        node->setCompleteListener([&](int, const std::string&) { ++second; });
    });
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    // Each update is one whole loop of walk and so one completion: the first goes to the old
    // listener, the second to its replacement.
    node->update(1.f);
    node->update(1.f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    node->setCompleteListener([&](int, const std::string&) { node->setCompleteListener(nullptr); });
    node->update(1.f);
    node->update(1.f); // no listener left: nothing to call

    // A node that removes itself from the tree inside its own listener, its last reference gone.
    engine::Scene* scene = runScene();
    auto parent = engine::Node::create();
    scene->addChild(parent.get());
    auto child = SkeletonAnimation::createWithData(data.get());
    // From here the parent shares ownership. Once child is cleared below, the parent's reference
    // is the one that keeps the node, and raw is good until the node is removed.
    parent->addChild(child.get());
    SkeletonAnimation* raw = child.get();
    child = nullptr;
    bool called = false;
    raw->setEventListener([&](int, const std::string&, const SkeletonEvent&) {
        // Set before the removal, since removeFromParent may take away the last reference and,
        // with the node, this listener.
        called = true;
        raw->removeFromParent();
    });
    ASSERT_TRUE(raw->setAnimation(0, "walk", true));
    // The frames have to carry walk past its first event at 0.25 s. Afterwards raw may dangle, so
    // the checks ask the parent instead.
    step(30);
    EXPECT_TRUE(called);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(SkeletonAnimationTest, SettingAnAnimationReplacesAndRestartsTheTrack)
{
    listen(*node);
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    node->update(0.5f);
    EXPECT_EQ(take(), Log{"step"});
    // Setting the same animation again is a restart, not a no-op. Had the track gone on from 0.5
    // to 0.8, no event would have been due; the step heard below shows it began at 0.
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    node->update(0.3f);
    EXPECT_EQ(take(), Log{"step"}); // from the start again

    // A refused call returns false and leaves the running track untouched. Valid tracks run from 0
    // to kMaxTracks - 1, so -1 and kMaxTracks are the first values outside on either side.
    EXPECT_FALSE(node->setAnimation(0, "no such animation", true));
    EXPECT_FALSE(node->setAnimation(-1, "bob", true));
    EXPECT_FALSE(node->setAnimation(engine::AnimationState::kMaxTracks, "bob", true));
    EXPECT_EQ(node->getCurrentAnimation(0), data->findAnimation("walk"));
    node->update(0.7f); // the walk goes on: 0.3 -> 1.0
    EXPECT_EQ(take(), (Log{"landing", "complete walk"}));

    ASSERT_TRUE(node->setAnimation(0, "bob", false));
    node->update(0.6f);
    EXPECT_EQ(take(), Log{"step"});
    EXPECT_FLOAT_EQ(boneY("body"), 14);

    // An empty track has no current animation, and the next update poses the body without it.
    node->clearTrack(0);
    node->update(0.1f);
    EXPECT_EQ(node->getCurrentAnimation(0), nullptr);
    EXPECT_FLOAT_EQ(boneY("body"), 10); // the setup pose
}

TEST_F(SkeletonAnimationTest, TracksLayerUp)
{
    ASSERT_TRUE(node->setAnimation(0, "bob", false));
    // The higher track changes just what it keys: walk stretches the tail, while the body keeps
    // the 14 that bob gives it on track 0.
    ASSERT_TRUE(node->setAnimation(1, "walk", true));
    node->update(0.5f);
    EXPECT_FLOAT_EQ(boneY("body"), 14);
    EXPECT_FLOAT_EQ(node->getSkeleton().bones()[data->findBone("tail")].scaleX, 1.5f);
}

TEST_F(SkeletonAnimationTest, TimeScale)
{
    listen(*node);
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    node->setTimeScale(0.5f);
    // 0.4 s at half speed is 0.2 s, short of the step at 0.25. The next 0.1 s adds 0.05 and lands
    // on it.
    node->update(0.4f); // 0.2 s of animation
    EXPECT_EQ(take(), Log{});
    node->update(0.1f);
    EXPECT_EQ(take(), Log{"step"});
    node->setTimeScale(0);
    for (int i = 0; i < 100; ++i)
        node->update(0.1f);
    EXPECT_EQ(take(), Log{});
    node->setTimeScale(-3); // counts as stopped, never as running backwards
    node->update(1.f);
    EXPECT_EQ(take(), Log{});
    // 0.2 + 0.05: neither the ten seconds at scale 0 nor the one at -3 moved the time.
    EXPECT_FLOAT_EQ(node->getState().getCurrent(0)->animationTime, 0.25f);
}

TEST_F(SkeletonAnimationTest, RunsWithTheSceneAndPausesWithTheNode)
{
    engine::Scene* scene = runScene();
    scene->addChild(node.get());
    listen(*node);
    ASSERT_TRUE(node->setAnimation(0, "walk", true));
    // The running scene drives the node here, with no direct call to update. Twelve frames of 1/60
    // s stop just before the step at 0.25.
    step(12, 1.f / 60); // 0.2 s
    EXPECT_EQ(take(), Log{});
    node->pause();
    // Two seconds, enough for two loops of walk if the pause did not hold.
    step(120, 1.f / 60);
    EXPECT_EQ(take(), Log{});
    // Compared with a tolerance, because 1/60 is not exact in binary and twelve of them add up
    // with rounding.
    EXPECT_NEAR(node->getState().getCurrent(0)->trackTime, 0.2, 1e-4);
    node->resume();
    // Another 0.1 s takes the track from 0.2 to 0.3 and past the step. The time spent paused is
    // not made up.
    step(6, 1.f / 60);
    EXPECT_EQ(take(), Log{"step"});
}

TEST_F(SkeletonAnimationTest, SetupPoseComesBackAtOnce)
{
    ASSERT_TRUE(node->setAnimation(0, "bob", false));
    node->update(0.6f);
    EXPECT_FLOAT_EQ(boneY("body"), 14);
    // No update follows: the local and the world position both have to be back when the call
    // returns.
    node->setToSetupPose();
    EXPECT_FLOAT_EQ(boneY("body"), 10);
    EXPECT_FLOAT_EQ(node->getSkeleton().bones()[data->findBone("body")].worldY, 10);
}

// Setup pose, default skin: tail (page 1, additive), body (page 1), no hat, glow (page 2, screen),
// no cape. Slots next to each other on one page share a batch, additive and normal alike (both
// premultiplied, the additive one with alpha 0); a screen slot keeps its own blend.
TEST_F(SkeletonAnimationTest, DrawsRegionsBatchedByPageAndBlend)
{
    auto& textures = engine::TextureCache::getInstance();
    const engine::Texture2D* page1 = textures.getTextureForKey("skel/fish.png").get();
    // Nearest filtering: a texture of the atlas's own.
    const engine::Texture2D* page2 = textures.addUnpackedImage("skel/fish2.png", false).get();
    // What one batch is compared by. A region is four vertices, so the counts below are regions
    // times four.
    struct Batch {
        const engine::Texture2D* texture;
        engine::BlendFunc blend;
        std::uint32_t vertices;
    };
    using engine::BlendFactor::One;
    const engine::BlendFunc normalPma = engine::BlendFunc::alphaPremultiplied(),
                            screen{One, engine::BlendFactor::OneMinusSrcColor};
    auto batchesOf = [](const engine::Renderer& r) {
        std::vector<Batch> out;
        for (const auto& b : r.batches())
            out.push_back({b.texture.get(), b.blend, b.vertexCount});
        return out;
    };
    // Draws anew on each call. The sizes are compared first because the loop indexes both lists; a
    // failing ASSERT leaves this lambda, and the test goes on with its next line.
    auto expectBatches = [&](const std::vector<Batch>& expected) {
        auto actual = batchesOf(drawn());
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].texture, expected[i].texture);
            EXPECT_EQ(actual[i].blend, expected[i].blend);
            EXPECT_EQ(actual[i].vertices, expected[i].vertices);
        }
    };
    // Tail and body make 8 vertices on page 1. The glow changes both texture and blend, so it
    // starts a batch of its own.
    expectBatches({{page1, normalPma, 8}, {page2, screen, 4}});
    // With alpha 0 the premultiplied blend keeps all of what is behind and adds the colour on top,
    // which is how an additive slot can share a batch with normal ones.
    EXPECT_EQ(drawn().vertices()[0].color.a, 0) << "the additive tail adds";
    ASSERT_TRUE(node->setSkin("red")); // adds the hat after the body, and the cape
    // The cape uses the same page and blend as the first batch but comes after the glow. Joining
    // them would change the drawing order, so it gets a third batch.
    expectBatches({{page1, normalPma, 12}, {page2, screen, 4}, {page1, normalPma, 4}});
    node->setAnimation(0, "order", false);
    node->update(0.5f); // the tail moves after the body and the hat, still before the glow
    expectBatches({{page1, normalPma, 12}, {page2, screen, 4}, {page1, normalPma, 4}});

    // Turning the slot outlines on adds no vertices to the renderer: five regions still make 20.
    node->setDebugSlotsEnabled(true);
    EXPECT_EQ(drawn().vertices().size(), 20u);
}

TEST_F(SkeletonAnimationTest, NodeTransformAndTintReachTheVertices)
{
    node->setPosition(100, 200);
    node->setColor({128, 255, 255});
    node->setOpacity(128);
    const engine::Renderer& r = drawn();
    ASSERT_EQ(r.vertices().size(), 12u);
    // Regions follow each other in drawing order, four vertices each, so the tail has 0 to 3 and
    // the body 4 to 7, from bottom left to top right. The body is 64 x 60: x runs from 100 - 32 to
    // 100 + 32, and y from 200 to 260.
    const engine::Vertex& bodyBottomLeft = r.vertices()[4];
    EXPECT_NEAR(bodyBottomLeft.position.x, 68, 1e-3);
    EXPECT_NEAR(bodyBottomLeft.position.y, 200, 1e-3);
    EXPECT_NEAR(r.vertices()[7].position.x, 132, 1e-3);
    EXPECT_NEAR(r.vertices()[7].position.y, 260, 1e-3);
    EXPECT_FLOAT_EQ(bodyBottomLeft.texCoord.x, 0);
    EXPECT_FLOAT_EQ(bodyBottomLeft.texCoord.y, 60 / 64.f);
    // A premultiplied page: colour times alpha.
    EXPECT_EQ(bodyBottomLeft.color, (engine::Color4B{64, 128, 128, 128}));
    // The glow page is not premultiplied, but its screen blend takes the colour as it is, so the
    // colour comes premultiplied too, the attachment's own alpha (0x80) with the rest.
    EXPECT_EQ(r.vertices()[8].color, (engine::Color4B{32, 64, 64, 64}));

    // A node with no opacity is left out altogether and does not send transparent vertices.
    node->setOpacity(0);
    EXPECT_TRUE(drawn().vertices().empty());
}

TEST_F(SkeletonAnimationTest, AnimatedColourAndAttachmentsReachTheDrawing)
{
    ASSERT_TRUE(node->setAnimation(0, "paint", false));
    // A quarter of a second in, colour has gone from 1 to 0.75 and alpha from 1 to 0.875. Their
    // product is about 0.656, and 255 times that gives the 167 expected below.
    node->update(0.25f);
    const engine::Renderer& r = drawn();
    ASSERT_EQ(r.vertices().size(), 12u);
    // A quarter of the way from white to half-transparent black, premultiplied: 0.75 x 0.875;
    // the tail is additive, so its alpha is 0.
    EXPECT_EQ(r.vertices()[0].color, (engine::Color4B{167, 167, 167, 0}));
    // Now at 0.55, past the key that takes the tail's attachment away. Its four vertices go, and
    // body and glow leave 8.
    node->update(0.3f); // the tail is hidden from 0.5
    EXPECT_EQ(drawn().vertices().size(), 8u);
}

TEST_F(SkeletonAnimationTest, SkinSwitchChangesWhatIsDrawn)
{
    ASSERT_TRUE(node->setSkin("blue"));
    std::vector<engine::Vertex> blue = drawn().vertices();
    // Tail, body, hat and glow. The hat is third in the drawing order, so its vertices start at 8.
    ASSERT_EQ(blue.size(), 16u);
    EXPECT_FLOAT_EQ(blue[8].texCoord.y, 32 / 64.f); // hat_blue's bottom edge
    ASSERT_TRUE(node->setSkin("red"));
    std::vector<engine::Vertex> red = drawn().vertices();
    // Four more than blue, because red brings the cape as well.
    ASSERT_EQ(red.size(), 20u);
    EXPECT_FLOAT_EQ(red[8].texCoord.y, 16 / 64.f);
    // An unknown skin is refused and the red one stays on, hat and cape included.
    EXPECT_FALSE(node->setSkin("green"));
    EXPECT_EQ(drawn().vertices().size(), 20u);
}

TEST_F(SkeletonAnimationTest, PagesWithoutImagesDrawNothingButStillAnimate)
{
    // The textures have to go before the skeleton is read again: the data that SetUp loaded was
    // made while they were there.
    engine::TextureCache::getInstance().removeAllTextures();
    auto blind = skeleton_test::loadFixture(skeleton_test::kSkeleton42);
    ASSERT_TRUE(blind);
    auto plain = SkeletonAnimation::createWithData(blind.get());
    listen(*plain);
    ASSERT_TRUE(plain->setAnimation(0, "walk", false));
    plain->update(1.f);
    EXPECT_EQ(take(), (Log{"step", "landing", "complete walk"}));
    renderer.beginFrame();
    plain->visit(renderer, engine::AffineTransform::identity(), true);
    EXPECT_TRUE(renderer.vertices().empty());
}

TEST_F(SkeletonAnimationTest, DataIsSharedThroughTheCache)
{
    auto a = SkeletonAnimation::createWithFile(skeleton_test::kSkeleton42, skeleton_test::kAtlas);
    auto b = SkeletonAnimation::createWithFile(skeleton_test::kSkeleton42, skeleton_test::kAtlas);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
    // A file that cannot be read, or null data, gives no node at all rather than an empty one.
    EXPECT_FALSE(SkeletonAnimation::createWithFile("skel/missing.json", skeleton_test::kAtlas));
    EXPECT_FALSE(SkeletonAnimation::createWithData(nullptr));
}

// A skeleton nobody sees waits to be posed: its listeners hear the same, and once shown (or
// looked at) it draws and holds the pose one that was shown all along has, a listener's new
// animation included.
TEST_F(SkeletonAnimationTest, AHiddenSkeletonPosesLateButTheSame)
{
    // One way of being unseen and its undoing. Both functions take the parent and the node, since
    // one case hides the parent and the others the node itself.
    struct Case {
        const char* what;
        void (*hide)(engine::Node& parent, SkeletonAnimation& node);
        void (*show)(engine::Node& parent, SkeletonAnimation& node);
    } cases[] = {
        {"itself invisible", [](engine::Node&, SkeletonAnimation& n) { n.setVisible(false); },
         [](engine::Node&, SkeletonAnimation& n) { n.setVisible(true); }},
        {"its parent invisible", [](engine::Node& p, SkeletonAnimation&) { p.setVisible(false); },
         [](engine::Node& p, SkeletonAnimation&) { p.setVisible(true); }},
        {"at opacity 0", [](engine::Node&, SkeletonAnimation& n) { n.setOpacity(0); },
         [](engine::Node&, SkeletonAnimation& n) { n.setOpacity(255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two nodes on the same data under separate parents, so that hiding one parent cannot
        // touch the other.
        auto shownParent = engine::Node::create(), hiddenParent = engine::Node::create();
        auto shown = SkeletonAnimation::createWithData(data.get());
        auto hidden = SkeletonAnimation::createWithData(data.get());
        shownParent->addChild(shown);
        hiddenParent->addChild(hidden);
        std::vector<std::string> shownLog, hiddenLog;
        for (auto [node, log] : {std::pair{shown.get(), &shownLog}, std::pair{hidden.get(), &hiddenLog}}) {
            SkeletonAnimation* self = node;
            // Changes the animation during an update, so the hidden node has to carry a switch
            // from bob to walk into the pose it works out later.
            node->setCompleteListener([self, log](int track, const std::string& animation) {
                log->push_back("complete " + animation);
                self->setAnimation(track, "walk", true);
            });
            node->setEventListener(
                [log](int, const std::string&, const SkeletonEvent& e) { log->push_back(e.name); });
            ASSERT_TRUE(node->setAnimation(0, "bob", false));
        }
        c.hide(*hiddenParent, *hidden);
        auto drawnOf = [this](engine::Node& parent) {
            renderer.beginFrame();
            parent.visit(renderer, engine::AffineTransform::identity(), true);
            return std::vector<engine::Vertex>(renderer.vertices().begin(), renderer.vertices().end());
        };
        // The times reached are 0.3, 0.7, 1.05 and 1.25. bob ends in the third update; the fourth
        // gives walk its first 0.2 s, too little for its step, which is why the log closes with
        // the completion.
        for (float dt : {0.3f, 0.4f, 0.35f, 0.2f}) {
            shown->update(dt);
            hidden->update(dt);
            EXPECT_EQ(hiddenLog, shownLog);
            EXPECT_TRUE(drawnOf(*hiddenParent).empty());
            const auto& bones = shown->getSkeleton().bones();
            // Asking for the skeleton is enough to get an up-to-date pose, hidden or not.
            const auto& late = hidden->getSkeleton().bones();
            ASSERT_EQ(late.size(), bones.size());
            for (std::size_t b = 0; b < bones.size(); ++b) {
                EXPECT_FLOAT_EQ(late[b].y, bones[b].y) << "after " << dt;
                EXPECT_FLOAT_EQ(late[b].worldY, bones[b].worldY);
            }
        }
        EXPECT_EQ(shownLog, (Log{"step", "complete bob"}));
        // One more update with nobody asking for the bones, since the checks above have already
        // brought the pose up to date. The drawing after show has to catch up by itself.
        hidden->update(0.1f);
        shown->update(0.1f);
        c.show(*hiddenParent, *hidden);
        const std::vector<engine::Vertex> expected = drawnOf(*shownParent), actual = drawnOf(*hiddenParent);
        ASSERT_EQ(actual.size(), expected.size());
        // Two empty drawings would match as well and prove nothing.
        ASSERT_FALSE(actual.empty());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_FLOAT_EQ(actual[i].position.x, expected[i].position.x);
            EXPECT_FLOAT_EQ(actual[i].position.y, expected[i].position.y);
            EXPECT_EQ(actual[i].color, expected[i].color);
        }
    }
}
