// A speech bubble that explains something for two seconds and goes away: above a locked
// achievement, how to earn it (with a progress line such as 1,234 / 10,000 for achievements that
// count something); above the poster screen's title button, that the poster now is the title's.
// The bubble is as wide as its text and its tail marks the point it explains.
//
// The owner adds it where it belongs and may remove it earlier; the close callback (which may be
// empty) runs once, when the tooltip takes itself away, so the owner can forget it.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/scene/Scene.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Label;
}

namespace gillwick {

class UserInfo;

class TooltipLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void(TooltipLayer*)>;
    static constexpr float kShownSeconds = 2.0f;
    // Which way the bubble reaches from the point it marks.
    enum Side : int { kReachRight = 0, kCentred = 1, kReachLeft = 2 };

    static engine::RefPtr<TooltipLayer> create() { return engine::createWithInit<TooltipLayer>(); }
    bool init() override;

    // How to earn achievement `index` (0..30), the tail at `position`, for a slot `slotWidth` wide.
    // The slot's column on its page (index mod 3) chooses the side. Other indices build nothing.
    void initWithAchievementType(engine::Vec2 position, float slotWidth, int index);
    // The title-poster message, centred over `position`; the last argument is not used.
    void initWithStringKey(engine::Vec2 position, float width, int);
    // The span, in the same space as the positions above, that the whole bubble keeps within (the
    // page's visible width); none by default. Set before the init calls.
    // A top, too: a bubble above it comes down, its tail with it, over the slot's top.
    void setBounds(float minX, float maxX, float maxY)
    {
        boundsMin_ = minX;
        boundsMax_ = maxX;
        boundsTop_ = maxY;
    }
    // Builds the bubble for a text `width` wide and returns the centre of its body; a text taller
    // than the bubble's art (`textHeight`) stretches it upwards.
    engine::Vec2 initBackground(float width, float slotWidth, engine::Vec2 position, int side,
                                float textHeight = 0);

    // Calls the close callback when set, then leaves its parent.
    void removeThis(float dt = 0);
    // A touch anywhere is swallowed and, when it ends, closes the tooltip.
    void enableLayerTouch();
    void disableLayerTouch();

    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }

    engine::Label* getDescriptionLabel() const { return descriptionLabel_; }
    // Null for achievements without a progress line.
    engine::Label* getProgressLabel() const { return progressLabel_; }
    engine::Node* getBody() const { return body_; }
    engine::Node* getTail() const { return tail_; }

    // The progress of achievement `index` as the record stands: true with `value` and `goal`
    // for the achievements that count something, false for the others.
    static bool achievementProgress(int index, const UserInfo& record, long long& value, long long& goal);
    // "min(value, goal) / goal" with thousands commas; a value below 0 reads 0.
    static std::string progressLine(long long value, long long goal);

private:
    engine::Label* makeLabel(const std::string& text, float size);
    float capWidth() const;
    void scheduleRemoval();

    engine::Size visibleSize_;
    engine::Size visibleSizeHalf_;
    engine::Vec2 visibleOrigin_;
    CloseCallback closeCallback_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::Label* descriptionLabel_ = nullptr; // children
    engine::Label* progressLabel_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::Node* tail_ = nullptr;
    float boundsMin_ = 0;
    float boundsMax_ = 0; // no bounds while not above boundsMin_
    float boundsTop_ = 0;
    bool removed_ = false;
};

// Writes the decimal `digits` to `out` with a comma before every group of three counted from the
// right (1000000 -> 1,000,000) and returns the number of commas. When the result and its
// terminator do not fit in `outSize` characters, `out` is left empty and -1 is returned.
int util_add_comma_to_num2(const char* digits, char* out, std::size_t outSize);

} // namespace gillwick
