#include "game/ui/meta/PosterLayer.h"

#include "game/data/SharedTables.h"

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"

#include <array>
#include <cstdio>

namespace gillwick {

namespace {
constexpr int kBackgroundDepth = 0;
constexpr int kPosterDepth = 10;
constexpr int kLogoDepth = 10;
constexpr int kUnderLogoDepth = 9;
constexpr float kSmallPosterScale = 0.7f;
constexpr float kLogoHeight = 0.14f; // of the visible height

bool carriesLogo(int n)
{
    return !(n == 10 || n == 11 || n == 12 || (n >= 29 && n <= 31));
}

engine::Color3B logoTint(int n)
{
    static constexpr std::array<engine::Color3B, 31> tints = {{
        {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {239, 125, 27},  {198, 198, 198}, {244, 200, 48},
        {120, 255, 209}, {7, 94, 63},     {251, 228, 71},  {255, 255, 255}, {255, 255, 255}, {22, 126, 251},
        {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
        {255, 237, 196}, {255, 255, 255}, {76, 130, 72},   {255, 255, 255}, {255, 189, 64},  {0, 0, 0},
        {255, 255, 255}, {255, 255, 255}, {0, 181, 156},   {255, 253, 106}, {255, 255, 255}, {255, 255, 255},
        {255, 255, 255},
    }};
    return tints[static_cast<std::size_t>(n - 1)];
}
} // namespace

std::string PosterLayer::posterImageName(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "GW_gameposter_%02d.%s", n, (n == 11 || n == 12) ? "jpg" : "png");
    return name;
}

bool PosterLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    closeCallback_ = nullptr;
    inputEnabled_ = false;
    return true;
}

void PosterLayer::initMainLayerWithType(int n)
{
    removeAllChildren();
    posterType_ = n - 1;
    if (n < 1 || n > kAchievementCount) return;

    Color3B colour = kAchievementColors[static_cast<std::size_t>(n - 1)];
    if (auto background = engine::LayerColor::create({colour, 255})) addChild(background, kBackgroundDepth);

    engine::Vec2 centre = visibleOrigin_ + engine::Vec2(visibleSizeHalf_.width, visibleSizeHalf_.height);
    if (auto poster = engine::MenuItemImage::spriteFor(posterImageName(n))) {
        poster->setPosition(centre);
        if (n >= 16 && n <= 18) poster->setScale(kSmallPosterScale);
        addChild(poster, kPosterDepth);
    }
    if (n == 20) {
        if (auto part = engine::MenuItemImage::spriteFor("GW_gameposter_20-2.png")) {
            part->setAnchorPoint({1, 0.5f});
            part->setPosition(visibleOrigin_ + engine::Vec2(visibleSize_.width, visibleSizeHalf_.height));
            addChild(part, kUnderLogoDepth);
        }
    }
    if (!carriesLogo(n)) return;
    engine::Vec2 logoAt =
        visibleOrigin_ + engine::Vec2(visibleSizeHalf_.width, visibleSize_.height * kLogoHeight);
    if (auto logo = engine::MenuItemImage::spriteFor("GW_gameposter_logo.png")) {
        logo->setColor(logoTint(n));
        logo->setPosition(logoAt);
        addChild(logo, kLogoDepth);
    }
    if (n == 8) {
        if (auto part = engine::MenuItemImage::spriteFor("GW_gameposter_08-2.png")) {
            part->setPosition(logoAt);
            addChild(part, kUnderLogoDepth);
        }
    }
}

} // namespace gillwick
