// The run score: a centred row of large digits at the top of the screen during the run, and at the
// end a glide to the result position where it grows and gains its title, the best score and, when
// the run reached the best, a pulsing "new" badge. The hub creates it, places it and calls it.
//
// One label per decimal digit keeps a fixed pitch whatever the font's figure widths. updateScore()
// runs every frame of a run and allocates nothing.
#pragma once

#include "engine/scene/Scene.h"

#include <array>
#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace gillwick {

inline constexpr int kScoreDigitCount = 7;
inline constexpr float kScoreDigitPitch = 38;
inline constexpr const char* kScoreFont = "fonts/kimberley bl.ttf";
inline constexpr const char* kNewBestBadgeFrame = "GW_Font_(New).png";

class ScoreLayer : public engine::Layer {
public:
    static engine::RefPtr<ScoreLayer> create() { return engine::createWithInit<ScoreLayer>(); }
    // Reads the visible area and the record's layoutScale, then builds the labels; false when the
    // score font cannot be read.
    bool init() override;
    bool initMainLayer();

    // Shows `score` (negative scores show as 0).
    void updateScore(int score);
    // The run layout at (half the visible width, inGameY): digits only.
    void setInGameUIPosition();
    // Glides to the result layout over 1.5 s and shows the best score; the badge and its sound
    // when `runScore` equals `bestScore`.
    void setResultUIPosition(int runScore, int bestScore);

    // Set by the hub before setInGameUIPosition().
    void setInGameY(float y) { inGameY_ = y; }
    void setResultY(float y) { resultY_ = y; }
    float getInGameY() const { return inGameY_; }
    float getResultY() const { return resultY_; }

    engine::Layer* getDigitLayer() const { return digitLayer_; }
    engine::Label* getDigitLabel(int index) const;
    engine::Label* getScoreTitle() const { return scoreTitle_; }
    engine::Label* getBestTitle() const { return bestTitle_; }
    engine::Label* getBestValue() const { return bestValue_; }
    // The "new" badge once the result layout has shown it, else null.
    engine::Sprite* getNewBadge() const { return newBadge_; }

private:
    engine::Size visibleSize_;
    engine::Size halfSize_;
    engine::Vec2 visibleOrigin_;
    engine::Layer* digitLayer_ = nullptr; // children, all of them
    float scale_ = 1;
    engine::Label* scoreTitle_ = nullptr;
    std::array<engine::Label*, kScoreDigitCount> digitLabels_{};
    engine::Label* bestTitle_ = nullptr;
    engine::Label* bestValue_ = nullptr;
    engine::Sprite* newBadge_ = nullptr;
    float inGameY_ = 0;
    float resultY_ = 0;
    std::string digitText_; // reused: a digit's text is never longer than the small-string buffer
};

} // namespace gillwick
