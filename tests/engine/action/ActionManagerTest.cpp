#include "support/EngineFixture.h"

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

class ActionManagerTest : public testing_support::EngineFixture {
protected:
    ActionManager& manager() { return director()->getActionManager(); }

    // `count` nodes in the running scene, each moving.
    std::vector<RefPtr<Node>> movingNodes(int count)
    {
        std::vector<RefPtr<Node>> nodes;
        Scene* scene = runScene();
        for (int i = 0; i < count; ++i) {
            auto node = Node::create();
            scene->addChild(node);
            node->runAction(MoveBy::create(10, {100, 0}));
            nodes.push_back(node);
        }
        return nodes;
    }
};

// An action whose stop() runs a callback, as a game action may.
class StopHook : public ActionInterval {
public:
    static RefPtr<StopHook> create(std::function<void()> onStop)
    {
        auto action = make<StopHook>(10);
        action->onStop_ = std::move(onStop);
        return action;
    }
    // Done in its first step.
    static RefPtr<StopHook> brief(std::function<void()> onStop)
    {
        auto action = make<StopHook>(0);
        action->onStop_ = std::move(onStop);
        return action;
    }
    void stop() override
    {
        ActionInterval::stop();
        if (auto hook = std::exchange(onStop_, nullptr)) hook();
    }
    RefPtr<Action> clone() const override { return create(onStop_); }

private:
    std::function<void()> onStop_;
};

TEST_F(ActionManagerTest, RemoveAllActionsStopsEveryTarget)
{
    auto nodes = movingNodes(5);
    step();
    manager().removeAllActions();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0u);
    }
    float before = nodes.back()->getPositionX();
    step(10);
    EXPECT_EQ(nodes.back()->getPositionX(), before);
}

TEST_F(ActionManagerTest, AStopThatStartsOrRemovesActionsIsSafe)
{
    auto nodes = movingNodes(3);
    Node* earlier = nodes[0].get();
    Node* stopped = nodes[1].get();
    Node* bystander = nodes[2].get();
    // Stopping one action of the middle node removes the first node's actions and starts a new
    // one there, while the manager is in the middle of removing the middle node's actions.
    stopped->runAction(StopHook::create([&] {
        earlier->stopAllActions();
        earlier->runAction(MoveBy::create(1, {0, 60}));
    }));
    stopped->runAction(MoveBy::create(10, {0, 10}));
    step();
    stopped->stopAllActions();
    EXPECT_EQ(stopped->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(earlier->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(bystander->getNumberOfRunningActions(), 1u);
    step(30);
    EXPECT_NEAR(earlier->getPositionY(), 30, 1e-3);
    EXPECT_GT(bystander->getPositionX(), 10 * 31 / 60.f - 1e-3);
}

TEST_F(ActionManagerTest, ReleasingAnActionMayDestroyAnotherTarget)
{
    Scene* scene = runScene();
    auto owner = Node::create();
    scene->addChild(owner);
    // The only reference to `victim` is held by the owner's action: removing that action
    // destroys the victim, whose own actions go while the manager is still busy.
    {
        auto victim = Node::create();
        victim->runAction(MoveBy::create(10, {1, 0}));
        owner->runAction(CallFuncN::create([victim](Node*) {}));
        owner->runAction(MoveBy::create(10, {1, 0}));
    }
    auto other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, {60, 0}));
    owner->stopAllActions();
    step(30);
    EXPECT_NEAR(other->getPositionX(), 30, 1e-3);
}

TEST_F(ActionManagerTest, AnActionThatStopsEveryActionOfItsOwnTargetEndsThatTargetsFrame)
{
    Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    // The call is done after its step and sits before a move in the node's list, which the
    // stop empties under the manager's walk.
    node->runAction(CallFuncN::create([](Node* self) { self->stopAllActions(); }));
    node->runAction(MoveBy::create(1, {60, 0}));
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 0) << "the move was stopped before its first step";
    // The node keeps its place in the manager and moves again at once.
    node->runAction(MoveBy::create(1, {60, 0}));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionManagerTest, AnEntryRemovedDuringAFrameComesBackWithTheNewPauseState)
{
    // A node destroyed in a frame may hand its address to a node made in the same frame; the
    // manager must not give the newcomer the old one's pause.
    Scene* scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    manager().addAction(MoveBy::create(1, {10, 0}).get(), node.get(), true);
    auto trigger = Node::create();
    scene->addChild(trigger);
    trigger->runAction(CallFunc::create([&] {
        manager().removeAllActionsFromTarget(node.get());
        manager().addAction(MoveBy::create(1, {60, 0}).get(), node.get(), false);
    }));
    step(31);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionManagerTest, AnActionEndingItsTargetFromItsStopLeavesTheManagerSound)
{
    struct Case {
        const char* name;
        std::function<void(Node*)> end;
    };
    const Case cases[] = {
        {"stops every action", [](Node* node) { node->stopAllActions(); }},
        {"leaves with cleanup", [](Node* node) { node->removeFromParentAndCleanup(true); }},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        scene->addChild(node);
        // A stop before leaves the manager an emptied list with room, which the hook's stop swaps
        // in under the walk.
        RefPtr<Action> earlier = MoveBy::create(10, {1, 0});
        node->runAction(earlier);
        node->stopAllActions();
        ASSERT_EQ(earlier->referenceCount(), 1);
        Node* raw = node.get();
        node->runAction(StopHook::brief([&] { c.end(raw); }));
        auto bystander = Node::create();
        scene->addChild(bystander);
        bystander->runAction(MoveBy::create(1, {60, 0}));
        step();
        EXPECT_EQ(earlier->referenceCount(), 1) << "an action let go twice";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        step(29);
        EXPECT_NEAR(bystander->getPositionX(), 30, 1e-3);
        if (!node->getParent()) scene->addChild(node);
        node->runAction(MoveBy::create(1, {60, 0}));
        step(30);
        EXPECT_NEAR(node->getPositionX(), 30, 1e-3) << "the target moves again";
    }
}

TEST_F(ActionManagerTest, AnActionStartedDuringTheUpdateBeginsNextFrameOnEveryNode)
{
    Scene* scene = runScene();
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        nodes.back()->runAction(DelayTime::create(100)); // each node has its entry, in this order
    }
    RefPtr<Node> fresh = Node::create(); // no entry yet
    scene->addChild(fresh);
    // The middle node's call starts the same move on a node before it, itself, one after it and
    // one the manager has never seen.
    nodes[1]->runAction(CallFunc::create([&] {
        for (Node* node : {nodes[0].get(), nodes[1].get(), nodes[2].get(), fresh.get()})
            node->runAction(MoveBy::create(1, {60, 0}));
    }));
    step();
    for (Node* node : {nodes[0].get(), nodes[1].get(), nodes[2].get(), fresh.get()})
        EXPECT_EQ(node->getPositionX(), 0) << "no step in the frame that started it";
    step(30);
    const char* names[] = {"before", "itself", "after", "new"};
    Node* moved[] = {nodes[0].get(), nodes[1].get(), nodes[2].get(), fresh.get()};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(moved[i]->getPositionX(), 30, 1e-3) << names[i];
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime)
{
    Scene* scene = runScene();
    auto first = Node::create();
    auto second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    RefPtr<Action> move = MoveBy::create(1, {60, 0});
    EXPECT_EQ(first->runAction(move), move.get());
    step(10);
    EXPECT_DEBUG_DEATH(
        {
            EXPECT_EQ(second->runAction(move), nullptr) << "a second target is refused";
            EXPECT_EQ(first->runAction(move), nullptr) << "and so is the same one again";
        },
        "one node at a time");
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), first.get());
    step(20);
    EXPECT_NEAR(first->getPositionX(), 30, 1e-3) << "the first node's move went on undisturbed";
    EXPECT_EQ(second->getPositionX(), 0);
    step(30);
    // Once done, or stopped, it may run again anywhere.
    EXPECT_EQ(second->runAction(move), move.get());
    second->stopAction(move);
    EXPECT_EQ(first->runAction(move), move.get());
}

} // namespace
