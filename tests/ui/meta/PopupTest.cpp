/*
 * Checks the base popup's panel geometry and its hold on touches and the back key, then the
 * best-score popup built on the same base. A ground layer beneath the popups counts the touches
 * and key releases that get past them, so a count of zero means the popup on top took the input.
 * Input on the base popup is off until a test turns it on, while the best-score popup listens
 * without being told to.
 */
#include "game/ui/meta/BestScorePopup.h"
#include "game/ui/meta/PopupBase.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "game/services/MenuItemImageButton.h"

using gillwick::BestScorePopup;
using gillwick::PopupBase;

namespace {

class PopupTest : public metatest::MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        // Something below every popup that would hear what a popup lets through.
        below = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, as a real control under the popup would.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        belowKeys = engine::EventListenerKeyboard::create();
        // Counts releases and not presses, so one backKey() that gets through adds exactly one.
        belowKeys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++keysBelow; };
        auto ground = engine::Layer::create();
        scene->addChild(ground, -1);
        auto& events = director()->getEventDispatcher();
        events.addEventListenerWithSceneGraphPriority(below, ground.get());
        events.addEventListenerWithSceneGraphPriority(belowKeys, ground.get());
    }
    // The scene keeps the popup after the argument's reference ends. A test that closes the popup
    // and then looks at it must hold a reference of its own.
    template <class P> P* show(engine::RefPtr<P> popup)
    {
        EXPECT_TRUE(popup);
        scene->addChild(popup, 1000);
        step();
        return popup.get();
    }

    engine::RefPtr<engine::EventListenerTouchOneByOne> below;
    engine::RefPtr<engine::EventListenerKeyboard> belowKeys;
    int touchesBelow = 0;
    int keysBelow = 0;
};

TEST_F(PopupTest, ThePanelStandsOnTheCentreWithItsCapsOnBothEdges)
{
    PopupBase* popup = show(PopupBase::create());
    // A height of 500 puts 250 on either side of the middle at 568, so the edges are at 818 and
    // 318.
    popup->setBackground(500);
    EXPECT_FLOAT_EQ(popup->getPanelTop(), 568 + 250);
    EXPECT_FLOAT_EQ(popup->getPanelBottom(), 568 - 250);
    const auto& parts = popup->getPanelLayer()->getChildren();
    ASSERT_EQ(parts.size(), 3u);
    // The top cap is turned upside down and anchored at its lower edge, so it stands on the
    // panel's top edge and adds to the 500 instead of covering part of it.
    EXPECT_TRUE(parts[0]->isFlippedY());
    EXPECT_EQ(parts[0]->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(parts[0]->getPosition(), engine::Vec2(320, 818));
    EXPECT_EQ(parts[1]->getAnchorPoint(), engine::Vec2(0.5f, 1));
    // The middle part hangs from its top edge and is stretched. A scale of 500 giving a height of
    // 500 means that its image is one unit high.
    EXPECT_FLOAT_EQ(parts[1]->getScaleY(), 500);
    EXPECT_FLOAT_EQ(parts[1]->getBoundingBox().size.height, 500);
    EXPECT_EQ(parts[2]->getPosition(), engine::Vec2(320, 318));
    EXPECT_FLOAT_EQ(popup->getPanelWidth(), parts[0]->getContentSize().width);
}

TEST_F(PopupTest, AListeningPopupTakesEveryTouchAndTheBackKeyClosesIt)
{
    struct Case {
        bool input;
        bool closedByBackKey;
        int touchesBelow;
        bool stays;
        int keysBelow;
    };
    // With input on and closing allowed, the popup takes the touch and the key closes it. With
    // input off, both pass through to the ground even though closing is allowed. With input on and
    // closing forbidden, the key is swallowed but the popup stays.
    for (const Case c :
         {Case{true, true, 0, false, 0}, Case{false, true, 1, true, 1}, Case{true, false, 0, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << ", closes " << c.closedByBackKey);
        touchesBelow = keysBelow = 0;
        audio.clear();
        // Held here: the back key closes the popup, and the checks look at it after.
        const engine::RefPtr<PopupBase> popup = PopupBase::create();
        show(popup);
        popup->setClosedByBackKey(c.closedByBackKey);
        popup->setEnbleTouch(c.input);
        // A second registration or removal would show up in the counts below.
        popup->setEnbleTouch(c.input); // twice changes nothing
        tap({100, 100});
        EXPECT_EQ(touchesBelow, c.touchesBelow);
        backKey();
        EXPECT_EQ(popup->getParent() != nullptr, c.stays);
        EXPECT_EQ(keysBelow, c.keysBelow);
        // The click belongs to the closing: a back key that leaves the popup open is silent.
        EXPECT_EQ(plays(gillwick::kSoundButton), c.stays ? 0 : 1);
        if (popup->getParent()) popup->removeFromParent();
    }
}

TEST_F(PopupTest, ABlockerTurnedOffLetsTouchesThroughAgain)
{
    PopupBase* blocker = show(PopupBase::create());
    blocker->setEnbleTouch(true);
    tap({320, 568});
    EXPECT_EQ(touchesBelow, 0);
    blocker->setEnbleTouch(false);
    EXPECT_FALSE(blocker->isInputEnabled());
    tap({320, 568});
    EXPECT_EQ(touchesBelow, 1);
    // Turning input back on must restore the block, so the count stays at 1.
    blocker->setEnbleTouch(true);
    tap({320, 568});
    EXPECT_EQ(touchesBelow, 1);
}

// Inherits the ground listeners, so these tests can also tell whether a best-score popup lets
// input through.
class BestScorePopupTest : public PopupTest {
protected:
    BestScorePopup* makePopup(int score)
    {
        auto popup = BestScorePopup::create();
        EXPECT_TRUE(popup);
        popup->setShareCallback([this] { ++shares; });
        // The score and the effect are set up before the popup enters the scene, and no frame is
        // run here, so a test can watch the effect from its first frame.
        popup->setScoreInfo(score);
        popup->runPopupEffect();
        scene->addChild(popup, 1000);
        return popup.get();
    }
    int shares = 0;
};

TEST_F(BestScorePopupTest, TheScoreStandsHalfwayBetweenTheTitleAndTheButtons)
{
    BestScorePopup* popup = makePopup(1234);
    // This panel is 400 high: 568 + 200 and 568 - 200. The title's centre lies 30 below the top
    // edge.
    EXPECT_FLOAT_EQ(popup->getPanelTop(), 768);
    EXPECT_FLOAT_EQ(popup->getPanelBottom(), 368);
    ASSERT_NE(popup->getTitleLabel(), nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "Best Score!");
    EXPECT_EQ(popup->getTitleLabel()->getPosition(), engine::Vec2(320, 738));
    ASSERT_NE(popup->getScoreLabel(), nullptr);
    EXPECT_EQ(popup->getScoreLabel()->getString(), "1234");
    // The score is centred in the gap between the title's lower edge and the buttons' upper edge.
    // With a title 40 high and buttons 100 high, these are 718 and 468, and the score stands at
    // 593.
    const float titleBottom = 738 - popup->getTitleLabel()->getContentSize().height / 2;
    const float buttonHeight = popup->getPlayButton()->getContentSize().height;
    EXPECT_FLOAT_EQ(popup->getButtonsTop(), 368 + buttonHeight);
    EXPECT_FLOAT_EQ(popup->getScoreLabel()->getPositionY(), (titleBottom + 368 + buttonHeight) / 2);
    // The buttons sit on the panel's bottom edge, 1.1 half widths either side of the centre.
    const float w = popup->getPlayButton()->getContentSize().width;
    EXPECT_EQ(popup->getShareButton()->getPosition(), engine::Vec2(320 - 0.55f * w, 368 + buttonHeight / 2));
    EXPECT_EQ(popup->getPlayButton()->getPosition(), engine::Vec2(320 + 0.55f * w, 368 + buttonHeight / 2));
    for (auto* system : popup->getConfetti()) {
        ASSERT_NE(system, nullptr);
        // The confetti starts at 1363.2, above the top of a screen 1136 high.
        EXPECT_EQ(system->getPosition(), engine::Vec2(320, 1136 * 1.2f));
    }
    EXPECT_EQ(popup->getConfetti()[1]->getStartColor(),
              engine::Color4F(251 / 255.f, 217 / 255.f, 60 / 255.f, 1));
}

TEST_F(BestScorePopupTest, ThePanelPopsInAfterATenthWhileTheDimIsThereAtOnce)
{
    BestScorePopup* popup = makePopup(50);
    engine::Layer* panel = popup->getPanelLayer();
    step();
    EXPECT_TRUE(popup->getDimLayer()->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScale(), 0.5f);
    // Nine frames, enough to get past the tenth of a second for which the panel stays hidden at
    // half size. The longer run after it lets the panel settle at full size.
    run(0.15f);
    EXPECT_TRUE(panel->isVisible());
    run(0.6f);
    EXPECT_NEAR(panel->getScale(), 1.0f, 1e-4);
}

TEST_F(BestScorePopupTest, ShareCallsItsActionAndPlayClosesThePopup)
{
    BestScorePopup* popup = makePopup(50);
    run(1);
    // Below the panel, whose bottom edge is at 368, so this touch lands on the dimmed
    // surroundings.
    tap({320, 100});
    EXPECT_EQ(touchesBelow, 0) << "it listens from the start";
    tapNode(popup->getShareButton());
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(plays(gillwick::kSoundButton), 1);
    // Play takes the popup out of the scene, which may hold the last reference, and the checks
    // below still need it.
    engine::RefPtr<BestScorePopup> held(popup);
    tapNode(popup->getPlayButton());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(plays(gillwick::kSoundButton), 3) << "the button, then the close";
    EXPECT_EQ(shares, 1);
}

TEST_F(BestScorePopupTest, TheBackKeyClosesIt)
{
    engine::RefPtr<BestScorePopup> popup(makePopup(50));
    step();
    backKey();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(keysBelow, 0);
}

} // namespace
