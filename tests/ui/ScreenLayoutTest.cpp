// Every screen on every phone shape: what the player needs to read or press lies inside the visible
// rectangle, nothing of it overlaps something else the design does not already layer, and every
// button takes a finger where it is drawn. Each screen is opened on a play scene of its own per
// frame size, as a player reaches it, and measured with the nodes' own transforms.
#include "play/PlaySceneTestSupport.h"

#include "game/app/LoadingScene.h"
#include "game/app/TitleScene.h"
#include "tools/assetgen/art/Catalogue.h"
#include "game/data/SharedTables.h"
#include "game/play/FishLayer.h"
#include "game/play/BGLayer.h"
#include "game/play/RunSpeed.h"
#include "game/services/LocalizationManager.h"
#include "game/services/ReadableText.h"
#include "game/ui/collection/FreeGiftLayer.h"
#include "game/ui/collection/ZovuvuMakerLayer.h"
#include "game/ui/collection/ZovuvuSelectionLayer.h"
#include "game/ui/hub/ResultMainLayer.h"
#include "game/ui/hub/ResultOffer.h"
#include "game/ui/hub/ResultUIButtonLayer.h"
#include "game/ui/meta/BestScorePopup.h"
#include "game/ui/meta/PageViewlayer.h"
#include "game/ui/meta/PopupManager.h"
#include "game/ui/meta/PosterLayer.h"
#include "game/ui/meta/TooltipLayer.h"
#include "game/ui/meta/AchievementSelectionLayer.h"
#include "game/ui/meta/CreditLayer.h"
#include "game/ui/meta/OptionLayer.h"
#include "game/ui/meta/TutorialLayer.h"
#include "game/services/IconButton.h"
#include "game/services/MenuItemSameImage.h"

#include "engine/platform/GLView.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace gillwick;

constexpr engine::Size kDesignFrame{640, 1136};
const std::vector<engine::Size> kFrames = {{640, 1136},  {750, 1334},  {1080, 1920}, {1080, 2340},
                                           {1440, 3200}, {1080, 2520}, {1536, 2048}, {768, 1024}};
const std::vector<std::pair<int, const char*>> kLanguages = {{LanguageCode::English, "English"},
                                                             {LanguageCode::Korean, "Korean"},
                                                             {LanguageCode::Chinese, "Chinese"},
                                                             {LanguageCode::Japanese, "Japanese"}};
// Rounding in the transforms; an edge this close counts as inside, a touch this deep as none.
constexpr float kSlack = 0.5f;
constexpr float kOverlapDepth = 2;

struct Shown {
    engine::Node* node;
    engine::Rect box; // world
    std::string path; // the same node of the same screen has the same path on every frame size
    std::string what;
    bool inPictures; // under a node marked as the screen's pictures
};

bool contains(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}
bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > kOverlapDepth && h > kOverlapDepth;
}
bool disjoint(const engine::Rect& a, const engine::Rect& b)
{
    return a.maxX() <= b.minX() + kSlack || b.maxX() <= a.minX() + kSlack ||
           a.maxY() <= b.minY() + kSlack || b.maxY() <= a.minY() + kSlack;
}
// The world box of `local` in the node's space; of its content by default, of its ink for a label.
engine::Rect worldBox(const engine::Node* node)
{
    engine::Rect local(0, 0, node->getContentSize().width, node->getContentSize().height);
    if (auto* label = dynamic_cast<const engine::Label*>(node)) local = label->getInkBounds();
    const engine::Vec2 corners[] = {node->convertToWorldSpace(local.origin),
                                    node->convertToWorldSpace({local.maxX(), local.minY()}),
                                    node->convertToWorldSpace({local.minX(), local.maxY()}),
                                    node->convertToWorldSpace({local.maxX(), local.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
std::string describe(const engine::Rect& r)
{
    std::ostringstream out;
    out << "(" << r.minX() << "," << r.minY() << ")-(" << r.maxX() << "," << r.maxY() << ")";
    return out.str();
}
bool isAncestor(const engine::Node* maybe, const engine::Node* node)
{
    for (const engine::Node* p = node->getParent(); p; p = p->getParent())
        if (p == maybe) return true;
    return false;
}

class ScreenLayoutTest : public playtest::PlaySceneFixture {
public:
    // A new play scene on a device of `frame` pixels, as the launch adapts to it.
    void onDevice(engine::Size frame, int language)
    {
        director()->reset();
        auto view = engine::GLView::create("test");
        view->setFrameSize(frame);
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view.get());
        director()->getRenderer().setBackend(&backend);
        UserInfo().init();
        UserInfo().layoutScale = (frame.height / frame.width) / 1.775f;
        UserInfo().language = language;
        UserInfo().tutorialSeen = true;
        if (prepare) prepare();
        seed(1234);
        build();
        frames(2);
    }
    void settle(float seconds = 2) { frames(static_cast<int>(seconds * 60)); }
    void press(engine::Node* item)
    {
        tap(item->getParent()->convertToWorldSpace(item->getPosition()));
        settle(1);
    }

    // Everything shown under `root`: labels with text, enabled menu items, and the sprites of
    // the nodes marked as pictures.
    std::vector<Shown> shownUnder(engine::Node* root, const std::set<const engine::Node*>& pictures) const
    {
        std::vector<Shown> out;
        walk(root, "", false, std::nullopt, pictures, out);
        return out;
    }

    std::set<const engine::Node*> pictures;
    // Whether the marked pictures are laid beside the texts (not under them, as a panel is).
    bool textsBesidePictures = false;
    // Runs on the fresh record before each play scene is built.
    std::function<void()> prepare;

    void TearDown() override
    {
        ResultMainLayer::setForcedResultType(-1);
        PlaySceneFixture::TearDown();
    }
    // A run that Zirur ends at once, then frames until its result screen has come in whole.
    bool endRun()
    {
        if (!startRun()) return false;
        frames(30);
        const float d = fish()->getTrackDegrees() - zirur()->getDegrees() - 3;
        zirur()->setNextBg(d * kDegreesToRadians, false);
        ResultMainLayer* panel = hub()->getResultMain();
        ResultUIButtonLayer* buttons = hub()->getResultButtons();
        const bool shown = until(
            [&] { return panel->isVisible() && !panel->isIntroRunning() && buttons->haveAllArrived(); }, 60 * 20);
        settle(1);
        return shown;
    }
    engine::Vec2 worldPointOf(const engine::Node* node) const
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    PageViewlayer* openPages()
    {
        press(hub()->getPosterButtonMenu()->getChildren().front());
        return hub()->getPosterSelection() ? hub()->getPosterSelection()->getPageView() : nullptr;
    }

    // Swipes the achievement pages on by `count` pages, as a finger turns them.
    void turnPages(int count)
    {
        for (int page = 0; page < count; ++page) {
            const engine::Vec2 from = centre();
            engine::Touch touch;
            touch.begin(++touchId, from);
            director()->getEventDispatcher().dispatchTouchBegan(touch);
            for (int i = 1; i <= 10; ++i) {
                frame();
                touch.moveTo(from + engine::Vec2(-25.f * static_cast<float>(i), 0));
                director()->getEventDispatcher().dispatchTouchMoved(touch);
            }
            director()->getEventDispatcher().dispatchTouchEnded(touch);
            settle(1);
        }
    }

    // Opens the screen on a device of every size in every language and reports what a player
    // would find wrong.
    void checkEverySize(const std::function<engine::Node*()>& open)
    {
        for (const auto& [language, name] : kLanguages) {
            Layered layered;
            for (const engine::Size& frame : kFrames) {
                SCOPED_TRACE(testing::Message() << name << " " << frame.width << "x" << frame.height);
                for (const std::string& fault : faultsOf(open, frame, language, layered)) ADD_FAILURE() << fault;
            }
        }
    }

private:
    // Pairs of paths that the design itself layers (they overlap at the design size).
    using Layered = std::set<std::pair<std::string, std::string>>;
    std::vector<std::string> faultsOf(const std::function<engine::Node*()>& open, engine::Size frame,
                                      int language, Layered& layered);

    void walk(engine::Node* node, const std::string& path, bool picture, std::optional<engine::Rect> clip,
              const std::set<const engine::Node*>& marks, std::vector<Shown>& out) const
    {
        if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
        picture = picture || marks.count(node) > 0;
        const engine::Rect box = worldBox(node);
        if (auto* clipper = dynamic_cast<engine::ClippingRectangleNode*>(node)) {
            const engine::Rect r = clipper->getClippingRegion();
            const engine::Vec2 a = node->convertToWorldSpace(r.origin);
            const engine::Vec2 b = node->convertToWorldSpace(r.origin + engine::Vec2(r.size.width, r.size.height));
            clip = engine::Rect(a, {b.x - a.x, b.y - a.y});
        }
        // A picture wholly off the screen is not shown (a page view's other pages); one the edge
        // cuts is a fault.
        const engine::Rect screen(engine::Director::getInstance()->getVisibleOrigin(),
                                  engine::Director::getInstance()->getVisibleSize());
        if (picture && disjoint(screen, box) && dynamic_cast<engine::Sprite*>(node)) return;
        // What a clip hides entirely is not shown (a page view's other pages), and a text its
        // edge cuts is a roll passing through it.
        const bool hidden = clip && (disjoint(*clip, box) ||
                                     (dynamic_cast<engine::Label*>(node) && !contains(*clip, box)));
        if (!hidden) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) {
                if (label->getString().find_first_not_of(" \n") != std::string::npos)
                    out.push_back({node, box, path, "label \"" + label->getString() + "\"", picture});
            } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
                if (item->isEnabled()) out.push_back({node, box, path, "button", picture});
            } else if (picture && dynamic_cast<engine::Sprite*>(node) && node->getContentSize().width > 0) {
                out.push_back({node, box, path, "picture", picture});
            }
        }
        int i = 0;
        for (engine::Node* child : node->getChildren())
            walk(child, path + "/" + std::to_string(i++), picture, clip, marks, out);
    }
};

std::vector<std::string> ScreenLayoutTest::faultsOf(const std::function<engine::Node*()>& open,
                                                   engine::Size frame, int language, Layered& layered)
{
    std::vector<std::string> faults;
    pictures.clear();
    onDevice(frame, language);
    engine::Node* root = open();
    if (!root) return {"the screen did not open"};
    const engine::Rect visible(director()->getVisibleOrigin(), director()->getVisibleSize());
    const std::vector<Shown> shown = shownUnder(root, pictures);
    if (shown.empty()) return {root->isVisible() ? "nothing is shown" : "the screen is hidden"};
    const bool design = frame.width == kDesignFrame.width && frame.height == kDesignFrame.height;

    for (const Shown& s : shown)
        if (!contains(visible, s.box))
            faults.push_back(s.what + " at " + describe(s.box) + " leaves the visible area " + describe(visible));

    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            if (isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) continue;
            if (!overlaps(a.box, b.box)) continue;
            // On a page of pictures and texts side by side (the tutorial's), a text over one of
            // its pictures is never meant, whatever the size.
            const bool textOnPicture = textsBesidePictures && a.inPictures && b.inPictures && (a.what == "picture") != (b.what == "picture") &&
                                       (a.what.starts_with("label") || b.what.starts_with("label"));
            if (design && !textOnPicture) {
                layered.insert({a.path, b.path});
            } else if (!layered.count({a.path, b.path})) {
                faults.push_back(a.what + " at " + describe(a.box) + " overlaps " + b.what + " at " +
                                 describe(b.box));
            }
        }

    // Each button takes a touch at the middle of what is drawn of it. A touch may close what it
    // lands on (a tooltip): the nodes are held, and one that has left the tree is not pressed.
    std::vector<engine::RefPtr<engine::Node>> held;
    for (const Shown& s : shown)
        held.emplace_back(s.node);
    for (const Shown& s : shown) {
        auto* item = dynamic_cast<engine::MenuItem*>(s.node);
        auto* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
        if (!menu || !item->isRunning()) continue;
        const float x0 = std::max(s.box.minX(), visible.minX());
        const float y0 = std::max(s.box.minY(), visible.minY());
        const float x1 = std::min(s.box.maxX(), visible.maxX());
        const float y1 = std::min(s.box.maxY(), visible.maxY());
        if (x1 <= x0 || y1 <= y0) continue; // off screen: reported above
        const engine::Vec2 at((x0 + x1) / 2, (y0 + y1) / 2);
        engine::Touch touch;
        touch.begin(90000, at);
        director()->getEventDispatcher().dispatchTouchBegan(touch);
        const bool taken = menu->getSelectedItem() == item;
        director()->getEventDispatcher().dispatchTouchCancelled(touch);
        if (!taken)
            faults.push_back("button at " + describe(s.box) + " takes no touch at its middle (" +
                             std::to_string(at.x) + "," + std::to_string(at.y) + ")");
    }
    return faults;
}

TEST_F(ScreenLayoutTest, Title)
{
    checkEverySize([this]() -> engine::Node* {
        settle();
        if (hub()->getLogoShadow()) pictures.insert(hub()->getLogoShadow());
        return hub();
    });
}

TEST_F(ScreenLayoutTest, AchievementPages)
{
    checkEverySize([this]() -> engine::Node* {
        PageViewlayer* pages = openPages();
        if (!pages) return nullptr;
        pictures.insert(pages->getMovingLayer());
        return hub()->getPosterSelection();
    });
}

TEST_F(ScreenLayoutTest, Options)
{
    checkEverySize([this]() -> engine::Node* {
        hub()->showOptionLayer();
        settle(1);
        return hub()->getOptionScreen();
    });
}

TEST_F(ScreenLayoutTest, Credits)
{
    checkEverySize([this]() -> engine::Node* {
        hub()->showOptionLayer();
        settle(1);
        press(hub()->getOptionScreen()->getControl(OptionLayer::kCreditTag));
        settle(CreditLayer::kRollDelaySeconds + CreditLayer::kRollSeconds + 2);
        for (engine::Node* child : hub()->getChildren())
            if (auto* credits = dynamic_cast<CreditLayer*>(child)) return credits;
        return nullptr;
    });
}

TEST_F(ScreenLayoutTest, TutorialPages)
{
    textsBesidePictures = true;
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        checkEverySize([this, page]() -> engine::Node* {
            hub()->showTutorial(nullptr);
            settle(1);
            TutorialLayer* tutorial = hub()->getTutorial();
            if (!tutorial) return nullptr;
            for (int k = 0; k < page; ++k) press(tutorial->getNextButton());
            pictures.insert(tutorial->getPage(page));
            return tutorial;
        });
    }
}

TEST_F(ScreenLayoutTest, SkinSelection)
{
    checkEverySize([this]() -> engine::Node* {
        press(hub()->getSkinButtonMenu()->getChildren().front());
        settle(1);
        return hub()->getSkinSelection();
    });
}

// Every achievement's tooltip: the bubble within the page, and its texts within the bubble.
TEST_F(ScreenLayoutTest, EveryAchievementTooltip)
{
    for (int index = 0; index < kAchievementCount; ++index) {
        SCOPED_TRACE(testing::Message() << "achievement " << index);
        checkEverySize([this, index]() -> engine::Node* {
            PageViewlayer* pages = openPages();
            if (!pages) return nullptr;
            turnPages(index / PageViewlayer::kSlotsPerPage);
            if (!pages->getSlotBox(index)) return nullptr;
            tap(worldPointOf(pages->getSlotBox(index)));
            settle(1);
            TooltipLayer* tooltip = pages->getOpenTooltip();
            if (!tooltip || !tooltip->getDescriptionLabel()) return nullptr;
            // The body and its two caps; the tail hangs below.
            std::optional<engine::Rect> bubble;
            for (engine::Node* child : tooltip->getChildren())
                if (dynamic_cast<engine::Sprite*>(child) && child != tooltip->getTail())
                    bubble = bubble ? bubble->unionWith(worldBox(child)) : worldBox(child);
            if (!bubble) return nullptr;
            for (engine::Label* text : {tooltip->getDescriptionLabel(), tooltip->getProgressLabel()})
                if (text && !contains(*bubble, worldBox(text)))
                    ADD_FAILURE() << "\"" << text->getString() << "\" at " << describe(worldBox(text))
                                  << " leaves its bubble " << describe(*bubble);
            return hub()->getPosterSelection();
        });
    }
}

// Every poster opened from the pages, with its name and description over it.
TEST_F(ScreenLayoutTest, EveryPoster)
{
    prepare = [this] { UserInfo().achievementFlags = (1u << kAchievementCount) - 1; };
    for (int index = 0; index < kAchievementCount; ++index) {
        SCOPED_TRACE(testing::Message() << "achievement " << index);
        checkEverySize([this, index]() -> engine::Node* {
            PageViewlayer* pages = openPages();
            if (!pages) return nullptr;
            turnPages(index / PageViewlayer::kSlotsPerPage);
            if (!pages->getSlotBox(index)) return nullptr;
            tap(worldPointOf(pages->getSlotBox(index)));
            settle(1);
            return pages->getOpenPoster();
        });
    }
}

// The lettering printed on each poster's picture stays clear of the overlay's round buttons on
// every phone shape: the buttons stand where they always do, so the art keeps its lettering above
// them. (A 4:3 tablet crops the poster's surroundings so far that the buttons come over the
// lettering of the posters drawn on the sheets.)
TEST_F(ScreenLayoutTest, PosterLetteringClearsTheRoundButtonsOnPhones)
{
    const std::vector<engine::Size> phones(kFrames.begin(), kFrames.begin() + 6);
    struct Printed {
        int width = 0, height = 0;
        std::vector<assetgen::art::LetteringBox> boxes;
    };
    std::vector<Printed> printed(kAchievementCount + 1);
    for (int n = 1; n <= kAchievementCount; ++n) {
        Printed& p = printed[static_cast<std::size_t>(n)];
        p.boxes = assetgen::art::letteringOf(PosterLayer::posterImageName(n), p.width, p.height);
        ASSERT_GT(p.width, 0) << "poster " << n;
    }
    for (const engine::Size& frame : phones) {
        onDevice(frame, LanguageCode::English);
        for (int n = 1; n <= kAchievementCount; ++n) {
            SCOPED_TRACE(testing::Message() << "poster " << n << " on " << frame.width << "x" << frame.height);
            const int width = printed[static_cast<std::size_t>(n)].width;
            const int height = printed[static_cast<std::size_t>(n)].height;
            const std::vector<assetgen::art::LetteringBox>& lettering = printed[static_cast<std::size_t>(n)].boxes;
            auto poster = PosterLayer::create();
            ASSERT_TRUE(poster);
            poster->initMainLayerWithType(n);
            poster->initUILayer();
            play->addChild(poster);
            engine::Sprite* picture = poster->getPicture();
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->getContentSize().width, width);
            ASSERT_EQ(picture->getContentSize().height, height);
            for (const auto& box : lettering) {
                // Picture pixels run down from the top; the sprite's points run up.
                const engine::Vec2 a = picture->convertToWorldSpace({static_cast<float>(box.x), static_cast<float>(height - box.y - box.h)});
                const engine::Vec2 b = picture->convertToWorldSpace({static_cast<float>(box.x + box.w), static_cast<float>(height - box.y)});
                const engine::Rect drawn(a, {b.x - a.x, b.y - a.y});
                for (engine::Node* button : {static_cast<engine::Node*>(poster->getTitleButton()),
                                             static_cast<engine::Node*>(poster->getShareButton())})
                    EXPECT_FALSE(overlaps(drawn, worldBox(button)))
                        << "lettering at " << describe(drawn) << " under the button at " << describe(worldBox(button));
            }
            poster->removeFromParent();
        }
    }
}

// The credits' link buttons carry a picture only: their captions are the game's, in the player's
// language, above them.
TEST(CaptionedArt, TheCreditLinksCarryNoLetteringOfTheirOwn)
{
    for (const char* name : {"GW_credit_UI-ostrel.png", "GW_credit_UI-youtube.png"}) {
        int width = 0, height = 0;
        EXPECT_TRUE(assetgen::art::letteringOf(name, width, height).empty()) << name;
        EXPECT_GT(width, 0) << name << " is not in the catalogue";
    }
}

TEST_F(ScreenLayoutTest, ResultWithEachOffer)
{
    for (int offer : {kResultGift1, kResultGift2, kResultDraw1, kResultDraw2, kResultRate, kResultFacebook,
                      kResultShare, kResultArtwork}) {
        SCOPED_TRACE(testing::Message() << "offer " << offer);
        ResultMainLayer::setForcedResultType(offer);
        checkEverySize([this]() -> engine::Node* { return endRun() ? hub() : nullptr; });
    }
}

TEST_F(ScreenLayoutTest, BestScorePopup)
{
    prepare = [this] { UserInfo().playCount = 3; };
    checkEverySize([this]() -> engine::Node* {
        if (!endRun()) return nullptr;
        for (engine::Node* child : hub()->getChildren())
            if (auto* popup = dynamic_cast<BestScorePopup*>(child)) return popup;
        return nullptr;
    });
}

TEST_F(ScreenLayoutTest, HiddenSkinPopup)
{
    // The page was liked: the new play scene's check grants the hidden skin of liking.
    prepare = [this] { UserInfo().hiddenConditionWord = 1; };
    checkEverySize([this]() -> engine::Node* {
        settle(3);
        PopupManager* popups = hub()->getPopupManager();
        if (!popups || popups->getQueuedCount() == 0) return nullptr;
        pictures.insert(popups);
        return popups;
    });
}

TEST_F(ScreenLayoutTest, VendingMachineAndFreeGift)
{
    struct Case {
        const char* what;
        int offer;
        int steps; // presses of what moves the screen on, a few seconds apart
        std::function<engine::Node*(UILayer*)> screen;
    };
    const Case cases[] = {
        {"the machine", kResultDraw1, 0, [](UILayer* ui) -> engine::Node* { return ui->getVendingScreen(); }},
        {"the machine's draw", kResultDraw1, 1, [](UILayer* ui) -> engine::Node* { return ui->getVendingScreen(); }},
        {"the gift opened", kResultGift1, 1, [](UILayer* ui) -> engine::Node* { return ui->getGiftScreen(); }},
    };
    prepare = [this] { UserInfo().coins = 250; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultMainLayer::setForcedResultType(c.offer);
        checkEverySize([this, &c]() -> engine::Node* {
            engine::Vec2 at;
            if (!endRun() || !hub()->getOfferPoint(at)) return nullptr;
            tap(at);
            settle(1.5f);
            for (int k = 0; k < c.steps; ++k) {
                if (!until([&] { return hub()->getScreenPoint(at); }, 60 * 10)) return nullptr;
                tap(at);
                settle(1);
                until([&] { return hub()->getScreenPoint(at); }, 60 * 10);
                settle(0.5f);
            }
            return c.screen(hub());
        });
    }
}

TEST_F(ScreenLayoutTest, RunAndPause)
{
    checkEverySize([this]() -> engine::Node* {
        if (!startRun()) return nullptr;
        settle(3);
        return hub();
    });
    checkEverySize([this]() -> engine::Node* {
        if (!startRun()) return nullptr;
        settle(1);
        hub()->pauseGame(nullptr);
        settle(1);
        return hub();
    });
}

// Every skin's name, in every language, on the selection as its item comes to the middle and on
// the vending machine as it comes out, lies within the visible width.
TEST_F(ScreenLayoutTest, EverySkinNameFitsTheSelectionAndTheMachine)
{
    ResultMainLayer::setForcedResultType(kResultDraw1);
    prepare = [this] { UserInfo().coins = 250; };
    for (const auto& [language, languageName] : kLanguages) {
        for (const engine::Size& frame : kFrames) {
            SCOPED_TRACE(testing::Message() << languageName << " " << frame.width << "x" << frame.height);
            onDevice(frame, language);
            const engine::Rect visible(director()->getVisibleOrigin(), director()->getVisibleSize());
            press(hub()->getSkinButtonMenu()->getChildren().front());
            ZovuvuSelectionLayer* selection = hub()->getSkinSelection();
            ASSERT_NE(selection, nullptr);
            for (int item = 0; item < ZovuvuSelectionLayer::kItemCount; ++item) {
                selection->directMoveScrollToIndex(item);
                frames(2);
                const engine::Label* name = selection->getNameLabel();
                ASSERT_NE(name, nullptr);
                EXPECT_TRUE(contains(visible, worldBox(name)))
                    << "item " << item << " \"" << name->getString() << "\" at " << describe(worldBox(name));
            }

            onDevice(frame, language);
            engine::Vec2 at;
            ASSERT_TRUE(endRun() && hub()->getOfferPoint(at));
            tap(at);
            settle(1);
            ZovuvuMakerLayer* machine = hub()->getVendingScreen();
            ASSERT_NE(machine, nullptr);
            for (int skin = 0; skin < kSkinTableSize; ++skin) {
                machine->showResultUI(skin, false, true);
                const engine::Node* name = machine->getChildByTag(ZovuvuMakerLayer::kNameTag);
                if (!name) continue; // a skin without a name shows none
                EXPECT_TRUE(contains(visible, worldBox(name))) << "skin " << skin << " at " << describe(worldBox(name));
            }
        }
    }
}

// The first shown label under `root` whose text is `text`.
engine::Label* findLabel(engine::Node* root, const std::string& text)
{
    if (!root) return nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) return label;
    for (engine::Node* child : root->getChildren())
        if (engine::Label* found = findLabel(child, text)) return found;
    return nullptr;
}
std::string localized(const char* key)
{
    return LocalizationManager::getInstance()->getLocalizationString(key);
}

// Texts against the art drawn behind them: the colours as drawn (text colour times the node's),
// against the outline where there is one (it lies between the glyphs and the art), else against
// the art's colour. WCAG: 4.5:1, or 3:1 for large text (24 points as drawn, or more).
TEST_F(ScreenLayoutTest, TextsMeetTheContrastRatioAgainstWhatLiesBehindThem)
{
    // The art's colours behind them, as the generator paints them.
    constexpr engine::Color3B kDiscOrange{239, 165, 40};
    constexpr engine::Color3B kZirurBody{22, 38, 82};
    constexpr engine::Color3B kDiscSky{3, 191, 255};
    constexpr engine::Color3B kLightBurst{255, 255, 255};
    struct Row {
        const char* what;
        engine::Color3B behind;
        std::function<engine::Label*()> find;
    };
    const Row rows[] = {
        {"the options' labels", kDiscOrange,
         [this] {
             hub()->showOptionLayer();
             settle(1);
             return findLabel(hub()->getOptionScreen(), localized("OptionSound"));
         }},
        {"the achievement counter", kDiscOrange,
         [this] {
             PageViewlayer* pages = openPages();
             return pages ? pages->getCounterLabel() : nullptr;
         }},
        {"the skin count", kDiscOrange,
         [this] {
             press(hub()->getSkinButtonMenu()->getChildren().front());
             return hub()->getSkinSelection() ? hub()->getSkinSelection()->getCountLabel() : nullptr;
         }},
        {"the hidden-skin hint", kDiscOrange,
         [this] {
             press(hub()->getSkinButtonMenu()->getChildren().front());
             return hub()->getSkinSelection() ? hub()->getSkinSelection()->getHiddenHint() : nullptr;
         }},
        {"the credits' copyright", kZirurBody,
         [this]() -> engine::Label* {
             hub()->showOptionLayer();
             settle(1);
             press(hub()->getOptionScreen()->getControl(OptionLayer::kCreditTag));
             for (engine::Node* child : hub()->getChildren())
                 if (auto* credits = dynamic_cast<CreditLayer*>(child))
                     return findLabel(credits, localized("CreditCopyRight"));
             return nullptr;
         }},
        {"the coins a draw still needs", kDiscSky,
         [this]() -> engine::Label* {
             ResultMainLayer::setForcedResultType(kResultDraw1);
             if (!endRun()) return nullptr;
             return findLabel(hub()->getResultMain(),
                              LocalizationManager::getInstance()->getLocalizationStringWithReplace(
                                  "ResultDrawCoin", 100 - UserInfo().coins));
         }},
        {"the gift's coins", kLightBurst,
         [this]() -> engine::Label* {
             ResultMainLayer::setForcedResultType(kResultGift1);
             engine::Vec2 at;
             if (!endRun() || !hub()->getOfferPoint(at)) return nullptr;
             tap(at);
             settle(1);
             return hub()->getGiftScreen() ? hub()->getGiftScreen()->getAmountLabel() : nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        onDevice(kDesignFrame, LanguageCode::English);
        engine::Label* label = row.find();
        ASSERT_NE(label, nullptr);
        const engine::Color4B text = label->getTextColor();
        const engine::Color3B tint = label->getDisplayedColor();
        const engine::Color3B drawn{static_cast<std::uint8_t>(text.r * tint.r / 255),
                                    static_cast<std::uint8_t>(text.g * tint.g / 255),
                                    static_cast<std::uint8_t>(text.b * tint.b / 255)};
        const engine::Color4B o = label->getOutlineColor();
        const bool outlined = label->getOutlineWidth() > 0;
        const double ratio = contrastRatio(drawn, outlined ? engine::Color3B{o.r, o.g, o.b} : row.behind);
        const bool large = label->getFontSize() * label->getScale() >= 24;
        EXPECT_GE(ratio, large ? 3.0 : 4.5) << (outlined ? "against its outline" : "against the art") << ", "
                                            << contrastRatio(drawn, row.behind) << ":1 against the art";
    }
}

// The splash before the title: the picture whole within the visible area, and the screen filled.
TEST_F(ScreenLayoutTest, TheSplashShowsWholeAndFillsTheScreen)
{
    for (const engine::Size& frame : kFrames) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        onDevice(frame, LanguageCode::English);
        auto title = TitleScene::create();
        ASSERT_TRUE(title);
        auto holder = engine::Scene::create();
        holder->addChild(title);
        const engine::Rect visible(director()->getVisibleOrigin(), director()->getVisibleSize());
        std::vector<engine::Rect> boxes;
        for (engine::Node* child : title->getChildren())
            if (dynamic_cast<engine::Sprite*>(child)) boxes.push_back(worldBox(child));
        ASSERT_FALSE(boxes.empty());
        // The splash is the last drawn; whatever lies under it fills what it leaves. A screen of
        // nearly its shape may crop under a point of it.
        const engine::Rect roomy(visible.origin - engine::Vec2(1, 1), engine::Size(visible.size.width + 2, visible.size.height + 2));
        EXPECT_TRUE(contains(roomy, boxes.back())) << describe(boxes.back()) << " in " << describe(visible);
        engine::Rect covered = boxes.front();
        for (const engine::Rect& box : boxes)
            covered = covered.unionWith(box);
        EXPECT_TRUE(contains(covered, visible)) << describe(covered) << " covers " << describe(visible);
    }
}

// The short scene between two runs shows the game's backdrop over the whole screen.
TEST_F(ScreenLayoutTest, TheLoadingSceneShowsTheBackdrop)
{
    for (const engine::Size& frame : kFrames) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        onDevice(frame, LanguageCode::English);
        auto scene = LoadingScene::createScene();
        ASSERT_TRUE(scene);
        const engine::Rect visible(director()->getVisibleOrigin(), director()->getVisibleSize());
        const engine::LayerColor* backdrop = nullptr;
        for (engine::Node* layer : scene->getChildren())
            for (engine::Node* child : layer->getChildren())
                if (auto* colour = dynamic_cast<engine::LayerColor*>(child)) backdrop = colour;
        ASSERT_NE(backdrop, nullptr) << "nothing but the clear colour is drawn";
        EXPECT_EQ(backdrop->getDisplayedColor(), kBackdropColors[0].color);
        EXPECT_EQ(backdrop->getDisplayedOpacity(), 255);
        EXPECT_TRUE(contains(worldBox(backdrop), visible)) << describe(worldBox(backdrop));
    }
}

// The clock disc, on the title and resting behind the result panel, lies within the visible width.
TEST_F(ScreenLayoutTest, TheDiscFitsTheVisibleWidth)
{
    for (int offer : {kResultGift1, kResultDraw2}) {
        ResultMainLayer::setForcedResultType(offer);
        for (const engine::Size& frame : kFrames) {
            SCOPED_TRACE(testing::Message() << "offer " << offer << " on " << frame.width << "x" << frame.height);
            onDevice(frame, LanguageCode::English);
            const float visible = director()->getVisibleSize().width;
            const float disc = 2 * kOuterRadius;
            EXPECT_LE(disc * play->getWorldLayer()->getScale(), visible) << "on the title";
            ASSERT_TRUE(endRun());
            settle(2);
            EXPECT_LE(disc * play->getWorldLayer()->getScale(), visible) << "behind the result";
        }
    }
}

} // namespace
