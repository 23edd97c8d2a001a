// The hub's skin selection: opened from the title's skin button, closed back to the title by its
// back key, and a choice that plays the next scene in the chosen skin; on a play scene of its own
// per case.
#include "play/PlaySceneTestSupport.h"

#include "game/play/RunView.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemImageButton.h"
#include "game/ui/collection/IdleZovuvuLayer.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include "engine/core/TransitionFade.h"
#include "engine/platform/RecordingHost.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace {

using namespace gillwick;

// Keeps a recording host and the reported UI modes beside the play scene, so a case can check what
// the hub told the platform and the play side as well as what it shows.
class UILayerSkinSelectionTest : public playtest::PlaySceneFixture {
protected:
    void SetUp() override
    {
        // The base sets up first and, in TearDown, tears down first, so the recorder is still
        // installed while the scene goes. The host is installed by address and must be uninstalled
        // before this fixture dies.
        PlaySceneFixture::SetUp();
        engine::Host::install(&host);
    }
    void TearDown() override
    {
        PlaySceneFixture::TearDown();
        engine::Host::install(nullptr);
    }
    // The mode callback is set only after the scene is built and two frames have run, so modes
    // holds just the changes a case causes itself.
    UILayer* buildHub()
    {
        build();
        frames(2);
        hub()->setUiChangeCallback([this](int mode) { modes.push_back(mode); });
        return hub();
    }
    // Presses a SkinTarget as a finger would, where the hub says it is.
    void press(int target)
    {
        // A failed assertion here returns from press alone, without tapping; the calling test runs
        // on and fails again at its next check.
        engine::Vec2 at;
        ASSERT_TRUE(hub()->getSkinPoint(target, at)) << "target " << target;
        tap(at);
    }
    // Opens the selection and lets it come to rest on the current choice.
    ZovuvuSelectionLayer* openSelection()
    {
        press(kSkinButton);
        frames(30);
        return hub()->getSkinSelection();
    }
    // Frames until the reload asked for now is over: the new play scene, or null.
    PlayScene* nextScene()
    {
        // Held, so that no new scene can take the old one's address.
        const engine::RefPtr<engine::Scene> finished(director()->getRunningScene());
        // Whatever scene runs at the call counts as the finished one, so call this before the new
        // scene has taken over. If 600 frames bring none, next stays null and the caller has to
        // assert on it.
        PlayScene* next = nullptr;
        until(
            [&] {
                engine::Scene* scene = director()->getRunningScene();
                // The fade is itself the running scene for a while, so being different from the
                // old scene is not enough to count as the new one.
                if (scene == finished.get() || dynamic_cast<engine::TransitionFade*>(scene)) return false;
                next = dynamic_cast<PlayScene*>(scene->getChildByTag(PlayScene::kTag));
                return next != nullptr;
            },
            600);
        return next;
    }
    std::vector<std::string> shareMessages() const
    {
        std::vector<std::string> messages;
        for (const auto& call : host.calls())
            if (call.method == "openActionSheetWithMessage" && !call.args.empty())
                messages.push_back(call.args[0]);
        return messages;
    }
    int analyticsCount(const std::string& name) const
    {
        int n = 0;
        // Adds 1 or 0 for each call. The args check has to come before args[0], which an empty
        // list does not have.
        for (const auto& call : host.calls())
            n += call.method == "logEventInUIFlow" && !call.args.empty() && call.args[0] == name;
        return n;
    }

    engine::RecordingHost host;
    // Holds 2 after the selection opens and 0 after the return to the title, in the order
    // reported.
    std::vector<int> modes;
};

TEST_F(UILayerSkinSelectionTest, TheSkinButtonOpensTheSelectionAndItsBackKeyReturnsToTheTitle)
{
    UILayer* ui = buildHub();
    // Fetched once and used to the end of the case: the hub keeps the same layer through closing
    // and opening again.
    ZovuvuSelectionLayer* screen = ui->getSkinSelection();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isShown()) << "built with the hub, hidden";
    EXPECT_FALSE(screen->isVisible());

    openSelection();
    EXPECT_TRUE(screen->isShown());
    EXPECT_EQ(ui->getUiState(), kUiSkinSelection);
    EXPECT_FALSE(ui->getSkinButtonMenu()->isVisible());
    EXPECT_FALSE(ui->getCoinLabel()->isVisible());
    EXPECT_EQ(modes, (std::vector<int>{2}));
    EXPECT_EQ(analyticsCount("SkinList"), 1);
    // The item is the skin's index plus one: skin 0 gives 1, the random entry 0, and a closed
    // selection -1.
    EXPECT_EQ(ui->getSkinSelectionItem(), 1) << "the new player's skin";

    tap(); // the middle of the screen: the strip takes it, the run does not start
    frames(5);
    EXPECT_EQ(play->getGameState(), kStateTitle);

    backKey();
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(screen->getContent()->getChildrenCount(), 0u) << "the strip is emptied";
    EXPECT_EQ(ui->getUiState(), kUiTitle);
    EXPECT_TRUE(ui->getSkinButtonMenu()->isVisible());
    // Comparing the whole vector also catches a mode reported twice.
    EXPECT_EQ(modes, (std::vector<int>{2, 0}));
    EXPECT_EQ(ui->getSkinSelectionItem(), -1);

    backKey(); // the hub listens again: the title's back key asks the exit dialog
    EXPECT_TRUE(ui->isExitPopupShown());

    // And it opens again.
    ui->onCancelCallback();
    openSelection();
    EXPECT_TRUE(screen->isShown());
    // The exact count shows the strip was filled afresh after being emptied, neither left bare nor
    // filled twice.
    EXPECT_EQ(screen->getContent()->getChildrenCount(), 62u);
}

TEST_F(UILayerSkinSelectionTest, ChoosingASkinPlaysTheNextSceneInIt)
{
    // Unlocking takes the index from 0, while selectedSkin below counts from 1, so index 10 is
    // stored as 11. The skin has to be owned, or the select button has no point to press.
    UserInfo().unlockSkinAt(10);
    buildHub();
    ZovuvuSelectionLayer* screen = openSelection();
    screen->directMoveScrollToIndex(10);
    frames(30);
    ASSERT_EQ(hub()->getSkinSelectionItem(), 11);
    press(kSkinSelectButton);
    // The choice is in the record as soon as the button is pressed, before any frame of the
    // reload, and the next scene then wears index 10.
    EXPECT_EQ(UserInfo().selectedSkin, 11);
    EXPECT_FALSE(UserInfo().randomSkinMode);
    PlayScene* next = nextScene();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getSkinIndex(), 10);
    EXPECT_EQ(next->getGameState(), kStateTitle);
}

TEST_F(UILayerSkinSelectionTest, TapsAsAChoiceClosesTheSelectionStartNoRunInTheSceneItReplaces)
{
    buildHub();
    openSelection();
    press(kSkinSelectButton);
    // The selection has let go of its touches; the scene stays until the fade has hidden it.
    const engine::RefPtr<PlayScene> old(play);
    // Both are taken before the swap. The counted reference lets the loop ask the old scene
    // whether it still runs after the director has let go of it.
    UILayer* oldHub = hub();
    int tapsOnTheOldScene = 0;
    // The limit of 60 taps ends the loop should the old scene never leave.
    while (old->isRunning() && tapsOnTheOldScene < 60) {
        // Cleared before each tap, so a sound found below belongs to that tap.
        audio.clear();
        tap();
        ++tapsOnTheOldScene;
        EXPECT_EQ(old->getGameState(), kStateTitle) << "tap " << tapsOnTheOldScene;
        EXPECT_TRUE(audio.sounds().empty()) << "tap " << tapsOnTheOldScene;
        frame();
    }
    // Had the scene gone at once, the checks in the loop would have passed without being tried.
    EXPECT_GT(tapsOnTheOldScene, 1);
    // The hub drops its selection when a run starts, so a pointer still set here means that none
    // did.
    EXPECT_NE(oldHub->getSkinSelection(), nullptr) << "no intro hid the title";
    PlayScene* next = nextScene();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getGameState(), kStateTitle);
}

TEST_F(UILayerSkinSelectionTest, ClosedBackToTheTitleTheSelectionLetsTheTitleTapThrough)
{
    buildHub();
    openSelection();
    backKey();
    // The same tap at the middle that the open strip takes for itself. Here it must reach the
    // title and start the intro.
    tap();
    EXPECT_EQ(play->getGameState(), kStateIntro);
}

TEST_F(UILayerSkinSelectionTest, RandomSkinModeWearsAnotherOwnedSkinEachScene)
{
    UserInfo().unlockSkinAt(4);
    UserInfo().unlockSkinAt(30);
    buildHub();
    ZovuvuSelectionLayer* screen = openSelection();
    // Index -1 is the random entry to the left of skin 0, hence item 0 below.
    screen->directMoveScrollToIndex(-1);
    frames(30);
    ASSERT_EQ(hub()->getSkinSelectionItem(), 0);
    press(kSkinSelectButton);
    EXPECT_TRUE(UserInfo().randomSkinMode);
    int worn = 0; // skin 0 was worn before
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Each round waits for the reload asked for just before it, by the select button in round
        // 0 and by reloadPlayScene afterwards. The fixture's play has to follow, as it would
        // otherwise still name the replaced scene.
        play = nextScene();
        ASSERT_NE(play, nullptr);
        const int skin = play->getSkinIndex();
        EXPECT_TRUE(skin == 0 || skin == 4 || skin == 30 || skin == kGoldenFishSkin) << skin;
        // Only two scenes in a row must differ: 4, 0, 4, 30 would pass, 4, 4 would not.
        EXPECT_NE(skin, worn);
        worn = skin;
        play->reloadPlayScene();
    }
}

TEST_F(UILayerSkinSelectionTest, TheShareButtonSharesTheFishOnTheScreenAndLeavesItOpen)
{
    buildHub();
    ZovuvuSelectionLayer* screen = openSelection();
    ASSERT_NE(screen->getShareButton(), nullptr);
    ASSERT_TRUE(screen->getShareButton()->isVisible()) << "skin 0 is centred";
    tap(ZovuvuSelectionLayer::worldCentreOf(screen->getShareButton()));
    frames(2); // the capture reports a frame later
    // Equality with a vector of one entry checks the text and also that the share was asked for
    // just once.
    EXPECT_EQ(shareMessages(),
              std::vector<std::string>{LocalizationManager::getInstance()->getLocalizationString("Share2")});
    EXPECT_TRUE(screen->isShown());
    EXPECT_TRUE(screen->isListening());
    EXPECT_EQ(hub()->getUiState(), kUiSkinSelection);
}

TEST_F(UILayerSkinSelectionTest, TheSelectionGoesWhenTheRunStarts)
{
    UILayer* ui = buildHub();
    ASSERT_NE(ui->getSkinSelection(), nullptr);
    engine::Vec2 at;
    // The button can be found before the run, so the failure at the end is due to the run having
    // started.
    EXPECT_TRUE(ui->getSkinPoint(kSkinButton, at));
    ASSERT_TRUE(startRun());
    EXPECT_EQ(ui->getSkinSelection(), nullptr);
    // The getter could be null while the layer still hung in the hub, so the children are searched
    // as well.
    for (engine::Node* child : ui->getChildren())
        EXPECT_EQ(dynamic_cast<ZovuvuSelectionLayer*>(child), nullptr);
    EXPECT_FALSE(ui->getSkinPoint(kSkinButton, at));
}

TEST_F(UILayerSkinSelectionTest, TheSkinTargetsFollowWhatTheScreenShows)
{
    UILayer* ui = buildHub();
    engine::Vec2 at;
    EXPECT_FALSE(ui->getSkinPoint(kSkinSelectButton, at)) << "closed";
    EXPECT_FALSE(ui->getSkinPoint(kSkinStripCentre, at));
    openSelection();
    EXPECT_FALSE(ui->getSkinPoint(kSkinButton, at)) << "hidden under the open screen";
    EXPECT_TRUE(ui->getSkinPoint(kSkinCloseButton, at));
    EXPECT_TRUE(ui->getSkinPoint(kSkinSelectButton, at)) << "skin 0 is owned";
    ui->getSkinSelection()->directMoveScrollToIndex(1); // skin 1, not owned
    // True straight after the call, before any frame, so a caller can wait on it without missing
    // the start of the move.
    EXPECT_TRUE(ui->isSkinStripMoving());
    frames(30);
    EXPECT_FALSE(ui->isSkinStripMoving());
    EXPECT_EQ(ui->getSkinSelectionItem(), 2);
    EXPECT_FALSE(ui->getSkinPoint(kSkinSelectButton, at)) << "the locked button shows instead";
    press(kSkinCloseButton);
    EXPECT_EQ(ui->getUiState(), kUiTitle);
}

} // namespace
