// The bar that slides down from the top edge when an achievement is unlocked: the achievement's
// poster thumbnail in its frame, its name and its description, for 1.5 s, then back up. The play
// scene hangs it above everything (z 5000), feeds it one achievement at a time from the record's
// banner queue, and is told through the closed callback when a banner has gone.
//
// Thumbnails that are files of their own are loaded when the layer is built; sheet thumbnails when
// their banner is shown. Each icon is used once and removed when its banner closes.
#pragma once

#include "engine/scene/LayerColor.h"
#include "game/data/SharedTables.h"

#include <array>
#include <functional>

namespace engine {
class Label;
}

namespace gillwick {

class BannerQueue;

inline constexpr float kBannerSlideSeconds = 0.2f;
inline constexpr float kBannerHoldSeconds = 1.5f;
inline constexpr const char* kPosterBoxFrame = "GW_gillposter_box.png";

class AchievementBannerIcon : public engine::Layer {
public:
    static engine::RefPtr<AchievementBannerIcon> create()
    {
        return engine::createWithInit<AchievementBannerIcon>();
    }
    bool init() override;

    // Prepares the picture of achievement `index` (0..30) in a box of `boxSize`: a thumbnail that
    // is a file of its own is placed when the layer is built (`forBanner` false), a sheet
    // thumbnail with its coloured frame when the banner shows (`forBanner` true). Once a file
    // thumbnail is in, nothing more is done.
    void initIcons(int index, engine::Size boxSize, float scale, bool forBanner);
    bool hasPictureFromFile() const { return pictureFromFile_; }

private:
    bool pictureFromFile_ = false;
};

class AchievementBannerLayer : public engine::Layer {
public:
    using ClosedCallback = std::function<void(AchievementBannerLayer*)>;

    static engine::RefPtr<AchievementBannerLayer> create()
    {
        return engine::createWithInit<AchievementBannerLayer>();
    }
    bool init() override;
    void initMainLayer();

    // Shows the banner of achievement `index` (0..30); other values show nothing.
    void setBannerWith(int index);
    // The bar slides back up, then closeBanner().
    void hideBanner();
    // Removes the achievement's icon, hides the bar and runs the closed callback.
    void closeBanner();

    // Shows the banner of the oldest queued achievement, taking it from the queue. False (nothing
    // shown) when the queue is empty or its front is not an achievement (that entry is dropped).
    bool showFrontOf(BannerQueue& queue);

    void setClosedCallback(ClosedCallback callback) { closedCallback_ = std::move(callback); }

    engine::LayerColor* getBar() const { return bar_; }
    float getBarHeight() const { return barHeight_; }
    float getScale() const { return scale_; }
    engine::Size getBoxSize() const { return boxSize_; }
    int getCurrentAchievement() const { return currentAchievement_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::Label* getDescriptionLabel() const { return descriptionLabel_; }
    // The icon of achievement `index` while it waits or shows, else null.
    AchievementBannerIcon* getIcon(int index) const;

private:
    void removeIcon(int index);
    void fitToBar(engine::Label* label) const;

    engine::Size visibleSize_;
    engine::LayerColor* bar_ = nullptr; // a child
    float scale_ = 1;
    engine::Size boxSize_;
    float barHeight_ = 0;
    ClosedCallback closedCallback_;
    int currentAchievement_ = -1;
    engine::Label* nameLabel_ = nullptr;                            // a child of the bar
    engine::Label* descriptionLabel_ = nullptr;                     // a child of the bar
    std::array<AchievementBannerIcon*, kAchievementCount> icons_{}; // children of the bar
};

} // namespace gillwick
