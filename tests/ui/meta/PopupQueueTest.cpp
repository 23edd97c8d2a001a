/*
 * Queues hidden-skin popups in a popup manager and steps through them with the play button and the
 * back key. Popups are pushed hidden, and the first appears when showNextPopup() is called; from
 * then on the play callback of the showing popup calls it again to bring up the next. When the
 * last one has gone the manager drops its dim layer and reports completion once. Skins go in by
 * zero-based index and come out as one-based numbers, so index 55 is skin 56.
 */
#include "game/ui/meta/HiddenskinPopup.h"
#include "game/ui/meta/PopupManager.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/SkinCatalogue.h"
#include "game/services/MenuItemImageButton.h"

using gillwick::HiddenskinPopup;
using gillwick::PopupManager;

namespace {

class PopupQueueTest : public metatest::MetaFixture {
protected:
    // A queue of hidden-skin popups for `skins`, wired as the hub wires it.
    PopupManager* queue(std::initializer_list<int> skins)
    {
        auto manager = PopupManager::create();
        EXPECT_TRUE(manager);
        manager->setCompletionCallback([this] { ++completions; });
        scene->addChild(manager, 1000);
        PopupManager* raw = manager.get();
        for (int skin : skins) {
            UserInfo().unlockSkinAt(skin);
            auto popup = HiddenskinPopup::create();
            EXPECT_TRUE(popup);
            popup->setShareCallback([this] { ++shares; });
            // Captures the plain pointer on purpose: the manager keeps the popup and the popup
            // keeps this callback, so a counted reference here would close a cycle and keep all of
            // them alive.
            popup->setPlayCallback([raw] { raw->showNextPopup(); });
            popup->setSkinInfo(skin);
            raw->pushPopup(popup);
        }
        step();
        // Keeps the manager alive for the whole test, whatever the scene does with it.
        held = manager;
        return raw;
    }
    // The popups that show now, by skin number.
    std::vector<int> showing(PopupManager* manager) const
    {
        std::vector<int> numbers;
        // Popups are looked up by tag, which follows push order from 0. A tag without a popup is
        // skipped; a queue of more than eight would need a higher bound here.
        for (int tag = 0; tag < 8; ++tag)
            if (HiddenskinPopup* popup = manager->getPopup(tag); popup && popup->isVisible())
                numbers.push_back(popup->getSkinNumber());
        return numbers;
    }
    int completions = 0;
    int shares = 0;
    engine::RefPtr<PopupManager> held;
};

TEST_F(PopupQueueTest, OnePopupShowsThenItsPlayButtonEndsTheQueue)
{
    PopupManager* manager = queue({55});
    ASSERT_NE(manager->getDimLayer(), nullptr);
    EXPECT_TRUE(showing(manager).empty()) << "pushed hidden";
    manager->showNextPopup();
    EXPECT_EQ(showing(manager), std::vector<int>{56});
    HiddenskinPopup* popup = manager->getPopup(0);
    EXPECT_TRUE(popup->isInputEnabled());
    EXPECT_TRUE(manager->getLightBurst()->isVisible());
    EXPECT_EQ(plays(gillwick::kSoundDrawBallOpen), 1);
    EXPECT_EQ(plays(gillwick::kSoundFanfareNew), 1);
    ASSERT_NE(popup->getTitleLabel(), nullptr);
    EXPECT_EQ(
        popup->getTitleLabel()->getString(),
        gillwick::LocalizationManager::getInstance()->getLocalizationString(gillwick::skinInfo(55)->name));
    ASSERT_NE(popup->getFish(), nullptr);
    run(1);

    // Random mode is turned on first so that the test can see the play button turn it off along
    // with choosing the skin.
    UserInfo().randomSkinMode = true;
    tapNode(popup->getPlayButton());
    // The record holds the one-based number, so the popup made for index 55 selects 56.
    EXPECT_EQ(UserInfo().selectedSkin, 56);
    EXPECT_FALSE(UserInfo().randomSkinMode);
    EXPECT_EQ(manager->getQueuedCount(), 0u);
    EXPECT_EQ(manager->getDimLayer(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(manager->getParent(), nullptr) << "the manager stays";
    manager->showNextPopup();
    EXPECT_EQ(completions, 1) << "an empty queue does nothing";
}

TEST_F(PopupQueueTest, PopupsShowInPushOrderEachReplacingTheOneBeforeAndTheQueueEndsOnce)
{
    PopupManager* manager = queue({53, 57, 60});
    manager->showNextPopup();
    const std::vector<std::vector<int>> expected = {{54}, {58}, {61}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(showing(manager), expected[i]);
        // The showing popup still counts as queued: the count reads 3, 2 and 1 as the popups come
        // up, and drops to 0 after the last press.
        EXPECT_EQ(manager->getQueuedCount(), expected.size() - i);
        EXPECT_EQ(completions, 0);
        run(0.7f);
        tapNode(manager->getPopup(static_cast<int>(i))->getPlayButton());
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->getQueuedCount(), 0u);
    EXPECT_EQ(UserInfo().selectedSkin, 61) << "the last one pressed";
    EXPECT_EQ(plays(gillwick::kSoundFanfareNew), 3);
}

TEST_F(PopupQueueTest, TheBackKeyMovesTheQueueOnWithoutChoosingTheSkin)
{
    // A skin that is in neither popup, so that a choice made by mistake would show.
    UserInfo().selectedSkin = 3;
    PopupManager* manager = queue({54, 59});
    manager->showNextPopup();
    run(0.7f);
    backKey();
    EXPECT_EQ(showing(manager), std::vector<int>{60});
    EXPECT_EQ(UserInfo().selectedSkin, 3);
    run(0.7f);
    // The back key on the last popup ends the queue just as its play button would, and completion
    // is reported.
    backKey();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(UserInfo().selectedSkin, 3);
}

TEST_F(PopupQueueTest, AShowingPopupTakesEveryTouchAndShares)
{
    int below = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    auto ground = engine::Layer::create();
    scene->addChild(ground, -1);
    // Tied to a layer below the manager, the listener is asked after the popup and hears just what
    // the popup lets through.
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, ground.get());
    PopupManager* manager = queue({56});
    manager->showNextPopup();
    run(0.7f);
    // A point near the corner of the screen, well away from the buttons: the popup takes touches
    // there too.
    tap({40, 40});
    EXPECT_EQ(below, 0);
    tapNode(manager->getPopup(0)->getShareButton());
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(showing(manager), std::vector<int>{57}) << "sharing leaves the popup up";
}

} // namespace
