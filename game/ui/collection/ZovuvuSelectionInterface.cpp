// The selection screen's buttons, labels and shadow, and the texts they show.
#include "game/ui/collection/ZovuvuSelectionLayer.h"

#include "game/data/SkinCatalogue.h"
#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/services/MenuItemAutoGray.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/MenuItemSameImage.h"
#include "game/services/VisibleFit.h"
#include "game/services/ReadableText.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string_view>

namespace gillwick {

namespace {

// The count and both credit labels use this fixed font; the name, button and hint texts take
// theirs from currentFontPath().
constexpr const char* kCountFont = "fonts/kimberley bl.ttf";
constexpr engine::Color3B kRed{255, 7, 7};
// A fraction of the visible height, shared by the select and locked buttons: with a height of 1000
// both are placed 200 above the bottom.
constexpr float kButtonHeight = 0.2f;
constexpr float kSelectFontSize = 52;
constexpr float kHintFontSize = 34;
constexpr float kHintGap = 5;
constexpr float kCountFontSize = 45;
constexpr float kCountInset = 20;
constexpr float kNameFontSize = 58;
constexpr float kNameMargin = 16; // beside a name as long as the visible width
constexpr float kTrackFontSize = 35;
constexpr float kWriterFontSize = 23;
// The name sits above the lifted fish, the credits under the name.
constexpr float kNameHeight = 0.75f;
// Both gaps run downwards between label centres, so the track lies 52 below the name and the
// writer 52 + 34 = 86 below it.
constexpr float kTrackGap = 52;
constexpr float kWriterGap = 34;
constexpr float kCornerInset = 20;
constexpr float kCloseGap = 12; // between the count and the close button below it
constexpr float kShareScale = 0.8f;
constexpr float kShadowHeight = 0.325f;
constexpr float kShadowPulseSeconds = 0.265f;
constexpr float kShadowWide = 1.4f;
constexpr float kShadowNarrow = 1.3f;
constexpr int kShadowZ = 2;
constexpr int kInterfaceZ = 10;

// The credited tracks: the music name, and the number its texts are keyed by.
struct CreditedTrack {
    // Compared as a whole text with SkinInfo::music, so it must be spelled exactly as in the skin
    // catalogue.
    const char* music;
    int number;
};
// A position in this table is also the index into trackTexts, so the two must keep the same length
// and order.
constexpr CreditedTrack kCreditedTracks[] = {{"MiddleAge", 1}, {"BanjoWind", 4}, {"QuestionMark", 7}};

// Which of kCreditedTracks item `item` plays, -1 for none (the random entry included).
int creditedTrackOfItem(int item)
{
    // Item n stands for skin n - 1, so item 5 asks for skin 4. Item 0 and the -1 of an empty
    // screen both end here without a track.
    const SkinInfo* info = item >= 1 ? skinInfo(item - 1) : nullptr;
    if (!info) return -1;
    for (int i = 0; i < static_cast<int>(std::size(kCreditedTracks)); ++i) {
        if (std::string_view(kCreditedTracks[i].music) == info->music) return i;
    }
    return -1;
}

std::string text(const std::string& key)
{
    return LocalizationManager::getInstance()->getLocalizationString(key);
}

// Accepts null, because a label that could not be created leaves its member unset.
void setShown(engine::Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}

// Reads the button's size at the time of the call, so the button needs its image first, and a
// later change of size is not followed.
void centreOn(engine::Node* decoration, const engine::Node* button)
{
    const engine::Size size = button->getContentSize();
    decoration->setPosition(size.width * 0.5f, size.height * 0.5f);
}

} // namespace

// Looks the texts up once and keeps them, so that scrolling only hands stored strings to the
// labels. They stay in the language of this call until it runs again.
void ZovuvuSelectionLayer::initTexts()
{
    nameTexts[kRandomItem] = text("Random_Select");
    for (int item = 1; item < kItemCount; ++item) {
        const SkinInfo* info = skinInfo(item - 1);
        nameTexts[static_cast<std::size_t>(item)] = info ? text(info->name) : std::string();
    }
    auto* strings = LocalizationManager::getInstance();
    for (std::size_t i = 0; i < trackTexts.size(); ++i) {
        // Two lookups: the track's own text, for BanjoWind the one under "BGMName4", is put into
        // the shared text under "BGMName".
        trackTexts[i] = strings->getLocalizationStringWithReplace(
            "BGMName", text("BGMName" + std::to_string(kCreditedTracks[i].number)));
    }
    writerText = strings->getLocalizationStringWithReplace("SongWriter", text("SongWriter1"));
}

// Builds the widgets in an order that matters: the locked button before the hint, and the count
// before the close button, since the later one is placed by the earlier one's height. A member is
// set only once its widget exists and has a parent; the parent owns it, so the other methods test
// these pointers before use. Must run before initScrolls(), whose first selection fills the labels
// made here.
void ZovuvuSelectionLayer::initUILayers()
{
    initTexts();
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const engine::Vec2 o = visibleOrigin;
    const std::string font = currentFontPath();

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kInterfaceZ);
    buttonMenu = menu.get();
    const engine::Vec2 buttonAt = o + engine::Vec2(w * 0.5f, h * kButtonHeight);

    auto select = MenuItemImageButton::create();
    auto selectImage = engine::MenuItemImage::spriteFor("button_long_red.png");
    // Without its normal image the button is not added and mainButton stays null, which
    // updateButtons() and pressShownButton() allow for.
    if (select && selectImage) {
        select->setNormalImage(selectImage);
        if (auto pressed = engine::MenuItemImage::spriteFor("button_long_red_click.png"))
            select->setSelectedImage(pressed);
        if (auto label = engine::Label::createWithTTF(text("Button_Select"), font, kSelectFontSize)) {
            label->setAnchorPoint({0.5f, 0.5f});
            centreOn(label.get(), select.get());
            select->addChild(label, 1);
            select->setDecorations(label.get());
        }
        select->setPosition(buttonAt);
        select->setTag(kSelectTag);
        select->setCallback([this](engine::Node* sender) { btnCallback(sender); });
        buttonMenu->addChild(select);
        mainButton = select.get();
    }

    // Takes the same spot as the select button; updateButtons() shows one or the other. It keeps a
    // callback although it is grayed, so that btnCallback() can answer its tag with the refusal
    // sound.
    if (auto locked = MenuItemAutoGray::create("button_long_red.png", "button_long_red_click.png",
                                               [this](engine::Node* sender) { btnCallback(sender); })) {
        if (auto icon = engine::MenuItemImage::spriteFor("icon_locked.png")) {
            centreOn(icon.get(), locked.get());
            locked->addChild(icon, 1);
            locked->setDecorations(icon.get());
        }
        locked->setGrayed();
        locked->setPosition(buttonAt);
        locked->setTag(kLockedTag);
        locked->setVisible(false);
        buttonMenu->addChild(locked);
        lockedButton = locked.get();
    }

    if (auto hint = engine::Label::createWithTTF(text("LockedButton"), font, kHintFontSize)) {
        // Anchored at its bottom edge, so the text grows upwards, away from the button. With a
        // button 100 high the hint starts 50 + 5 = 55 above the button's centre.
        hint->setAnchorPoint({0.5f, 0});
        const float buttonTop = lockedButton ? lockedButton->getContentSize().height * 0.5f : 0;
        hint->setPosition(buttonAt + engine::Vec2(0, buttonTop + kHintGap));
        hint->setColor(kRed);
        outlineForContrast(hint.get(), kRed);
        hint->setVisible(false);
        addChild(hint, kInterfaceZ);
        hiddenHint = hint.get();
    }

    // The placeholder gives the label its full height before the close button is placed under it;
    // updateCountLabel() puts in the real number at the end. The top-right anchor keeps the right
    // edge fixed whatever the digits' width.
    if (auto count = engine::Label::createWithTTF("00/62", kCountFont, kCountFontSize)) {
        count->setAnchorPoint({1, 1});
        count->setPosition(o + engine::Vec2(w - kCountInset, h - kCountInset));
        count->setColor(kRed);
        outlineForContrast(count.get(), kRed);
        addChild(count, kInterfaceZ);
        countLabel = count.get();
    }

    if (auto close = MenuItemSameImage::create("GW_UI_x.png", [this](engine::Node*) { hideThis(); })) {
        // In the top-right corner, under the count that holds the very corner.
        const engine::Size size = close->getContentSize();
        // Without the count label the close button moves up by the label's height. With a count 50
        // high and a button 60 high, its centre lies 20 + 50 + 12 + 30 = 112 below the top.
        const float countHeight = countLabel ? countLabel->getContentSize().height : 0;
        close->setPosition(o + engine::Vec2(w - kCornerInset - size.width * 0.5f,
                                            h - kCountInset - countHeight - kCloseGap - size.height * 0.5f));
        buttonMenu->addChild(close);
        closeButton = close.get();
    }

    auto share = MenuItemImageButton::create();
    auto shareImage = engine::MenuItemImage::spriteFor("button_short_white.png");
    if (share && shareImage) {
        share->setNormalImage(shareImage);
        if (auto pressed = engine::MenuItemImage::spriteFor("button_short_white_click.png"))
            share->setSelectedImage(pressed);
        if (auto icon = engine::MenuItemImage::spriteFor("button_icon_share.png")) {
            centreOn(icon.get(), share.get());
            share->addChild(icon, 1);
            share->setDecorations(icon.get());
        }
        share->setScale(kShareScale);
        // The drawn size is needed here, so the content size is scaled by hand: a 100 by 100 image
        // covers 80 by 80, and its centre goes 20 + 40 = 60 from the right and bottom edges.
        const engine::Size size = share->getContentSize() * kShareScale;
        share->setPosition(
            o + engine::Vec2(w - kCornerInset - size.width * 0.5f, kCornerInset + size.height * 0.5f));
        share->setCallback([this](engine::Node*) { shareThis(); });
        buttonMenu->addChild(share);
        shareButton = share.get();
    }

    if (auto sprite = engine::MenuItemImage::spriteFor("skin_shadow.png")) {
        sprite->setPosition(o + engine::Vec2(w * 0.5f, h * kShadowHeight));
        // Only the width pulses, and both targets are absolute, so the size cannot drift: after
        // the first growth it swings between 1.4 and 1.3, 0.53 seconds for a full cycle.
        // hideLayer() pauses it.
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(kShadowPulseSeconds, kShadowWide, 1),
                                      engine::ScaleTo::create(kShadowPulseSeconds, kShadowNarrow, 1)})));
        addChild(sprite, kShadowZ);
        shadow = sprite.get();
    }

    const float nameY = h * kNameHeight;
    if (auto name = engine::Label::createWithTTF("", font, kNameFontSize)) {
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(o + engine::Vec2(w * 0.5f, nameY));
        addChild(name, kInterfaceZ);
        nameLabel = name.get();
    }
    if (auto track = engine::Label::createWithTTF("", kCountFont, kTrackFontSize)) {
        track->setAnchorPoint({0.5f, 0.5f});
        track->setPosition(o + engine::Vec2(w * 0.5f, nameY - kTrackGap));
        // Both credit labels start empty and hidden; updateMusicInfoLabel() shows them only for an
        // item with a credited track.
        track->setVisible(false);
        addChild(track, kInterfaceZ);
        trackLabel = track.get();
    }
    if (auto writer = engine::Label::createWithTTF("", kCountFont, kWriterFontSize)) {
        writer->setAnchorPoint({0.5f, 0.5f});
        writer->setPosition(o + engine::Vec2(w * 0.5f, nameY - kTrackGap - kWriterGap));
        writer->setVisible(false);
        addChild(writer, kInterfaceZ);
        writerLabel = writer.get();
    }

    updateCountLabel();
}

// Reads the number from the player's record on each call and nothing refreshes it in between, so
// call this after a skin is unlocked. Seven unlocked skins of 62 read "07/62".
void ZovuvuSelectionLayer::updateCountLabel()
{
    if (!countLabel) return;
    char count[16];
    std::snprintf(count, sizeof count, "%02d/%d", UserInfo::getInstance()->getNumberOfUnlockedSkin(),
                  kSkinTableSize);
    countLabel->setString(count);
}

void ZovuvuSelectionLayer::updateNameLabel()
{
    // shownItem is -1 before the first selection and after destroyScrolls(), and would index
    // outside nameTexts.
    if (!nameLabel || shownItem < 0 || shownItem >= kItemCount) return;
    nameLabel->setString(nameTexts[static_cast<std::size_t>(shownItem)]);
    // Fitted anew after each change of text, as names differ in length. A visible width of 640
    // leaves 640 - 2 * 16 = 608 for the name.
    fitLabelToWidth(nameLabel, engine::Director::getInstance()->getVisibleSize().width - 2 * kNameMargin);
}

// Shows or hides the two credit labels together, so a track never keeps the credit of the item
// shown before it. The writer's text is the same for each credited track.
void ZovuvuSelectionLayer::updateMusicInfoLabel()
{
    const int track = creditedTrackOfItem(shownItem);
    if (track < 0) {
        setShown(trackLabel, false);
        setShown(writerLabel, false);
        return;
    }
    if (trackLabel) {
        trackLabel->setString(trackTexts[static_cast<std::size_t>(track)]);
        trackLabel->setVisible(true);
    }
    if (writerLabel) {
        writerLabel->setString(writerText);
        writerLabel->setVisible(true);
    }
}

// A locked button alone is not enough for this hint: updateButtons() asks for it only when the
// locked skin is also one of the hidden ones.
void ZovuvuSelectionLayer::showHiddenDescLabel(bool show)
{
    setShown(hiddenHint, show);
}

} // namespace gillwick
