/*
 * Shows a short illustrated tutorial as a stack of page layers, one visible at a time, under an
 * overlay that holds the next and close buttons. Init measures the screen, builds all pages at
 * once and then takes over touches and keys as a modal layer. The next button swaps page
 * visibility, and going past the last page closes the tutorial. That path, the close button and
 * the back key all meet in hideThis, where the shown flag lets the closing steps run once. Each
 * page places its pictures before its script, because the script's position depends on what
 * already stands on the page.
 */
#include "game/ui/meta/TutorialLayer.h"

#include "game/data/UserInfo.h"
#include "game/services/IconButton.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/SoundManager.h"
#include "game/services/VisibleFit.h"

#include "engine/core/Director.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <string>

namespace gillwick {

namespace {

// Height of the script's centre, used as long as the text clears the pictures beneath it.
constexpr float kTextHeight = 0.82f; // of the visible height
constexpr float kTextWidth = 550;
constexpr float kWideTextWidth = 600;
constexpr float kTextSize = 32;
constexpr float kOverviewHeight = 0.47f; // of the visible height
constexpr float kPairGap = 25;           // each picture of a pair stands this far off the centre line
constexpr float kButtonInset = 20;
constexpr float kHandAcross = 0.75f; // where the hand taps the lower picture, of its size
constexpr float kHandUp = 0.45f;
constexpr std::uint8_t kCloseOpacity = 150;
constexpr float kSideMargin = 16; // kept free beside a picture or a text that meets the screen's sides
constexpr float kTextGap = 12;    // between a page's text and the pictures below or the close button above

// The booster rows of the fourth page.
constexpr float kBoostPictureRight = 110;
// Pictures end at 110 and texts start here, which leaves a gutter of 20 between the two columns.
constexpr float kBoostTextLeft = 130;
constexpr float kBoostNameSize = 30;
constexpr float kBoostScriptSize = 22;
constexpr float kBoostScriptWidth = 480;
// One booster row: its picture, its offset from the middle of the screen and the colour of its
// name. The rises are 100 apart.
struct BoostRow {
    const char* picture;
    float rise; // above the centre line
    engine::Color4B color;
};
constexpr std::array<BoostRow, 5> kBoostRows = {{
    {"tutorial_image_04-1.png", 200, {253, 59, 70, 255}},
    {"tutorial_image_04-2.png", 100, {246, 176, 50, 255}},
    {"tutorial_image_04-3.png", 0, {10, 127, 249, 255}},
    {"tutorial_image_04-4.png", -100, {165, 215, 70, 255}},
    {"tutorial_image_04-5.png", -200, {186, 91, 229, 255}},
}};

std::string text(const std::string& key)
{
    return LocalizationManager::getInstance()->getLocalizationString(key);
}

} // namespace

bool TutorialLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    halfSize = visibleSize / 2;
    visibleOrigin = director->getVisibleOrigin();
    shown = true;
    // A stored scale of zero or less is replaced by 1, since the text widths below are divided by
    // this value.
    pictureScale = UserInfo::getInstance()->layoutScale > 0 ? UserInfo::getInstance()->layoutScale : 1;
    currentPage = 0;
    textHeight = visibleSize.height * kTextHeight;
    // The pages read the sizes, the text height and the picture scale, so all of these are set
    // before this call.
    initMainLayer();

    auto& events = director->getEventDispatcher();
    // Laid over the title or the options: nothing outside it takes a touch or a key.
    events.setModal(this, true);
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    events.addEventListenerWithSceneGraphPriority(keyListener, this);
    engine::Trace::emit("tutorial", {{"state", "opened"}});
    return true;
}

void TutorialLayer::initMainLayer()
{
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Every page is built now and just the first one shown, so turning a page is no more than
        // a change of visibility. The raw pointers stay valid because the pages are children of
        // this layer.
        auto page = engine::Layer::create();
        page->setPosition(visibleOrigin);
        page->setVisible(i == 0);
        addChild(page);
        pages[i] = page.get();
    }
    // Being separate from the pages, the buttons stay on screen while pages change, and the depth
    // keeps them in front.
    auto over = engine::Layer::create();
    over->setPosition(visibleOrigin);
    addChild(over, kOverlayDepth);
    overlay = over.get();

    if (auto next = makeIconButton("button_middle_white.png", "button_middle_white_click.png",
                                   "icon_play.png", [this](engine::Node* sender) { btnCallback(sender); })) {
        next->setPosition(halfSize.width, next->getContentSize().height * 0.5f + kButtonInset);
        addInOwnMenu(overlay, next.get(), 0);
        nextButton = next.get();
    }
    // Has to exist before the pages are built: addScript measures this button to find how high a
    // text may reach.
    if (auto close = MenuItemSameImage::create("GW_UI_x.png", [this](engine::Node*) { hideThis(); })) {
        const engine::Size size = close->getContentSize();
        close->setOpacity(kCloseOpacity);
        close->setPosition(size.width * 0.5f + kButtonInset,
                           visibleSize.height - size.height * 0.5f - kButtonInset);
        addInOwnMenu(overlay, close.get(), 0);
        closeButton = close.get();
    }
    setPage1();
    setPage2();
    setPage3();
    setPage4();
    setPage5();
}

engine::Layer* TutorialLayer::getPage(int page) const
{
    // A page number outside the range gives null.
    return page >= 0 && page < kPageCount ? pages[static_cast<std::size_t>(page)] : nullptr;
}

// Call this after everything else is on the page, since the children present at that moment decide
// how low the text may sit. A label that cannot be made leaves the page without text.
void TutorialLayer::addScript(engine::Layer* page, const char* key, float maxWidth)
{
    auto label = engine::Label::createWithTTF(text(key), currentFontPath(), kTextSize, 0,
                                              engine::TextHAlignment::Center);
    if (!label) return;
    // Wrapped within the visible width, however the screen scales the page.
    label->setMaxLineWidth(std::min(maxWidth, (visibleSize.width - 2 * kSideMargin) / pictureScale));
    label->setPosition(halfSize.width, textHeight);
    label->setScale(pictureScale);
    // Centred at its height where it fits; a text of more lines is lifted off the page's pictures
    // and, if it still meets the close button's band, shrunk to fit between them.
    float floor = 0;
    // The floor ends up just above the highest top edge on the page; on an empty page it stays 0
    // and the text keeps its normal place.
    for (const engine::Node* child : page->getChildren())
        floor = std::max(floor, child->getBoundingBox().maxY() + kTextGap);
    float ceiling = visibleSize.height - kTextGap;
    // With a screen 1000 high and a button 60 high, the button covers 920 to 980 and the text may
    // rise to 908.
    if (closeButton) ceiling -= closeButton->getContentSize().height + kButtonInset;
    const float height = label->getContentSize().height * pictureScale;
    if (floor > 0 && textHeight - height / 2 < floor) {
        const float room = ceiling - floor;
        // With 100 of room and a text 125 high, the scale drops to 0.8 of its value. Without any
        // room the scale is left alone.
        if (room > 0 && height > room) label->setScale(pictureScale * room / height);
        // Reads the scale back from the label, because the line above may have shrunk it; the
        // text's lower edge then rests on the floor.
        label->setPosition(halfSize.width, floor + label->getContentSize().height * label->getScale() / 2);
    }
    page->addChild(label);
}

// The page owns the picture; the returned pointer is for adjusting it further and is null when the
// picture could not be loaded.
engine::Node* TutorialLayer::addPicture(engine::Layer* page, const char* file, engine::Vec2 at,
                                        engine::Vec2 anchor)
{
    auto picture = engine::MenuItemImage::spriteFor(file);
    if (!picture) return nullptr;
    picture->setAnchorPoint(anchor);
    picture->setPosition(at);
    // Grown with the screen's shape, but never past the visible width.
    picture->setScale(pictureScale * visibleWidthFit(picture->getContentSize().width * pictureScale, kSideMargin));
    page->addChild(picture);
    return picture.get();
}

// The upper picture stands on its bottom edge and the lower one hangs from its top edge, so the
// gap between them is 50 whatever their heights. The lower one is returned so that a caller can
// place something on it.
engine::Node* TutorialLayer::addPicturePair(engine::Layer* page, const char* upper, const char* lower)
{
    addPicture(page, upper, {halfSize.width, halfSize.height + kPairGap}, {0.5f, 0});
    return addPicture(page, lower, {halfSize.width, halfSize.height - kPairGap}, {0.5f, 1});
}

void TutorialLayer::setPage1()
{
    addPicture(pages[0], "tutorial_image_01.png", {halfSize.width, visibleSize.height * kOverviewHeight},
               {0.5f, 0.5f});
    addScript(pages[0], "Tutorial_Script_01", kTextWidth);
}

void TutorialLayer::setPage2()
{
    engine::Node* jump = addPicturePair(pages[1], "tutorial_image_02-1.png", "tutorial_image_02-2.png");
    // The hand's fingertip (its top) taps the lower picture, the jump it shows.
    if (jump) {
        // The box already includes the picture's scale, so the hand lands on the same spot at any
        // size. For a box of 400 by 200 at (120, 300) the fingertip goes to (420, 390).
        const engine::Rect box = jump->getBoundingBox();
        addPicture(pages[1], "tutorial_image_02-hand.png",
                   {box.origin.x + box.size.width * kHandAcross, box.origin.y + box.size.height * kHandUp},
                   {0.5f, 1});
    }
    addScript(pages[1], "Tutorial_Script_02", kWideTextWidth);
}

void TutorialLayer::setPage3()
{
    addPicturePair(pages[2], "tutorial_image_03-1.png", "tutorial_image_03-2.png");
    addScript(pages[2], "Tutorial_Script_03", kTextWidth);
}

void TutorialLayer::setPage4()
{
    engine::Layer* page = pages[3];
    // The rows stand a fixed distance apart: grown past the design size, their pictures would
    // meet, and their texts run off a narrow screen.
    const float rowScale = std::min(pictureScale, 1.f);
    // A 540 wide screen at scale 1 leaves 540 - 130 - 16 = 394 for the script, while a 640 wide
    // one would leave 494 and is held to 480.
    const float scriptWidth =
        std::min(kBoostScriptWidth, (visibleSize.width - kBoostTextLeft - kSideMargin) / rowScale);
    for (std::size_t i = 0; i < kBoostRows.size(); ++i) {
        const BoostRow& row = kBoostRows[i];
        const float y = halfSize.height + row.rise;
        // Replaces the scale that addPicture chose, so the picture and both texts of a row share
        // one scale.
        if (engine::Node* picture = addPicture(page, row.picture, {kBoostPictureRight, y}, {1, 0.5f}))
            picture->setScale(rowScale);
        // The text keys use two digits counted from 01, so the first row reads
        // "Tutorial_Boost_01".
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        if (auto name = engine::Label::createWithTTF(text("Tutorial_Boost_" + number), currentFontPath(),
                                                     kBoostNameSize)) {
            name->setTextColor(row.color);
            // The name sits on the row's line and the script hangs below it, so a script of
            // several lines grows downwards without touching its name.
            name->setAnchorPoint({0, 0});
            name->setPosition(kBoostTextLeft, y);
            name->setScale(rowScale);
            page->addChild(name);
        }
        if (auto script = engine::Label::createWithTTF(text("Tutorial_Boost_Script_" + number),
                                                       currentFontPath(), kBoostScriptSize)) {
            script->setMaxLineWidth(scriptWidth);
            script->setAnchorPoint({0, 1});
            script->setPosition(kBoostTextLeft, y);
            script->setScale(rowScale);
            page->addChild(script);
        }
    }
    // Added last so that the top row's picture and name count towards the floor of this text.
    addScript(page, "Tutorial_Script_04", kTextWidth);
}

void TutorialLayer::setPage5()
{
    addPicturePair(pages[4], "tutorial_image_05-1.png", "tutorial_image_05-2.png");
    addScript(pages[4], "Tutorial_Script_05", kTextWidth);
}

void TutorialLayer::btnCallback(engine::Node*)
{
    if (!shown) return;
    ++currentPage;
    if (currentPage > kPageCount - 1) {
        // Put back on the last page so that the trace in hideThis reports a page that exists. The
        // return also avoids a second button sound, as hideThis plays its own.
        currentPage = kPageCount - 1;
        hideThis();
        return;
    }
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    // The range check above guarantees that both the old and the new page number are valid here.
    pages[static_cast<std::size_t>(currentPage - 1)]->setVisible(false);
    pages[static_cast<std::size_t>(currentPage)]->setVisible(true);
}

void TutorialLayer::hideThis()
{
    if (!shown) return;
    engine::RefPtr<TutorialLayer> keep(this); // removal ends the tree's hold
    SoundManager::getInstance()->playSoundEffect(kSoundButton);
    // Set on every way of closing, so leaving from the first page counts as seen too.
    UserInfo::getInstance()->tutorialSeen = true;
    // Cleared before the callback, so a close request or button press made from inside it is
    // ignored.
    shown = false;
    engine::Trace::emit("tutorial", {{"state", "closed"}, {"page", currentPage + 1}});
    if (closeCallback) {
        // A copy is called, so the callback may replace or clear the stored one while it runs.
        CloseCallback callback = closeCallback;
        callback(this, 0);
    }
    removeFromParent();
}

void TutorialLayer::onKeyReleased(engine::KeyCode key, engine::Event* event)
{
    // Other keys pass through untouched, and so does the back key once the tutorial is closing.
    if (!shown || key != engine::KeyCode::Back) return;
    // Stops the same key press from also reaching listeners further along; a null event is
    // accepted.
    if (event) event->stopPropagation();
    hideThis();
}

} // namespace gillwick
