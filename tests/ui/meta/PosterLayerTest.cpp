/*
 * Opens achievement posters and checks how they are drawn, how the overlay with texts and buttons
 * comes and goes, and what the title, share and close actions do. A poster is built in steps: its
 * picture first, then the overlay, then touch input, after which it is added to the scene. Posters
 * are numbered from 1, while the type a poster reports and the colour table count from 0. A tap
 * outside the buttons switches the overlay, and closing reports to the callback once however it is
 * asked for.
 */
#include "game/ui/meta/PosterLayer.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/data/SharedTables.h"
#include "game/services/MenuItemSameImage.h"
#include "game/ui/meta/TooltipLayer.h"

using gillwick::PosterLayer;

namespace {

class PosterLayerTest : public metatest::MetaFixture {
protected:
    // As the achievement pages open a poster.
    PosterLayer* open(int n, bool settle = true)
    {
        // `n` is the one-based poster number. With `settle` false no frame is run, so a test can
        // see the overlay before its fade has begun.
        auto poster = PosterLayer::create();
        EXPECT_TRUE(poster);
        poster->initMainLayerWithType(n);
        poster->initUILayer();
        poster->enableLayerTouch();
        poster->setCloseCallback([this](PosterLayer*) { ++closed; });
        scene->addChild(poster, 100);
        if (settle) step();
        return poster.get();
    }
    // Looks at the overlay's direct children and returns the first tooltip among them, or null
    // when none is up.
    static gillwick::TooltipLayer* tooltipOn(engine::Node* overlay)
    {
        for (engine::Node* child : overlay->getChildren())
            if (auto* tooltip = dynamic_cast<gillwick::TooltipLayer*>(child)) return tooltip;
        return nullptr;
    }
    int closed = 0;
};

TEST_F(PosterLayerTest, ThePosterLiesOnItsAchievementsColourWithItsLogoTint)
{
    struct Case {
        int n;
        bool logo;
        engine::Color3B tint;
        bool underLogo; // poster 8's part that lies above the logo
    };
    // The cases cover a white, a coloured and a black logo tint, two posters without a logo, and
    // poster 8 with its additional part.
    for (const Case c :
         {Case{1, true, {255, 255, 255}, false}, Case{8, true, {7, 94, 63}, true}, Case{11, false, {}, false},
          Case{24, true, {0, 0, 0}, false}, Case{31, false, {}, false}}) {
        SCOPED_TRACE(c.n);
        auto poster = PosterLayer::create();
        poster->initMainLayerWithType(c.n);
        // Poster 1 has type 0, and the same shift by one finds its colour in the table.
        EXPECT_EQ(poster->getPosterType(), c.n - 1);
        EXPECT_EQ(PosterLayer::carriesLogo(c.n), c.logo);
        const auto& children = poster->getChildren();
        ASSERT_FALSE(children.empty());
        auto* background = dynamic_cast<engine::LayerColor*>(children.front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getColor(), gillwick::kAchievementColors[static_cast<std::size_t>(c.n - 1)]);
        // The background is opaque, so nothing behind the poster shines through. The child count
        // then comes to 3 for poster 1, 4 for poster 8 and 2 for poster 11.
        EXPECT_EQ(background->getOpacity(), 255);
        // Background, poster, and the logo (with poster 8's extra part) where there is one.
        EXPECT_EQ(children.size(), 2u + (c.logo ? 1u : 0u) + (c.underLogo ? 1u : 0u));
        if (c.logo) {
            EXPECT_EQ(PosterLayer::logoTint(c.n), c.tint);
            EXPECT_EQ(children.back()->getColor(), c.tint);
        }
        if (c.underLogo) {
            // Drawn beneath the poster and the logo, where the logo is.
            const engine::Node* part = children[1];
            EXPECT_EQ(part->getLocalZOrder(), 9);
            EXPECT_EQ(part->getPosition(), children.back()->getPosition());
        }
    }
    // The number is padded to two digits, and the file type depends on the poster: 11 is a jpg, 7
    // a png.
    EXPECT_EQ(PosterLayer::posterImageName(11), "GW_gameposter_11.jpg");
    EXPECT_EQ(PosterLayer::posterImageName(7), "GW_gameposter_07.png");
}

TEST_F(PosterLayerTest, TheOverlayFadesInWithTheAchievementsTexts)
{
    PosterLayer* poster = open(5, false);
    ASSERT_NE(poster->getOverlay(), nullptr);
    EXPECT_TRUE(poster->isOverlayShown());
    EXPECT_EQ(poster->getOverlay()->getLocalZOrder(), 150);
    auto* strings = gillwick::LocalizationManager::getInstance();
    EXPECT_EQ(poster->getNameLabel()->getString(), strings->getLocalizationString("AchievementName05"));
    EXPECT_EQ(poster->getDescriptionLabel()->getString(),
              strings->getLocalizationString("AchievementDesc05"));
    // The overlay already counts as shown while its parts are still at opacity 0, so being shown
    // and being faded in are separate things.
    EXPECT_EQ(poster->getNameLabel()->getOpacity(), 0);
    EXPECT_EQ(poster->getCloseButton()->getOpacity(), 0);
    // Not the title poster: no check mark.
    EXPECT_FALSE(poster->getTitleCheck()->isVisible());
    run(0.75f);
    EXPECT_EQ(poster->getNameLabel()->getOpacity(), 255);
    EXPECT_EQ(poster->getTitleButton()->getOpacity(), 255);
    EXPECT_EQ(poster->getShareButton()->getOpacity(), 255);
    // The close button stops at 150 and stays half transparent, while the texts and the other
    // buttons become opaque.
    EXPECT_EQ(poster->getCloseButton()->getOpacity(), 150);
    const float hw = director()->getVisibleSize().width / 2;
    const engine::Size button = poster->getTitleButton()->getContentSize();
    // The buttons' centres lie 0.7 widths from the middle, which leaves a gap of 0.4 widths. With
    // a visible width of 640 and buttons 200 wide, they stand at 180 and 460.
    EXPECT_FLOAT_EQ(poster->getTitleButton()->getPositionX(), hw - button.width * 0.7f);
    EXPECT_FLOAT_EQ(poster->getShareButton()->getPositionX(), hw + button.width * 0.7f);
    // The check mark lies right on the title button, and its visibility tells whether this is the
    // title poster.
    EXPECT_EQ(poster->getTitleCheck()->getPosition(), poster->getTitleButton()->getPosition());
}

TEST_F(PosterLayerTest, ATapHidesTheOverlayAndTheNextBringsItBack)
{
    PosterLayer* poster = open(3);
    run(0.75f);
    const engine::Vec2 middle = director()->getVisibleOrigin() + engine::Vec2(320, 568);
    tap(middle);
    EXPECT_FALSE(poster->isOverlayShown());
    EXPECT_FALSE(poster->getOverlay()->isVisible());
    // With the overlay hidden the buttons take nothing: the tap toggles it back.
    tapNode(poster->getCloseButton());
    step();
    EXPECT_TRUE(poster->isOverlayShown());
    EXPECT_TRUE(poster->getOverlay()->isVisible());
    // The second tap was aimed at the close button, so a count of 0 shows that the hidden button
    // did not act on it.
    EXPECT_EQ(closed, 0);
}

TEST_F(PosterLayerTest, ChoosingTheTitleMarksItAndSaysSoEvenWhenItAlreadyWas)
{
    UserInfo().titlePoster = 2;
    PosterLayer* poster = open(9);
    run(0.75f);
    // Without a sender the call changes nothing: the title stays at poster 2.
    poster->setTitle(nullptr);
    EXPECT_EQ(UserInfo().titlePoster, 2);

    tapNode(poster->getTitleButton());
    step();
    // The record holds the one-based poster number, the same one that open() was given.
    EXPECT_EQ(UserInfo().titlePoster, 9);
    EXPECT_TRUE(poster->getTitleCheck()->isVisible());
    gillwick::TooltipLayer* tooltip = tooltipOn(poster->getOverlay());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->getLocalZOrder(), 100);
    EXPECT_EQ(tooltip->getDescriptionLabel()->getString(),
              gillwick::LocalizationManager::getInstance()->getLocalizationString("TitleMessage"));
    EXPECT_EQ(calls("logPosterSelection"), (std::vector<std::vector<std::string>>{{"PosterTitled", "9"}}));
    EXPECT_EQ(calls("logEventInUIFlow"), (std::vector<std::vector<std::string>>{{"SharePoster", "9"}}));
    EXPECT_TRUE(poster->isOverlayShown());

    // The tooltip takes the next touch (and goes), so the overlay stays.
    tap({320, 600});
    EXPECT_EQ(tooltipOn(poster->getOverlay()), nullptr);
    EXPECT_TRUE(poster->isOverlayShown());

    // Again on the poster that already is the title poster: it stays, and the message shows again.
    tapNode(poster->getTitleButton());
    EXPECT_EQ(UserInfo().titlePoster, 9);
    EXPECT_NE(tooltipOn(poster->getOverlay()), nullptr);
    // Left alone, the tooltip goes by itself in a little over two seconds.
    run(2.1f);
    EXPECT_EQ(tooltipOn(poster->getOverlay()), nullptr);
}

TEST_F(PosterLayerTest, SharingCapturesTheBarePosterAndBringsTheOverlayBack)
{
    PosterLayer* poster = open(14);
    run(0.75f);
    engine::RefPtr<PosterLayer> held(poster);
    tapNode(poster->getShareButton());
    EXPECT_FALSE(poster->getOverlay()->isVisible()) << "the picture is taken without the overlay";
    EXPECT_EQ(calls("logEvent"), (std::vector<std::vector<std::string>>{{"PosterShare"}}));
    EXPECT_EQ(calls("logEventInUIFlow"), (std::vector<std::vector<std::string>>{{"SharePoster", "14"}}));
    // Headless, the capture fails: nothing is shared, and the overlay returns.
    step();
    EXPECT_TRUE(poster->getOverlay()->isVisible());
    EXPECT_TRUE(calls("openActionSheetWithMessage").empty());

    // Stands in for a capture that succeeded, which a headless run cannot produce: the share sheet
    // gets the localized message and the path of the picture.
    poster->afterCaptured(true, "/tmp/share.png");
    EXPECT_EQ(calls("openActionSheetWithMessage"),
              (std::vector<std::vector<std::string>>{
                  {gillwick::LocalizationManager::getInstance()->getLocalizationString("Share3"),
                   "/tmp/share.png"}}));

    // Closed while a capture is pending: the capture still finds it.
    tapNode(poster->getShareButton());
    poster->removeThis();
    // removeThis() has taken the poster out of the scene and this drops the test's own reference,
    // so the next frame ends the capture with neither of them holding the poster.
    held.reset();
    step();
    EXPECT_EQ(closed, 1);
}

TEST_F(PosterLayerTest, TheBackKeyAndTheCloseButtonCloseItOnce)
{
    const int clicks = plays(gillwick::kSoundButton);
    PosterLayer* poster = open(20);
    engine::RefPtr<PosterLayer> held(poster);
    backKey();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(poster->getParent(), nullptr);
    EXPECT_EQ(plays(gillwick::kSoundButton), clicks + 1);
    // Closing again after the back key has closed the poster must not call the callback a second
    // time.
    poster->removeThis();
    EXPECT_EQ(closed, 1);

    engine::RefPtr<PosterLayer> second(open(20));
    run(0.75f);
    // With input off the poster ignores the back key and stays in the scene; turning input on
    // again makes its close button work.
    second->disableLayerTouch();
    backKey();
    EXPECT_EQ(second->getParent(), scene) << "without input the back key is not its";
    second->enableLayerTouch();
    tapNode(second->getCloseButton());
    // The count carries over from the first poster, so this is one close for each of the two.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(second->getParent(), nullptr);
}

} // namespace
