// A steady main loop allocates nothing: every heap allocation in this process is counted.
#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/AllocationCounter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace engine;

// Runs 200 animated, scheduled sprites until every container and action has been through a full
// cycle, then requires 600 further frames without one heap allocation.
TEST(SteadyFrame, TheMainLoopAllocatesNothingOnceWarm)
{
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::create("alloc").get());
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);

    auto scene = Scene::create();
    director->runWithScene(scene.get());
    // Four bytes for each of the 4 by 4 pixels make the 64 values. All sprites share this one
    // texture, which lets them be drawn together.
    auto texture = Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    for (int i = 0; i < 200; ++i) {
        auto sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(static_cast<float>(i), static_cast<float>(i));
        scene->addChild(sprite.get(), i % 7);
        // One pass of the sequence lasts 2 s and ends where it began, in both position and
        // opacity. The 120 warm-up frames therefore cover it once, so each action has been started
        // before counting begins.
        sprite->runAction(
            RepeatForever::create(
                Sequence::create({MoveBy::create(0.5f, {10, 0}).get(), FadeTo::create(0.5f, 100).get(),
                                  MoveBy::create(0.5f, {-10, 0}).get(), FadeTo::create(0.5f, 255).get()})
                    .get())
                .get());
        sprite->schedule([](float) {}, "tick");
    }
    scene->addChild(LayerColor::create({10, 20, 30, 128}).get(), -1);
    scene->scheduleUpdate();

    for (int i = 0; i < 120; ++i)
        director->mainLoop(1.f / 60); // warm up
    long long before = testing_support::heapAllocations();
    ::operator delete(::operator new(16)); // the counter must see this one, or the test below proves nothing
    ASSERT_EQ(testing_support::heapAllocations() - before, 1);
    // Takes the count again, since the probe above has already raised it.
    before = testing_support::heapAllocations();
    for (int i = 0; i < 600; ++i)
        director->mainLoop(1.f / 60);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_EQ(backend.lastDrawCalls, 2u); // the colour layer, then every sprite of one texture
    director->reset();
    // The backend lives on this function's stack, so the renderer must let go of it before the
    // function returns.
    director->getRenderer().setBackend(nullptr);
}

TEST(SteadyFrame, PausingAndResumingNodesAllocatesNothingOnceWarm)
{
    // The run pauses and resumes its world, skeletons and capsule lights in the middle of frames.
    Director* director = Director::getInstance();
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    auto scene = Scene::create();
    director->runWithScene(scene.get());
    std::vector<RefPtr<Node>> nodes;
    // Each node carries an action, a keyed callback and a per-frame update, so pausing it touches
    // all three kinds of work.
    for (int i = 0; i < 50; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
        node->schedule([](float) {}, "tick");
        node->scheduleUpdate();
        nodes.push_back(node);
    }
    // Runs one frame with every node paused and one with every node resumed, so that both changes
    // are taken through the main loop.
    auto cycle = [&] {
        for (auto& node : nodes)
            node->pause();
        director->mainLoop(1.f / 60);
        for (auto& node : nodes)
            node->resume();
        director->mainLoop(1.f / 60);
    };
    for (int i = 0; i < 10; ++i)
        cycle(); // warm up
    long long before = testing_support::heapAllocations();
    for (int i = 0; i < 100; ++i)
        cycle();
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    director->reset();
    director->getRenderer().setBackend(nullptr);
}

// A node carried from one parent to another (leaving and rejoining the tree), pausing and resuming,
// and running the same finished actions again: what a scrolling strip does to its items.
TEST(SteadyFrame, NodesMovingBetweenParentsAndActionsStoppedAndRunAgainAllocateNothingOnceWarm)
{
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::create("alloc").get());
    NullRenderBackend backend;
    director->getRenderer().setBackend(&backend);
    auto scene = Scene::create();
    director->runWithScene(scene.get());
    auto left = Node::create();
    auto right = Node::create();
    scene->addChild(left);
    scene->addChild(right);

    auto texture = Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255));
    auto item = Node::create();
    auto picture = Sprite::createWithTexture(texture.get());
    item->addChild(picture);
    picture->addChild(Sprite::createWithTexture(texture.get()));
    picture->scheduleUpdate();
    item->schedule([](float) {}, "tick");
    left->addChild(item);
    // These action objects are made once and run again in every round, so the rounds themselves
    // create no actions.
    auto grow = ScaleTo::create(0.05f, 1.3f);
    auto shrink = ScaleTo::create(0.05f, 0.6f);
    // A counter's label stops everything and starts its pop at every change.
    auto badge = Node::create();
    scene->addChild(badge);
    // The zero-length first step puts the scale back to 1, so each pop grows from the same size
    // whatever the badge was left at.
    RefPtr<Action> pop = Sequence::create({ScaleTo::create(0, 1), ScaleTo::create(0.05f, 1.5f)});
    RefPtr<Action> settle = ScaleTo::create(0.05f, 1);

    // Even rounds put the item under left and run shrink and settle, odd rounds put it under right
    // and run grow and pop. The five frames after resuming last about 0.083 s, longer than the
    // 0.05 s actions, so each has ended before the next round.
    auto round = [&](int i) {
        RefPtr<Node> held(item);
        // Passing false removes the item without cleanup, so its scheduled work goes with it to
        // the next parent and is not set up anew.
        item->removeFromParentAndCleanup(false);
        (i % 2 ? right : left)->addChild(item, i % 5, i);
        // Both are stopped before either is run again, as the same object is reused. In round 0
        // neither has run yet, so stopAction must also accept an action that is not running.
        picture->stopAction(grow);
        picture->stopAction(shrink);
        picture->runAction(i % 2 ? grow : shrink);
        badge->stopAllActions();
        badge->runAction(i % 2 ? pop : settle);
        item->pause();
        director->mainLoop(1.f / 60);
        item->resume();
        for (int f = 0; f < 5; ++f)
            director->mainLoop(1.f / 60);
    };
    // Six rounds go through both parents and all five z orders from i % 5. The last has i = 5,
    // which is odd, so the picture ends at the 1.3 of grow.
    for (int i = 0; i < 6; ++i)
        round(i); // warm up
    EXPECT_FLOAT_EQ(picture->getScale(), 1.3f);
    const long long before = testing_support::heapAllocations();
    for (int i = 0; i < 60; ++i)
        round(i);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    // The last counted round has i = 59, again odd: the item sits under right, and grow and pop
    // have left the scales at 1.3 and 1.5. This shows that the reused actions really ran.
    EXPECT_EQ(item->getParent(), right.get());
    EXPECT_FLOAT_EQ(picture->getScale(), 1.3f);
    EXPECT_FLOAT_EQ(badge->getScale(), 1.5f);
    director->reset();
    director->getRenderer().setBackend(nullptr);
}

// Stands in for real audio output: it numbers its plays from 1 and reports every sound as still
// playing, so no sound ever comes to an end by itself.
class CountingAudio final : public AudioBackend {
public:
    int play(const std::string& path, bool, float) override
    {
        // Once the first play has given the string its room, assigning the same path again reuses
        // it, so the backend adds nothing to the allocation count.
        lastPath = path;
        return ++plays;
    }
    AudioState getState(int) override { return AudioState::Playing; }
    void setVolume(int, float) override {}
    float getVolume(int) override { return 1; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void stopAll() override {}
    std::string lastPath;
    int plays = 0;
};

// Puts the same relative file name in two folders, so that a repeated play can be checked for
// allocations and a change of asset root for finding the other copy.
TEST(SteadyFrame, ASoundPlayedAgainAllocatesNothingAndFollowsTheAssetFolders)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("gillwick-audio-" + std::to_string(::getpid()));
    for (const char* folder : {"first", "second"}) {
        fs::create_directories(base / folder / "sounds");
        std::ofstream(base / folder / "sounds" / "a-sound-with-a-long-name.ogg") << "ogg";
    }
    auto& files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so its settings are saved here and put back at the
    // end for the tests that follow.
    const std::string savedRoot = files.getAssetRoot();
    const auto savedPaths = files.getSearchPaths();
    // With no search paths, the asset root alone decides which copy is found.
    files.setSearchPaths({});
    files.setAssetRoot((base / "first").string());
    CountingAudio audio;
    AudioEngine::setBackend(&audio);
    // The name is too long for the usual small-string storage, so even one copy of it during a
    // play would be counted. Building it once here keeps the loop from making a temporary string.
    const std::string name = "sounds/a-sound-with-a-long-name.ogg";

    // The first play does the one-time work and is left out of the count. With the 100 that
    // follow, the backend has seen 101 plays.
    ASSERT_GE(AudioEngine::play2d(name), 0);
    const long long before = testing_support::heapAllocations();
    for (int i = 0; i < 100; ++i)
        AudioEngine::play2d(name);
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_EQ(audio.plays, 101);
    EXPECT_EQ(audio.lastPath, (base / "first" / name).string());

    // The name has already been played from the first folder, so a path remembered from then must
    // not outlast the change of root.
    files.setAssetRoot((base / "second").string());
    AudioEngine::play2d(name);
    EXPECT_EQ(audio.lastPath, (base / "second" / name).string()) << "found again under the new root";
    EXPECT_EQ(AudioEngine::play2d("sounds/missing.ogg"), AudioEngine::kInvalidAudioId);

    // Detached before audio goes out of scope, since the engine was given its bare address.
    AudioEngine::setBackend(nullptr);
    files.setAssetRoot(savedRoot);
    files.setSearchPaths(savedPaths);
    fs::remove_all(base);
}

} // namespace
