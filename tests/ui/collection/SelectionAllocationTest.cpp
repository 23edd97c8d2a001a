// Scrolling the skin strip allocates nothing once every item has been built: fingers dragging and
// flinging it end to end and back, the arrow keys stepping it, items lifted and put back, labels and
// buttons changing. Every heap allocation of this process is counted through a replaced operator new.
#include "support/AllocationCounter.h"
#include "support/QuietAudio.h"
#include "ui/collection/SelectionTestSupport.h"

namespace {

using selectiontest::Finger;

class CollectionAllocationTest : public selectiontest::SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        engine::AudioEngine::setBackend(&quiet);
    }
    testing_support::QuietAudio quiet;
};

TEST_F(CollectionAllocationTest, ScrollingTheWholeStripBackAndForthAllocatesNothing)
{
    record().unlockSkinAt(48);
    record().unlockSkinAt(54);
    open();
    int fingerId = 10;
    // One pass: a slow drag to the last item and back, a fling each way, the arrow keys.
    auto pass = [&] {
        Finger slow(++fingerId);
        slow.down(screenCentre());
        for (int i = 1; i <= 700; ++i) {
            slow.moveTo(screenCentre() - engine::Vec2(15.f * static_cast<float>(i), 0));
            step();
        }
        slow.up();
        step(30);
        Finger back(++fingerId);
        back.down(screenCentre());
        for (int i = 1; i <= 700; ++i) {
            back.moveTo(screenCentre() + engine::Vec2(15.f * static_cast<float>(i), 0));
            step();
        }
        back.up();
        step(30);
        for (float direction : {-1.f, 1.f}) {
            Finger fling(++fingerId);
            fling.down(screenCentre());
            fling.moveTo(screenCentre() + engine::Vec2(direction * 30, 0));
            fling.moveTo(screenCentre() + engine::Vec2(direction * 200, 0));
            fling.up();
            step(30);
        }
        for (int i = 0; i < 8; ++i) {
            selectiontest::pressKey(engine::KeyCode::Right);
            step(6);
        }
        for (int i = 0; i < 8; ++i) {
            selectiontest::pressKey(engine::KeyCode::Left);
            step(6);
        }
        step(30);
    };
    pass(); // every item has been lifted, every label text laid out
    long long before = testing_support::heapAllocations();
    ::operator delete(::operator new(16)); // the counter sees this one, or the test proves nothing
    ASSERT_EQ(testing_support::heapAllocations() - before, 1);
    before = testing_support::heapAllocations();
    pass();
    EXPECT_EQ(testing_support::heapAllocations() - before, 0);
    EXPECT_TRUE(screen->isShown());
    EXPECT_GT(quiet.plays, 100) << "the strip went past every item, each with its sound";
}

} // namespace
