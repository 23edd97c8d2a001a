/*
 * Checks how FingerTouches turns the platform's finger ids into touches with ids of their own and
 * sends them through the event dispatcher. The fixture's listener logs each phase with its touch
 * id, so a whole gesture reads as one list of strings. Touch ids count up from 1 and are not used
 * again when a finger returns.
 */
#include "support/EngineFixture.h"

#include "engine/core/EventDispatcher.h"
#include "engine/platform/FingerTouches.h"

#include <gmock/gmock.h>

namespace {

using namespace engine;

class FingerTouchesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, which is what brings its later phases to this listener.
        listener->onTouchBegan = [this](Touch* t, Event*) {
            log.push_back("began " + std::to_string(t->getId()));
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { log.push_back("moved " + std::to_string(t->getId())); };
        listener->onTouchEnded = [this](Touch* t, Event*) { log.push_back("ended " + std::to_string(t->getId())); };
        listener->onTouchCancelled = [this](Touch* t, Event*) {
            log.push_back("cancelled " + std::to_string(t->getId()));
        };
        director()->getEventDispatcher().addEventListenerWithFixedPriority(listener.get(), 1);
    }

    RefPtr<EventListenerTouchOneByOne> listener;
    std::vector<std::string> log;
    FingerTouches fingers{director()->getEventDispatcher()};
};

TEST_F(FingerTouchesTest, ACancelledFingerIsHeardAsACancelNotAnEnd)
{
    fingers.down(7, {10, 10});
    fingers.moved(7, {12, 10});
    fingers.cancelled(7, {14, 10});
    fingers.moved(7, {16, 10}); // gone: nothing more
    fingers.up(7, {16, 10});
    EXPECT_THAT(log, testing::ElementsAre("began 1", "moved 1", "cancelled 1"));
    EXPECT_EQ(fingers.fingersDown(), 0u);
}

TEST_F(FingerTouchesTest, AFingerDownAgainEndsItsOldTouchAsCancelledFirst)
{
    fingers.down(3, {10, 10});
    fingers.down(4, {50, 50});
    // Finger 3 still holds touch 1, so that touch is cancelled before touch 3 begins; finger 4
    // keeps touch 2 throughout.
    fingers.down(3, {20, 20}); // its up was lost
    fingers.up(3, {20, 20});
    fingers.up(4, {50, 50});
    EXPECT_THAT(log, testing::ElementsAre("began 1", "began 2", "cancelled 1", "began 3", "ended 3", "ended 2"));
    EXPECT_FALSE(director()->getEventDispatcher().hasClaim(listener.get(), 1)) << "the old touch's claim is gone";
    EXPECT_EQ(fingers.fingersDown(), 0u);
}

TEST_F(FingerTouchesTest, StandInTouchesTakeIdsNoFingerHas)
{
    // Takes an id from the same counter the fingers use, so the next finger gets the number after
    // it.
    const int mouse = fingers.newTouchId();
    fingers.down(1, {0, 0});
    EXPECT_THAT(log, testing::ElementsAre("began " + std::to_string(mouse + 1)));
}

} // namespace
