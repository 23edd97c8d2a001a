/*
 * Sends touches through the event dispatcher to menus in a running scene and checks which
 * callbacks run, which image shows and how a press ends when items or menus are removed, paused or
 * disabled. Items made by the fixture append their tag to a vector, so the expected list gives
 * both which item was activated and in what order. A menu without a position of its own sits at
 * the centre of the scene, (320, 568), where most touches land. After adding a menu, the tests run
 * a step before they touch it.
 */
#include "support/EngineFixture.h"

#include "engine/core/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"

#include <functional>

namespace {

using engine::RefPtr;

class MenuTest : public testing_support::EngineFixture {
protected:
    // Makes a 100 by 50 item whose callback appends its tag to `pressed`. The callback keeps the
    // plain pointer, so the vector must still exist whenever the item can be activated.
    RefPtr<engine::MenuItemSprite> button(int tag, std::vector<int>* pressed)
    {
        auto texture =
            engine::Texture2D::createWithPixels(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255));
        auto normal = engine::Sprite::createWithTexture(texture.get());
        auto selected = engine::Sprite::createWithTexture(texture.get());
        auto item =
            engine::MenuItemSprite::create(normal.get(), selected.get(), [pressed](engine::Node* sender) {
                pressed->push_back(sender->getTag());
            });
        item->setTag(tag);
        return item;
    }
    // Plays one finger's whole gesture. The same Touch object goes through all three phases, and a
    // move is sent even when `down` equals `up`.
    void touch(engine::Vec2 down, engine::Vec2 up)
    {
        engine::Touch t;
        t.begin(1, down);
        auto& dispatcher = director()->getEventDispatcher();
        dispatcher.dispatchTouchBegan(t);
        t.moveTo(up);
        dispatcher.dispatchTouchMoved(t);
        dispatcher.dispatchTouchEnded(t);
    }
};

TEST_F(MenuTest, ActivatesTheItemUnderTheFingerWhenItLifts)
{
    std::vector<int> pressed;
    auto left = button(1, &pressed);
    auto right = button(2, &pressed);
    left->setPosition(-100, 0);
    right->setPosition(100, 0);
    auto menu = engine::Menu::create({left.get(), right.get()});
    runScene()->addChild(menu.get());
    step();

    engine::Vec2 centre(320, 568);
    // The lift is 10 above the press but still within the 50 high item, so it counts. Items 100
    // wide at -100 and 100 leave a gap at the centre.
    touch(centre + engine::Vec2(100, 0), centre + engine::Vec2(100, 10));
    touch(centre + engine::Vec2(-100, 0), centre + engine::Vec2(300, 300)); // slides off: no press
    touch(centre, centre);                                                  // between the buttons
    EXPECT_EQ(pressed, std::vector<int>({2}));

    // The disabled item is passed over, so the list still holds just the one press from before.
    right->setEnabled(false);
    touch(centre + engine::Vec2(100, 0), centre + engine::Vec2(100, 0));
    EXPECT_EQ(pressed, std::vector<int>({2}));
}

TEST_F(MenuTest, AnItemScaledToNothingIsHitNowhere)
{
    std::vector<int> pressed;
    auto item = button(1, &pressed);
    auto menu = engine::Menu::create({item.get()});
    // With the menu at the origin, item positions are scene coordinates.
    menu->setPosition(0, 0);
    item->setPosition(320, 320);
    runScene()->addChild(menu.get());
    step();
    // An item whose own hit test covers a fixed area in its parent's space, as a button with a
    // touch area larger than its image has.
    struct FixedArea : engine::MenuItem {
        bool hitTest(engine::Vec2 at) const override
        {
            // Covers 270 to 370 on both axes of the parent. The item's own scale plays no part in
            // this, so at scale 0 the refusal has to come from outside this method.
            return engine::Rect(270, 270, 100, 100).containsPoint(getParent()->convertToNodeSpace(at));
        }
    };
    auto fixed = engine::RefPtr<FixedArea>::adopt(new FixedArea());
    ASSERT_TRUE(fixed->initWithCallback([&](engine::Node*) { pressed.push_back(2); }));
    menu->addChild(fixed);
    // Zero on one axis is enough: the determinant of the scale is the product of the two, 0 * 1 =
    // 0, so no inverse exists to bring a touch into the item's space.
    const float scales[][2] = {{0, 0}, {0, 1}, {1, 0}};
    for (const auto& s : scales) {
        for (engine::MenuItem* scaled :
             {static_cast<engine::MenuItem*>(item.get()), static_cast<engine::MenuItem*>(fixed.get())}) {
            scaled->setScaleX(s[0]);
            scaled->setScaleY(s[1]);
        }
        // (320, 320) is where the items are. (40, 40) and (0, 0) fall within 100 by 50 when read
        // as the item's own coordinates, so they would hit if the point were left unconverted.
        for (engine::Vec2 at : {engine::Vec2(40, 40), engine::Vec2(320, 320), engine::Vec2(0, 0)})
            touch(at, at);
    }
    EXPECT_TRUE(pressed.empty()) << pressed.size() << " taps activated one";
    // The fixed item still has the last scale of the list, {1, 0}, so the tap finds just the
    // sprite item. Below, the two change roles.
    item->setScale(1);
    touch({320, 320}, {320, 320});
    EXPECT_EQ(pressed, std::vector<int>({1}));
    item->setScale(0);
    fixed->setScale(1);
    touch({320, 320}, {320, 320});
    EXPECT_EQ(pressed, std::vector<int>({1, 2}));
}

TEST_F(MenuTest, ShowsTheSelectedImageWhilePressed)
{
    std::vector<int> pressed;
    auto item = button(7, &pressed);
    auto menu = engine::Menu::create({item.get()});
    runScene()->addChild(menu.get());
    step();
    // The phases are sent one by one here because the selected image shows only between the press
    // and the lift.
    engine::Touch t;
    t.begin(1, {320, 568});
    director()->getEventDispatcher().dispatchTouchBegan(t);
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    director()->getEventDispatcher().dispatchTouchEnded(t);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(pressed, std::vector<int>({7}));
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuFromItsCallback)
{
    auto menuHolder = engine::Node::create();
    runScene()->addChild(menuHolder.get());
    auto texture = engine::Texture2D::createWithPixels(10, 10, std::vector<std::uint8_t>(400, 255));
    // Runs while the menu is still handling the lift, and the holder has the only lasting
    // reference to that menu. The menu must therefore not rely on its own members once the
    // callback returns.
    auto item =
        engine::MenuItemSprite::create(engine::Sprite::createWithTexture(texture.get()).get(), nullptr,
                                       [&](engine::Node*) { menuHolder->removeAllChildren(); });
    item->setPosition(0, 0);
    menuHolder->addChild(engine::Menu::create({item.get()}).get());
    step();
    touch({320, 568}, {320, 568});
    EXPECT_EQ(menuHolder->getChildrenCount(), 0u);
    // A frame after the removal brings out anything that still refers to the menu.
    step();
}

TEST_F(MenuTest, AnItemRemovedWhilePressedIsNeitherUsedNorActivated)
{
    // Presses the item, removes it, lifts the finger (moving it first when `move`). With `holdItem`
    // false the menu held the only reference, so the item is freed at the removal (the sanitizers
    // watch). Without a move, the lift finds the removed item still the pressed one.
    auto pressRemoveAndLift = [this](bool holdItem, bool move) {
        SCOPED_TRACE(testing::Message() << "holdItem " << holdItem << ", move " << move);
        std::vector<int> pressed;
        RefPtr<engine::MenuItemSprite> held = button(3, &pressed);
        // A plain pointer adds no reference. The item may be freed when it is removed, so nothing
        // after the removal reads this.
        engine::MenuItemSprite* item = held.get();
        auto menu = engine::Menu::create({held});
        if (!holdItem) held.reset();
        runScene()->addChild(menu);
        step();

        engine::Touch t;
        t.begin(1, {320, 568});
        auto& dispatcher = director()->getEventDispatcher();
        dispatcher.dispatchTouchBegan(t);
        EXPECT_EQ(menu->getSelectedItem(), item);
        item->removeFromParent();
        // The selection must be cleared by the removal itself, as the lift below would otherwise
        // act on an item that may no longer exist.
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        if (move) {
            t.moveTo({321, 569});
            dispatcher.dispatchTouchMoved(t);
        }
        dispatcher.dispatchTouchEnded(t);
        EXPECT_TRUE(pressed.empty());
        // Drops the scene so that the next run starts with an empty one.
        director()->reset();
        // The item's callback still points to the local `pressed`, which ends here, so the caller
        // may look at the item's state but must not activate it.
        return held;
    };
    for (bool move : {true, false}) {
        RefPtr<engine::MenuItemSprite> survivor = pressRemoveAndLift(true, move);
        // Being removed ends the pressed look too, so the item could be added again unselected.
        EXPECT_FALSE(survivor->isSelected());
        pressRemoveAndLift(false, move);
    }
}

TEST_F(MenuTest, AMenuWithATouchPriorityListensOnlyWhileItRuns)
{
    std::vector<int> pressed;
    auto& dispatcher = director()->getEventDispatcher();
    engine::Scene* scene = runScene();
    // The count before the menu exists is the level it must return to whenever the menu is out of
    // the tree.
    const std::size_t before = dispatcher.listenerCount();
    {
        auto menu = engine::Menu::create({button(4, &pressed)});
        // A menu with its own touch priority has to drop its listener on leaving the tree and
        // register again on coming back. The count checks the first, the second 4 in the list
        // checks the other.
        menu->setTouchPriority(-10);
        scene->addChild(menu);
        step();
        touch({320, 568}, {320, 568});
        EXPECT_EQ(pressed, std::vector<int>({4}));

        // The list is not checked until after the next touch as well: a press heard while paused
        // or while out of the tree would add a second 4.
        menu->pause();
        touch({320, 568}, {320, 568});
        menu->resume();
        menu->removeFromParentAndCleanup(false); // kept alive here, but out of the tree
        EXPECT_EQ(dispatcher.listenerCount(), before);
        touch({320, 568}, {320, 568});
        EXPECT_EQ(pressed, std::vector<int>({4}));
        scene->addChild(menu);
        step();
        touch({320, 568}, {320, 568});
        EXPECT_EQ(pressed, std::vector<int>({4, 4}));
        menu->removeFromParent();
    }
    // The menu is gone: nothing may call back into it.
    EXPECT_EQ(dispatcher.listenerCount(), before);
    touch({320, 568}, {320, 568});
    EXPECT_EQ(pressed, std::vector<int>({4, 4}));
}

TEST_F(MenuTest, ATouchThatEndsWhileTheMenuCannotHearItLeavesTheMenuFree)
{
    // The menu is paused, or its listener held, while a finger is down: the lift never reaches it.
    struct Case {
        const char* how;
        // `hold` stops the menu from hearing touches and `release` lets it hear them again. One
        // case pauses the whole node, the other just its listeners.
        std::function<void(engine::Menu&)> hold, release;
    };
    auto& dispatcher = director()->getEventDispatcher();
    const Case cases[] = {
        {"paused", [](engine::Menu& m) { m.pause(); }, [](engine::Menu& m) { m.resume(); }},
        {"listeners held", [&](engine::Menu& m) { dispatcher.pauseEventListenersForTarget(&m); },
         [&](engine::Menu& m) { dispatcher.resumeEventListenersForTarget(&m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<int> pressed;
        auto item = button(9, &pressed);
        auto menu = engine::Menu::create({item});
        runScene()->addChild(menu);
        step();
        engine::Touch t;
        t.begin(1, {320, 568});
        dispatcher.dispatchTouchBegan(t);
        c.hold(*menu);
        // The menu took the press but does not hear this lift, so on release it must not go on
        // waiting for touch 1.
        dispatcher.dispatchTouchEnded(t);
        c.release(*menu);
        EXPECT_TRUE(pressed.empty());

        // A new finger at the same place. A menu that still thought touch 1 was down would refuse
        // it, as it does a second finger while the first presses.
        engine::Touch next;
        next.begin(2, {320, 568});
        dispatcher.dispatchTouchBegan(next);
        EXPECT_EQ(menu->getSelectedItem(), item.get());
        dispatcher.dispatchTouchEnded(next);
        EXPECT_EQ(pressed, std::vector<int>({9}));
        EXPECT_FALSE(item->isSelected());
        // The next case gets a fresh scene, without this menu in the way of its touches.
        director()->reset();
    }
}

TEST_F(MenuTest, ASecondFingerIsRefusedWhileTheFirstStillPresses)
{
    std::vector<int> pressed;
    auto item = button(6, &pressed);
    auto menu = engine::Menu::create({item});
    runScene()->addChild(menu);
    step();
    auto& dispatcher = director()->getEventDispatcher();
    engine::Touch first, second;
    first.begin(1, {320, 568});
    // Both fingers are on the same item, so the second is refused because of the first and not
    // because of where it is. Its lift neither activates the item nor ends the pressed look.
    second.begin(2, {320, 568});
    dispatcher.dispatchTouchBegan(first);
    dispatcher.dispatchTouchBegan(second);
    dispatcher.dispatchTouchEnded(second);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(item->isSelected());
    dispatcher.dispatchTouchEnded(first);
    EXPECT_EQ(pressed, std::vector<int>({6}));
}

TEST_F(MenuTest, AnItemWhoseImagesWereRemovedStillChangesState)
{
    std::vector<int> pressed;
    auto item = button(5, &pressed);
    auto menu = engine::Menu::create({item});
    runScene()->addChild(menu);
    step();
    // The images are children of the item, so this takes them from under it. The state changes
    // that follow must cope with having no image to show or hide.
    item->removeAllChildren(); // the game took the images away
    item->selected();
    item->unselected();
    item->setEnabled(false);
    auto texture = engine::Texture2D::createWithPixels(8, 8, std::vector<std::uint8_t>(256, 255));
    item->setNormalImage(engine::Sprite::createWithTexture(texture));
    // A count of one shows that the new image is attached and that no old one came back with it.
    EXPECT_EQ(item->getChildrenCount(), 1u);
    EXPECT_EQ(item->getNormalImage()->getParent(), item.get());
}

TEST_F(MenuTest, AToggleStepsToItsNextStateBeforeItsCallbackReadsIt)
{
    std::vector<int> pressed;
    auto on = button(0, &pressed);
    auto off = button(1, &pressed);
    std::vector<unsigned> seen;
    auto toggle = engine::MenuItemToggle::createWithCallback(
        [&](engine::Node* sender) {
            // The index is read inside the callback, so it shows whether the step came first. From
            // state 0, three presses give 1, 0, 1: the second wraps round from the last state.
            seen.push_back(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {on.get(), nullptr, off.get()});
    ASSERT_TRUE(toggle);
    // Three states were passed and two are counted, since the null one is skipped. A list of
    // nothing but null gives no toggle at all, as the last check shows.
    EXPECT_EQ(toggle->getSubItemCount(), 2u);
    EXPECT_EQ(toggle->getContentSize(), engine::Size(100, 50));
    auto menu = engine::Menu::create({toggle.get()});
    runScene()->addChild(menu.get());
    step();

    // Only the current state is in the tree, and it fills the toggle.
    EXPECT_EQ(toggle->getSelectedItem(), on.get());
    EXPECT_EQ(on->getParent(), toggle.get());
    EXPECT_EQ(off->getParent(), nullptr);
    EXPECT_EQ(on->getBoundingBox(), engine::Rect(0, 0, 100, 50));

    engine::Touch t;
    t.begin(1, {320, 568});
    // The press is passed on to the state being shown. This gesture is the first of the three
    // presses counted below.
    director()->getEventDispatcher().dispatchTouchBegan(t);
    EXPECT_TRUE(on->isSelected());
    director()->getEventDispatcher().dispatchTouchEnded(t);
    touch({320, 568}, {320, 568});
    touch({320, 568}, {320, 568});
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off.get());
    EXPECT_EQ(on->getParent(), nullptr);
    // The state that was pressed and then replaced must not keep its pressed look, or it would
    // show when its turn comes again.
    EXPECT_FALSE(on->isSelected());
    // The sub-items' own callbacks are not the toggle's.
    EXPECT_TRUE(pressed.empty());

    // With two states the valid indexes are 0 and 1; 5 is ignored and the current state stays.
    toggle->setSelectedIndex(5);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    // A disabled toggle neither steps nor calls back, so three entries remain.
    touch({320, 568}, {320, 568});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(off->isEnabled());
    toggle->setSelectedIndex(0);
    EXPECT_FALSE(on->isEnabled()) << "a state shown on a disabled toggle is disabled too";

    EXPECT_FALSE(engine::MenuItemToggle::createWithCallback(nullptr, {nullptr}));
}

} // namespace
