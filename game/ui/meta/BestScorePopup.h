// The popup after a run that equals the best score: "Best Score!", the score, confetti falling from
// above the screen, a share button and a play button that closes it. It dims the screen and takes
// every touch from the moment it is made.
#pragma once

#include "game/ui/meta/PopupBase.h"

#include "game/services/Confetti.h"

#include <functional>

namespace engine {
class Label;
class LayerColor;
} // namespace engine

namespace gillwick {

class BestScorePopup : public PopupBase {
public:
    using ShareCallback = std::function<void()>;
    static constexpr float kPanelHeight = 400;
    static constexpr engine::Color4B kDim{0, 0, 0, 160};

    static engine::RefPtr<BestScorePopup> create() { return engine::createWithInit<BestScorePopup>(); }
    bool init() override;
    void initBackground();
    // The two texts and the confetti.
    void setScoreInfo(int score);
    // The panel pops in after a moment; the dim is there at once.
    void runPopupEffect();

    void setShareCallback(ShareCallback callback) { shareCallback = std::move(callback); }

    MenuItemImageButton* getShareButton() const { return buttons.share; }
    MenuItemImageButton* getPlayButton() const { return buttons.play; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::LayerColor* getDimLayer() const { return dimLayer; }
    const Confetti& getConfetti() const { return confetti; }
    float getButtonsTop() const { return buttonsTop; }

private:
    float buttonsTop = 0;
    ShareCallback shareCallback;
    ButtonRow buttons;
    engine::LayerColor* dimLayer = nullptr; // children
    engine::Label* titleLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    Confetti confetti{};
};

} // namespace gillwick
