// Fingers by pointer id: each finger's move, end and cancel reach the listeners that claimed that
// finger, so a second finger can neither hold a button down nor move it.
#include "android/jni/TouchTracker.h"

#include "support/EngineFixture.h"

#include "engine/core/EventListener.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace {

using gillwick::android::TouchTracker;

// The item gets no position of its own in SetUp(), so the tests rely on the menu placing it under
// this point, and on (100, 100) missing it.
const engine::Vec2 kOnButton{320, 568};
const engine::Vec2 kElsewhere{100, 100};

class TouchTrackerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto texture =
            engine::Texture2D::createWithPixels(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255));
        auto item = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(texture), nullptr,
                                                   [this](engine::Node*) { ++presses; });
        // A bare pointer: the local reference ends with SetUp(), and from then on the menu in the
        // scene must keep the item alive.
        button = item.get();
        runScene()->addChild(engine::Menu::create({item}));
        step();
    }

    // Records every touch event with its finger's id, claiming every touch without swallowing it.
    void listenToAll()
    {
        auto listener = engine::EventListenerTouchOneByOne::create();
        auto note = [this](const char* phase) {
            // phase is kept as a pointer, not copied, so note() must be given string literals.
            return [this, phase](engine::Touch* t, engine::Event*) {
                seen.push_back(std::string(phase) + std::to_string(t->getId()));
            };
        };
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            seen.push_back("began" + std::to_string(t->getId()));
            // Claiming the finger is what brings its later move, end and cancel here; with false
            // the log would stop at "began".
            return true;
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        // A negative priority is heard before the scene's own listeners, so the log fills even for
        // touches the menu then takes.
        director()->getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    }

    // Built with the fixture, before SetUp() runs, so the dispatcher must already exist then and
    // still be the scene's one afterwards.
    TouchTracker fingers{director()->getEventDispatcher()};
    engine::MenuItem* button = nullptr;
    int presses = 0;
    std::vector<std::string> seen;
};

TEST_F(TouchTrackerTest, ASecondFingerDoesNotKeepTheButtonPressed)
{
    fingers.began(0, kOnButton);
    fingers.began(1, kElsewhere);
    EXPECT_TRUE(button->isSelected());
    // Finger 1 is still down here. The press has to count on the lift of the finger that claimed
    // the button, not when the last finger leaves.
    fingers.ended(0, kOnButton);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(presses, 1);
    fingers.ended(1, kElsewhere);
    EXPECT_EQ(presses, 1);

    // The menu takes the next tap as usual.
    fingers.began(5, kOnButton);
    fingers.ended(5, kOnButton);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(fingers.fingersDown(), 0);
}

TEST_F(TouchTrackerTest, AnotherFingerMovingOrLiftingLeavesThePressAlone)
{
    fingers.began(3, kOnButton);
    fingers.began(7, kElsewhere);
    // The menu follows finger 3 only. If it took moves from whichever finger came last, this one,
    // far off the button, would deselect it.
    fingers.moved(7, {600, 1100});
    fingers.ended(7, {600, 1100});
    EXPECT_TRUE(button->isSelected()) << "finger 3 is still on the button";
    EXPECT_EQ(presses, 0);
    // Ten to the right is still on the 100 wide button, so the lift counts as a press.
    fingers.moved(3, kOnButton + engine::Vec2(10, 0));
    fingers.ended(3, kOnButton + engine::Vec2(10, 0));
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchTrackerTest, EachEventReachesItsOwnFinger)
{
    listenToAll();
    fingers.began(0, kOnButton);
    fingers.began(1, kElsewhere);
    // The moves come in the opposite order to the downs, so a tracker that matched fingers by
    // order instead of id would log the wrong numbers.
    fingers.moved(1, kElsewhere);
    fingers.moved(0, kOnButton);
    fingers.cancelled(1);
    fingers.ended(0, kOnButton);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began0", "began1", "moved1", "moved0", "cancelled1", "ended0"}));
}

TEST_F(TouchTrackerTest, CancellingTheButtonsFingerReleasesItWithoutAPress)
{
    fingers.began(0, kOnButton);
    fingers.began(1, kElsewhere);
    fingers.cancelled(0);
    EXPECT_FALSE(button->isSelected());
    // The button's finger was cancelled, so the lift of the other one must not be taken for its
    // release.
    fingers.ended(1, kElsewhere);
    EXPECT_EQ(presses, 0);

    fingers.began(0, kOnButton);
    fingers.began(1, kElsewhere);
    fingers.cancelAll();
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(fingers.fingersDown(), 0);
    fingers.ended(0, kOnButton); // already gone: ignored
    EXPECT_EQ(presses, 0);
}

TEST_F(TouchTrackerTest, EventsForFingersThatAreNotDownAreIgnored)
{
    listenToAll();
    fingers.moved(4, kOnButton);
    fingers.ended(4, kOnButton);
    fingers.cancelled(4);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(presses, 0);
}

TEST_F(TouchTrackerTest, ADownForAFingerAlreadyDownCancelsTheOldTouchFirst)
{
    listenToAll();
    fingers.began(2, kOnButton);
    // The tracker cancels the first touch before it starts the second. The menu lets go and claims
    // again, so one lift gives one press.
    fingers.began(2, kOnButton); // the host lost the "up"
    fingers.ended(2, kOnButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"began2", "cancelled2", "began2", "ended2"}));
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchTrackerTest, FingersPastTheLimitAreIgnored)
{
    listenToAll();
    // The bound is inclusive: one finger more than the limit goes down, and the last id is the one
    // refused.
    for (int id = 0; id <= TouchTracker::kMaxPointers; ++id)
        fingers.began(id, kElsewhere);
    EXPECT_EQ(fingers.fingersDown(), TouchTracker::kMaxPointers);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(TouchTracker::kMaxPointers));
    // The refused finger was never tracked, so its lift must not reach the listener either.
    fingers.ended(TouchTracker::kMaxPointers, kElsewhere);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(TouchTracker::kMaxPointers));
    fingers.ended(0, kElsewhere);
    // Id 42 shows that the limit is on how many fingers are down at once, not on the value of an
    // id.
    fingers.began(42, kElsewhere); // a freed slot takes a new finger
    EXPECT_EQ(fingers.fingersDown(), TouchTracker::kMaxPointers);
}

} // namespace
