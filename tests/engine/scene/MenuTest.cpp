/*
 * Presses menu buttons by sending touches through the dispatcher and checks which callbacks run.
 * The menu sits at the centre of the design area, (320, 568), so item positions are offsets from
 * that point. A frame is stepped after building the scene and before touching it. Presses are
 * recorded as tags, which shows both which item fired and how often.
 */
#include "support/EngineFixture.h"

#include "engine/core/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Menu.h"

namespace {

using engine::RefPtr;

class MenuTest : public testing_support::EngineFixture {
protected:
    RefPtr<engine::MenuItemSprite> button(int tag, std::vector<int>* pressed)
    {
        // Four bytes per pixel, all 255, make an opaque white image of 100 x 50, which also sets
        // the size of the touch area.
        auto texture = engine::Texture2D::createWithPixels(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255));
        auto normal = engine::Sprite::createWithTexture(texture.get());
        auto selected = engine::Sprite::createWithTexture(texture.get());
        // The callback keeps the raw pointer, so the vector has to outlive any touch sent to the
        // item.
        auto item = engine::MenuItemSprite::create(normal.get(), selected.get(),
                                                   [pressed](engine::Node* sender) { pressed->push_back(sender->getTag()); });
        item->setTag(tag);
        return item;
    }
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
    // With a width of 100, the buttons cover offsets -150 to -50 and 50 to 150, leaving a gap
    // around the centre.
    left->setPosition(-100, 0);
    right->setPosition(100, 0);
    auto menu = engine::Menu::create({left.get(), right.get()});
    runScene()->addChild(menu.get());
    step();

    engine::Vec2 centre(320, 568);
    // Lifting 10 units higher is still inside the button, which reaches 25 above its middle, so
    // small movements do not lose the press.
    touch(centre + engine::Vec2(100, 0), centre + engine::Vec2(100, 10));
    touch(centre + engine::Vec2(-100, 0), centre + engine::Vec2(300, 300)); // slides off: no press
    touch(centre, centre);                                                 // between the buttons
    EXPECT_EQ(pressed, std::vector<int>({2}));

    right->setEnabled(false);
    touch(centre + engine::Vec2(100, 0), centre + engine::Vec2(100, 0));
    // The list still holds only the first press, so a disabled item adds nothing.
    EXPECT_EQ(pressed, std::vector<int>({2}));
}

TEST_F(MenuTest, ShowsTheSelectedImageWhilePressed)
{
    std::vector<int> pressed;
    auto item = button(7, &pressed);
    auto menu = engine::Menu::create({item.get()});
    runScene()->addChild(menu.get());
    step();
    engine::Touch t;
    t.begin(1, {320, 568});
    director()->getEventDispatcher().dispatchTouchBegan(t);
    EXPECT_TRUE(item->isSelected());
    // The two images swap instead of being drawn over each other.
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // The touch ends without having moved, so the press must not depend on a move event arriving
    // first.
    director()->getEventDispatcher().dispatchTouchEnded(t);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(pressed, std::vector<int>({7}));
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuFromItsCallback)
{
    auto menuHolder = engine::Node::create();
    runScene()->addChild(menuHolder.get());
    auto texture = engine::Texture2D::createWithPixels(10, 10, std::vector<std::uint8_t>(400, 255));
    // The selected image may be null; pressing the item must work with the normal image alone.
    auto item = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(texture.get()).get(), nullptr,
                                               [&](engine::Node*) { menuHolder->removeAllChildren(); });
    item->setPosition(0, 0);
    menuHolder->addChild(engine::Menu::create({item.get()}).get());
    step();
    touch({320, 568}, {320, 568});
    EXPECT_EQ(menuHolder->getChildrenCount(), 0u);
    // One more frame shows that the update and drawing after the removal do not touch the menu
    // that has gone.
    step();
}

} // namespace
