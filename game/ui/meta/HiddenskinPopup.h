// The popup that announces a skin unlocked by a hidden condition: the skin's name, its fish, a
// share button and a play button. The play button makes the skin the next run's (random skin
// mode off), then calls the play callback; the popup queue sets that callback to show its next
// popup, which also removes this one.
//
// It stays hidden and deaf until startIntro(). The back key closes it as its play button would
// move the queue on, but without choosing the skin.
#pragma once

#include "game/ui/meta/PopupBase.h"

#include <functional>

namespace engine {
class Label;
} // namespace engine

namespace gillwick {

class HiddenskinPopup : public PopupBase {
public:
    using Callback = std::function<void()>;
    static constexpr float kPanelHeight = 500;
    static constexpr int kFishDepth = 10;

    static engine::RefPtr<HiddenskinPopup> create() { return engine::createWithInit<HiddenskinPopup>(); }
    bool init() override;
    void initBackground();
    // The popup shows skin `skinIndex` (0..61).
    void setSkinInfo(int skinIndex);
    // Visible, listening, and popping in.
    void startIntro();
    void runPopupEffect();

    void setShareCallback(Callback callback) { shareCallback = std::move(callback); }
    void setPlayCallback(Callback callback) { playCallback = std::move(callback); }

    // Skin index + 1, as the record's selectedSkin holds it; 0 before setSkinInfo.
    int getSkinNumber() const { return skinNumber; }
    MenuItemImageButton* getShareButton() const { return buttons.share; }
    MenuItemImageButton* getPlayButton() const { return buttons.play; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Node* getFish() const { return fish; }

    // The back key: the button sound, then the queue moves on (or, outside a queue, the popup goes).
    void removeSelf(engine::Node* sender) override;

private:
    void play();

    int skinNumber = 0;
    Callback shareCallback;
    Callback playCallback;
    ButtonRow buttons;
    engine::Label* titleLabel = nullptr; // children
    engine::Node* fish = nullptr;
};

} // namespace gillwick
