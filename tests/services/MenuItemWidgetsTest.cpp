// The three button widgets: sinking decorations, grey items that still answer, and the growing
// button with its larger touch area.
#include "services/WidgetTestSupport.h"

#include "game/services/MenuItemAutoGray.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"

#include "engine/core/Touch.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Menu.h"

namespace {

using gillwick::GraySprite;
using gillwick::MenuItemAutoGray;
using gillwick::MenuItemImageButton;
using gillwick::MenuItemSameImage;
using namespace widgettest;

class MenuItemWidgetsTest : public WidgetTest {
protected:
    // Runs the time as frames of 0.01 s, so 0.05 becomes five frames. Adding 0.5 before the cast
    // rounds to the nearest count; a product just under a whole number would otherwise lose a
    // frame.
    void frames(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i)
            director->mainLoop(0.01f);
    }
    // A complete tap: press and release at the same point, with no frame run in between.
    void touch(engine::Vec2 at)
    {
        engine::Touch t;
        t.begin(1, at);
        auto& dispatcher = director->getEventDispatcher();
        dispatcher.dispatchTouchBegan(t);
        dispatcher.dispatchTouchEnded(t);
    }
};

TEST_F(MenuItemWidgetsTest, ImageButtonDecorationsSinkWhilePressed)
{
    addFrame("button.png");
    addFrame("button_click.png");
    auto item = MenuItemImageButton::create();
    ASSERT_TRUE(item);
    item->setNormalImage(engine::Sprite::createWithSpriteFrameName("button.png").get());
    item->setSelectedImage(engine::Sprite::createWithSpriteFrameName("button_click.png").get());
    auto label = engine::Node::create();
    label->setPosition(20, 10);
    auto icon = engine::Node::create();
    icon->setPosition(5, 12);
    item->addChild(label.get());
    item->addChild(icon.get());
    // The middle slot is left null on purpose: the press and release below must cope with a gap
    // between two decorations.
    item->setDecorations(label.get(), nullptr, icon.get());

    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Pressing lowers each decoration by 3 from wherever it stood, 10 to 7 and 12 to 9, and leaves
    // x alone. The release has to restore the exact starting heights, or repeated presses would
    // make them drift.
    EXPECT_FLOAT_EQ(label->getPositionY(), 7);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 9);
    EXPECT_FLOAT_EQ(label->getPositionX(), 20);
    item->unselected();
    EXPECT_FLOAT_EQ(label->getPositionY(), 10);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 12);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 20));
}

TEST_F(MenuItemWidgetsTest, ImageButtonReleaseWithoutPressLeavesDecorationsAlone)
{
    auto item = MenuItemImageButton::create();
    auto label = engine::Node::create();
    label->setPosition(20, 10);
    item->addChild(label.get());
    item->setDecorations(label.get());
    // No selected() came first, so there is no sink to undo. Lifting by 3 regardless would leave
    // the label at 13.
    item->unselected();
    EXPECT_FLOAT_EQ(label->getPositionY(), 10);
}

TEST_F(MenuItemWidgetsTest, AutoGrayMadeWithImagesIsGreyUntilColoured)
{
    addFrame("b.png");
    addFrame("b_click.png");
    auto item = MenuItemAutoGray::create("b.png", "b_click.png");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isGrayed());
    // The casts prove that the item built its images as GraySprite, which is what lets one call on
    // the item switch both. The pointers are borrowed from the item and stay usable while it keeps
    // these images.
    auto* normal = dynamic_cast<GraySprite*>(item->getNormalImage());
    auto* selected = dynamic_cast<GraySprite*>(item->getSelectedImage());
    ASSERT_TRUE(normal);
    ASSERT_TRUE(selected);
    EXPECT_TRUE(normal->isGrayed());
    EXPECT_TRUE(selected->isGrayed());

    item->setColored();
    EXPECT_FALSE(item->isGrayed());
    EXPECT_FALSE(normal->isGrayed());
    EXPECT_FALSE(selected->isGrayed());

    // Greying the item has to reach GraySprite's own greying, which also drops the children of the
    // image. Anything attached to a button image is therefore lost when the button turns grey.
    normal->addChild(engine::Node::create().get());
    item->setGrayed();
    EXPECT_TRUE(item->isGrayed());
    EXPECT_TRUE(normal->isGrayed());
    EXPECT_EQ(normal->getChildrenCount(), 0u);
}

TEST_F(MenuItemWidgetsTest, AutoGrayFormsAndAnEmptyItem)
{
    addFrame("b.png");
    addFrame("b_click.png");
    addFrame("b_off.png");
    int calls = 0;
    auto counting = [&calls](engine::Node*) { ++calls; };
    // One row for each way of calling create(), with the images it should produce and whether the
    // item starts grey. Rows with a normal image start grey; those without one do not.
    struct Case {
        const char* what;
        engine::RefPtr<MenuItemAutoGray> item;
        bool selected, disabled, grey;
    } cases[] = {
        {"none", MenuItemAutoGray::create(), false, false, false},
        {"normal", MenuItemAutoGray::create("b.png"), false, false, true},
        {"normal+callback", MenuItemAutoGray::create("b.png", counting), false, false, true},
        {"normal+selected", MenuItemAutoGray::create("b.png", "b_click.png"), true, false, true},
        {"all three", MenuItemAutoGray::create("b.png", "b_click.png", "b_off.png"), true, true, true},
        {"two+callback", MenuItemAutoGray::create("b.png", "b_click.png", counting), true, false, true},
        {"empty names", MenuItemAutoGray::create("", "", "", counting), false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item);
        EXPECT_EQ(c.item->getSelectedImage() != nullptr, c.selected);
        EXPECT_EQ(c.item->getDisabledImage() != nullptr, c.disabled);
        EXPECT_EQ(c.item->isGrayed(), c.grey);
        c.item->activate();
    }
    // Three of the seven rows carry the counting callback. Two of those items are grey and one has
    // no images, so neither state stops activate(), and the rows without a callback must survive
    // it.
    EXPECT_EQ(calls, 3);
    // A frame name that cannot be found gives null instead of an item without images.
    EXPECT_FALSE(MenuItemAutoGray::create("missing.png"));
}

TEST_F(MenuItemWidgetsTest, AGreyItemStillCallsBackAndTheCallerReadsTheFlag)
{
    addFrame("b.png");
    std::vector<bool> seen;
    auto item = MenuItemAutoGray::create("b.png", [&seen](engine::Node* sender) {
        seen.push_back(static_cast<MenuItemAutoGray*>(sender)->isGrayed());
    });
    auto menu = engine::Menu::create({item.get()});
    scene->addChild(menu.get());
    frames(0.01f);
    // The middle of the default 40 by 20 frame, converted because the item's own coordinates are
    // not those the touch is given in.
    engine::Vec2 centre = item->convertToWorldSpace({20, 10});
    touch(centre);
    item->setColored();
    touch(centre);
    // Both taps arrive, the first while grey and the second after colouring. Grey is only a look
    // plus a flag, so a callback that should refuse grey items has to check isGrayed() itself.
    EXPECT_EQ(seen, std::vector<bool>({true, false}));
}

class SameImageTest : public MenuItemWidgetsTest {
protected:
    void SetUp() override
    {
        // The base goes first: it creates the director and the scene that the lines below use.
        MenuItemWidgetsTest::SetUp();
        addFrame("GW_UI_Stop.png", 40, 43);
        item = MenuItemSameImage::create("GW_UI_Stop.png");
        ASSERT_TRUE(item);
        scene->addChild(item.get());
        frames(0.01f);
    }
    engine::RefPtr<MenuItemSameImage> item;
};

TEST_F(SameImageTest, GrowsWhilePressedAndShrinksBack)
{
    item->selected();
    // Growth is linear over 0.1 s towards 1.2 times the resting scale, so half that time gives
    // 1.1. The next 0.1 s runs past the end and must stop at 1.2.
    frames(0.05f);
    EXPECT_NEAR(item->getScale(), 1.1f, 1e-4);
    frames(0.1f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    frames(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1);
}

TEST_F(SameImageTest, ASecondPressDuringTheShrinkGrowsTowardsTheFirstTarget)
{
    // A resting scale other than 1 shows that the growth is relative: 2 * 1.2 = 2.4.
    item->setScale(2);
    item->selected();
    frames(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    item->unselected();
    frames(0.05f); // halfway back: 2.2
    // The resting scale must still be 2 here. Taking the current 2.2 as the new base would aim at
    // 2.2 * 1.2 = 2.64, and the button would get bigger with every quick press.
    item->selected();
    EXPECT_NEAR(item->getScale(), 2.2f, 1e-4);
    frames(0.05f);
    EXPECT_NEAR(item->getScale(), 2.3f, 1e-4); // from 2.2 towards 2.4, not towards 2.64
    frames(0.1f);
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    item->unselected();
    frames(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 2);
}

TEST_F(SameImageTest, ADisabledItemNeitherGrowsNorShrinks)
{
    item->setEnabled(false);
    item->selected();
    frames(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1);
    item->setEnabled(true);
    item->selected();
    frames(0.2f);
    // Disabling between press and release makes the release a no-op, so the item stays at its
    // enlarged 1.2.
    item->setEnabled(false);
    item->unselected();
    frames(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
}

TEST_F(SameImageTest, TheTouchAreaFactorWidensWhereTheItemAnswers)
{
    // SetUp put the item straight into the scene, but taps reach it through a menu, so it has to
    // change parents. The fixture's RefPtr keeps it alive in between.
    item->removeFromParent();
    int pressed = 0;
    item->setCallback([&pressed](engine::Node*) { ++pressed; });
    auto menu = engine::Menu::create({item.get()});
    // With the menu at the origin, the item's position and the touch points share the same
    // numbers.
    menu->setPosition(0, 0);
    scene->addChild(menu.get());
    item->setPosition(40, 1000);
    frames(0.01f);
    EXPECT_EQ(item->rect(), engine::Rect(20, 978.5f, 40, 43));
    touch({70, 1000}); // 30 to the right of the centre, outside the box
    EXPECT_EQ(pressed, 0);
    item->setTouchAreaFactor(3);
    // The box grows around its centre: 40 * 3 = 120 wide from 40 - 60 = -20, and 43 * 3 = 129 high
    // from 1000 - 64.5 = 935.5. It ends at x = 100 and y = 1064.5, so the taps at 70 and 1060 hit
    // while 101 misses by one.
    EXPECT_EQ(item->rect(), engine::Rect(-20, 935.5f, 120, 129));
    touch({70, 1000});
    touch({40, 1060});
    EXPECT_EQ(pressed, 2);
    touch({101, 1000});
    EXPECT_EQ(pressed, 2);
}

TEST_F(SameImageTest, TheNormalImageMayBeAFileTheOthersAreFrames)
{
    auto png = engine::encodePng(6, 4, std::vector<std::uint8_t>(6 * 4 * 4, 255));
    // This name is never registered as a frame, so the image can only come from the asset folder.
    // Its 6 by 4 size confirms which picture was loaded.
    writeAsset("GW_UI_x.png", std::string(png.begin(), png.end()));
    auto fromFile = MenuItemSameImage::create("GW_UI_x.png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(6, 4));
    addFrame("sel.png");
    EXPECT_FALSE(MenuItemSameImage::create("no-such-image.png"));
    auto withSelected = MenuItemSameImage::create("GW_UI_Stop.png", "sel.png");
    ASSERT_TRUE(withSelected);
    EXPECT_TRUE(withSelected->getSelectedImage());
    // Only the normal image is essential: an unknown selected frame still gives an item, just
    // without that image.
    auto missingSelected = MenuItemSameImage::create("GW_UI_Stop.png", "not-a-frame.png");
    ASSERT_TRUE(missingSelected);
    EXPECT_FALSE(missingSelected->getSelectedImage());
}

} // namespace
