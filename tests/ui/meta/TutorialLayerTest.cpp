/*
 * Drives the tutorial through its buttons, the back key and plain touches, and checks its page
 * turning, its closing and the contents of its pages. Each test opens a fresh layer over the
 * fixture's scene; the close callback records its codes in a list the tests read afterwards.
 * Closing has to mark the tutorial as seen, report code 0 once and take the layer out of the
 * scene.
 */
#include "game/ui/meta/TutorialLayer.h"

#include "MetaTestSupport.h"
#include "engine/scene/Label.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"

using gillwick::TutorialLayer;

namespace {

class TutorialLayerTest : public metatest::MetaFixture {
protected:
    // Clears the seen flag first, so that a flag found set later was set by this layer's closing.
    // The callback is in place before the layer enters the scene.
    TutorialLayer* open()
    {
        UserInfo().tutorialSeen = false;
        auto tutorial = TutorialLayer::create();
        EXPECT_TRUE(tutorial);
        tutorial->setCloseCallback([this](TutorialLayer* layer, int code) {
            closes.push_back(code);
            EXPECT_TRUE(layer->getParent() != nullptr) << "the callback runs before the layer goes";
        });
        scene->addChild(tutorial, 100);
        step();
        // The tests still ask the layer for its state after it has left the scene, so this
        // reference has to outlast the close. Opening another tutorial replaces it.
        held = tutorial;
        return tutorial.get();
    }
    // Returns -1 when no page is visible. With two visible it records a failure and returns the
    // later one.
    int visiblePage(const TutorialLayer* tutorial) const
    {
        int shown = -1;
        for (int i = 0; i < TutorialLayer::kPageCount; ++i) {
            if (!tutorial->getPage(i)->isVisible()) continue;
            EXPECT_EQ(shown, -1) << "one page at a time";
            shown = i;
        }
        return shown;
    }
    std::vector<int> closes;
    engine::RefPtr<TutorialLayer> held;
};

TEST_F(TutorialLayerTest, FivePressesOfNextCloseItAndFourLeaveTheLastPage)
{
    TutorialLayer* tutorial = open();
    EXPECT_EQ(visiblePage(tutorial), 0);
    // Pages count from 0, so the number of presses equals the page shown: four presses lead to
    // page 4, the last, and the layer is still open and not yet marked as seen.
    for (int press = 1; press <= 4; ++press) {
        tapNode(tutorial->getNextButton());
        EXPECT_EQ(visiblePage(tutorial), press);
        EXPECT_EQ(tutorial->getCurrentPage(), press);
    }
    EXPECT_TRUE(tutorial->isShown());
    EXPECT_FALSE(UserInfo().tutorialSeen);
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(plays(gillwick::kSoundButton), 4);

    tapNode(tutorial->getNextButton());
    EXPECT_FALSE(tutorial->isShown());
    EXPECT_TRUE(UserInfo().tutorialSeen);
    EXPECT_EQ(closes, std::vector<int>{0});
    EXPECT_EQ(tutorial->getParent(), nullptr);
    EXPECT_EQ(plays(gillwick::kSoundButton), 5);
}

TEST_F(TutorialLayerTest, TheCloseButtonAndTheBackKeyCloseItOnAnyPageAndMarkItSeen)
{
    // Closing must not depend on the page, so both ways are tried from each one. The list of codes
    // is emptied every round because it belongs to the fixture and would otherwise carry over.
    for (int way : {0, 1}) {
        for (int page = 0; page < TutorialLayer::kPageCount; ++page) {
            SCOPED_TRACE(testing::Message() << (way ? "back key" : "close button") << " on page " << page);
            closes.clear();
            TutorialLayer* tutorial = open();
            for (int i = 0; i < page; ++i)
                tapNode(tutorial->getNextButton());
            if (way == 0) {
                tapNode(tutorial->getCloseButton());
            } else {
                backKey();
            }
            EXPECT_TRUE(UserInfo().tutorialSeen);
            EXPECT_EQ(closes, std::vector<int>{0});
            EXPECT_EQ(tutorial->getParent(), nullptr);
            // Closed once, whatever follows.
            tutorial->hideThis();
            // The layer is already closed by now, so neither the direct call nor another back key
            // may add a second code.
            backKey();
            EXPECT_EQ(closes.size(), 1u);
        }
    }
}

TEST_F(TutorialLayerTest, ItTakesEveryTouchWhileOpen)
{
    int below = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    auto ground = engine::Layer::create();
    scene->addChild(ground, -1);
    // The listener takes its place from `ground`, which lies at -1, beneath the tutorial at 100.
    // It hears a touch only if the tutorial lets it through.
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, ground.get());
    TutorialLayer* tutorial = open();
    tap({320, 600});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(visiblePage(tutorial), 0) << "a touch beside the button turns no page";
    tapNode(tutorial->getCloseButton());
    tap({320, 600});
    EXPECT_EQ(below, 1);
}

TEST_F(TutorialLayerTest, PagesHoldTheirPicturesAndTexts)
{
    TutorialLayer* tutorial = open();
    // Collects the text of the page's direct children that are labels; anything nested deeper is
    // not seen.
    auto texts = [](engine::Layer* page) {
        std::vector<std::string> found;
        for (engine::Node* child : page->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label->getString());
        return found;
    };
    auto& strings = *gillwick::LocalizationManager::getInstance();
    // Pictures are the children left over once the labels are taken away, so any new child that is
    // not a label changes these counts.
    const std::size_t pictures[] = {1, 3, 2, 5, 2};
    for (int i = 0; i < TutorialLayer::kPageCount; ++i) {
        SCOPED_TRACE(i);
        engine::Layer* page = tutorial->getPage(i);
        const auto found = texts(page);
        const std::string script = strings.getLocalizationString("Tutorial_Script_0" + std::to_string(i + 1));
        EXPECT_FALSE(script.empty());
        EXPECT_NE(std::find(found.begin(), found.end(), script), found.end());
        EXPECT_EQ(page->getChildrenCount() - found.size(), pictures[i]);
    }
    // The fourth page: a row a booster, name beside its picture.
    const auto boosts = texts(tutorial->getPage(3));
    for (int row = 1; row <= 5; ++row) {
        const std::string n = "0" + std::to_string(row);
        EXPECT_NE(
            std::find(boosts.begin(), boosts.end(), strings.getLocalizationString("Tutorial_Boost_" + n)),
            boosts.end());
        EXPECT_NE(std::find(boosts.begin(), boosts.end(),
                            strings.getLocalizationString("Tutorial_Boost_Script_" + n)),
                  boosts.end());
    }
    // Relies on the first row's picture being the page's first child. Its right edge is checked,
    // not its centre, and its height is 200 above 568, the middle of the 1136 screen.
    const engine::Node* firstPicture = tutorial->getPage(3)->getChildren().front();
    EXPECT_FLOAT_EQ(firstPicture->getBoundingBox().origin.x + firstPicture->getBoundingBox().size.width, 110);
    EXPECT_FLOAT_EQ(firstPicture->getPositionY(), 568 + 200);
    // The buttons.
    const float h = tutorial->getNextButton()->getContentSize().height;
    // Both buttons keep 20 points from the screen's edge: this one from the bottom, the close
    // button from the left and the top.
    EXPECT_EQ(tutorial->getNextButton()->getPosition(), engine::Vec2(320, h / 2 + 20));
    const engine::Size x = tutorial->getCloseButton()->getContentSize();
    EXPECT_EQ(tutorial->getCloseButton()->getPosition(),
              engine::Vec2(x.width / 2 + 20, 1136 - x.height / 2 - 20));
    EXPECT_EQ(tutorial->getCloseButton()->getOpacity(), 150);
}

} // namespace
