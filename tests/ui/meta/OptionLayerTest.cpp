/*
 * Builds the options layer, presses its controls with simulated touches and checks what they
 * report, show, count and log. The fixture wires callbacks that note the pressed tags, the new
 * states of the switches and how often the layer was hidden, and the tests compare these notes
 * with the layer's own state. The sound and notification settings must be set before the layer is
 * built, because its switches take their first state from them.
 */
#include "game/ui/meta/OptionLayer.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemToggle.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"

using gillwick::OptionLayer;

namespace {

class OptionLayerTest : public metatest::MetaFixture {
protected:
    // As the hub builds it: hidden, every control wired, then shown.
    OptionLayer* makeOptions()
    {
        // The scene holds the layer once this function's own reference ends, so the returned
        // pointer is good until the layer is removed from its parent.
        auto options = OptionLayer::create();
        EXPECT_TRUE(options);
        for (int tag : {0, 1, 3, 4, 5})
            options->setCallback(tag, [this, tag](engine::Node* sender) {
                // Tags 0 and 1 are the switches and 3 to 5 are plain buttons, so a button adds to
                // `pressed` but not to `states`. A switch has already turned when it calls back,
                // and the index noted is the new one.
                pressed.push_back(tag);
                EXPECT_EQ(sender->getTag(), tag);
                if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender))
                    states.push_back(static_cast<int>(toggle->getSelectedIndex()));
            });
        options->setHideCallback([this](OptionLayer*) { ++hidden; });
        options->setVisible(false);
        scene->addChild(options, 10);
        options->setVisible(true);
        step();
        return options.get();
    }
    // The icon the switch shows now.
    static const engine::Node* iconOf(const engine::MenuItemToggle* toggle)
    {
        // The cast is unchecked: it relies on the items of a switch being image buttons whose
        // first decoration is the icon.
        auto* button = static_cast<gillwick::MenuItemImageButton*>(toggle->getSelectedItem());
        return button->getDecoration(0);
    }
    static bool showsIcon(const engine::MenuItemToggle* toggle, const char* frame)
    {
        // Compares the icon's frame with the one the shared cache holds under that name. A
        // decoration that is not a sprite counts as not showing the icon.
        auto* icon = dynamic_cast<const engine::Sprite*>(iconOf(toggle));
        return icon &&
               icon->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }
    std::vector<int> pressed;
    std::vector<int> states;
    int hidden = 0;
};

TEST_F(OptionLayerTest, SwitchesStartFromTheSoundManagerAndTheRecord)
{
    struct Case {
        bool muted;
        int notificationsOn;
        int soundState;
        int notificationState;
    };
    // State 0 means on and 1 means off for both switches. The last case has 7 in the record and
    // still expects 0, so a nonzero value other than 1 also counts as on.
    for (const Case c :
         {Case{false, 1, 0, 0}, Case{true, 0, 1, 1}, Case{false, 0, 0, 1}, Case{true, 7, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.muted << " " << c.notificationsOn);
        gillwick::SoundManager::getInstance()->setMute(c.muted);
        UserInfo().notificationsOn = c.notificationsOn;
        OptionLayer* options = makeOptions();
        EXPECT_EQ(options->getSwitchState(OptionLayer::kSoundTag), c.soundState);
        EXPECT_EQ(options->getSwitchState(OptionLayer::kNotificationTag), c.notificationState);
        EXPECT_TRUE(showsIcon(options->getSwitch(0), c.soundState ? "icon_sound_off.png" : "icon_sound.png"));
        EXPECT_TRUE(showsIcon(options->getSwitch(1),
                              c.notificationState ? "icon_reminder_off.png" : "icon_reminder.png"));
        // Takes the layer away so that the next case builds a new one from its own settings, with
        // no earlier layer left in the scene.
        options->removeFromParent();
    }
}

TEST_F(OptionLayerTest, ControlsLieInTwoRowsAndReportTheirPressesByTag)
{
    OptionLayer* options = makeOptions();
    // The columns are one control width plus 14 apart. With a width of 100 the lower row would
    // stand at x 206, 320 and 434, and the switches at 263 and 377, half a step either side of the
    // centre. The rows lie one control height above and below the middle.
    const engine::Size size = options->getControl(0)->getContentSize();
    const engine::Vec2 half(320, 568);
    // The two switches sit between the three columns below them, centred as that row is.
    EXPECT_EQ(options->getControl(0)->getPosition(), half + engine::Vec2(-(size.width + 14) / 2, size.height));
    EXPECT_EQ(options->getControl(1)->getPosition(), half + engine::Vec2((size.width + 14) / 2, size.height));
    for (int k = -1; k <= 1; ++k)
        EXPECT_EQ(options->getControl(4 + k)->getPosition(),
                  half + engine::Vec2(static_cast<float>(k) * (size.width + 14), -size.height));

    // The switches are pressed last, notification before sound. Both start at 0, since the fixture
    // turns sound and notifications on, so each reports 1.
    for (int tag : {3, 4, 5, 1, 0})
        tapNode(options->getControl(tag));
    EXPECT_EQ(pressed, (std::vector<int>{3, 4, 5, 1, 0}));
    // The switches call back with their new state.
    EXPECT_EQ(states, (std::vector<int>{1, 1}));
    EXPECT_TRUE(showsIcon(options->getSwitch(0), "icon_sound_off.png"));
    // The option log gets the three buttons; pressing a switch adds no entry to it.
    EXPECT_EQ(calls("logEventInUIFlowOption"), (std::vector<std::vector<std::string>>{{"3"}, {"4"}, {"5"}}));
    tapNode(options->getSwitch(0));
    EXPECT_EQ(states.back(), 0);
    EXPECT_TRUE(showsIcon(options->getSwitch(0), "icon_sound.png"));
}

TEST_F(OptionLayerTest, TheHundredthSoundSwitchUnlocksItsAchievementAndTheCountStops)
{
    OptionLayer* options = makeOptions();
    engine::MenuItemToggle* sound = options->getSwitch(OptionLayer::kSoundTag);
    // Stops one press short of the hundred, to show that 99 presses do not unlock the achievement.
    for (int i = 1; i <= 99; ++i)
        tapNode(sound);
    EXPECT_EQ(options->getSoundSwitchCount(), 99);
    EXPECT_FALSE(UserInfo().isAchievementUnlocked(7));
    // The notification switch does not count.
    tapNode(options->getSwitch(OptionLayer::kNotificationTag));
    EXPECT_EQ(options->getSoundSwitchCount(), 99);
    tapNode(sound);
    EXPECT_TRUE(UserInfo().isAchievementUnlocked(7));
    EXPECT_EQ(UserInfo().bannerQueue.front(), 7);
    // Counted just before the next press, with no frame run in between, so a label that fades out
    // cannot hide the arrival of a new one.
    const std::size_t labels = options->getChildren().front()->getChildrenCount();
    tapNode(sound);
    EXPECT_EQ(options->getSoundSwitchCount(), 100);
    EXPECT_EQ(options->getChildren().front()->getChildrenCount(), labels) << "no more counter once unlocked";
    // The callback still runs for the press after the unlock: 99 + 1 + 1 makes 101 presses, while
    // the switch count stays at 100.
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), 0), 101);
}

TEST_F(OptionLayerTest, EachSwitchShowsItsCountRisingAndFading)
{
    OptionLayer* options = makeOptions();
    engine::Node* main = options->getChildren().front();
    // The count label is a new child of the main layer, added last, which is why it is found at
    // the back of the children.
    const std::size_t before = main->getChildrenCount();
    tapNode(options->getSwitch(0));
    ASSERT_EQ(main->getChildrenCount(), before + 1);
    auto* count = dynamic_cast<engine::Label*>(main->getChildren().back());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "1");
    EXPECT_EQ(count->getTextColor(), engine::Color4B(15, 105, 254, 255));
    const engine::Vec2 start = count->getPosition();
    EXPECT_FLOAT_EQ(start.y, options->getSwitch(0)->getPositionY() + count->getContentSize().height * 0.7f);
    // The label leaves its parent when it has faded. This reference keeps it alive so that its
    // parent can still be asked for afterwards.
    engine::RefPtr<engine::Label> held(count);
    run(0.5f);
    // In half a second the label climbs 150 and may drift up to 25 to either side. A tenth of a
    // second later it is gone from the layer.
    EXPECT_NEAR(count->getPositionY() - start.y, 150, 1);
    EXPECT_LE(std::fabs(count->getPositionX() - start.x), 25);
    run(0.1f);
    EXPECT_EQ(count->getParent(), nullptr);
}

TEST_F(OptionLayerTest, TheBackKeyAndTheCloseButtonHideItWhileShown)
{
    OptionLayer* options = makeOptions();
    backKey();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(options->isShown());
    EXPECT_FALSE(options->isVisible());
    // A hidden layer no longer answers the back key, so the count of hides stays at 1. Shown
    // again, it can be hidden again.
    backKey();
    EXPECT_EQ(hidden, 1);
    options->setVisible(true);
    tapNode(options->getCloseButton());
    EXPECT_EQ(hidden, 2);
    // One click for the back key and one for the close button; the back key pressed while hidden
    // made no sound.
    EXPECT_EQ(plays(gillwick::kSoundButton), 2);
}

TEST_F(OptionLayerTest, WhileShownNothingBeneathHearsATouch)
{
    int below = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    director()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    OptionLayer* options = makeOptions();
    // This point lies on no control, as the empty `pressed` at the end confirms, so it is the
    // layer itself that keeps the touch from the listener.
    tap({30, 200});
    EXPECT_EQ(below, 0);
    options->setVisible(false);
    tap({30, 200});
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(pressed.empty());
    // The listener belongs to no node and captures the local `below` by reference, so it must be
    // taken out before this function returns.
    director()->getEventDispatcher().removeEventListener(listener);
}

} // namespace
