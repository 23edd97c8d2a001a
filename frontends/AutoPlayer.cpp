#include "frontends/AutoPlayer.h"

#include "game/play/PlayScene.h"
#include "game/play/RunSpeed.h"
#include "game/play/RunView.h"
#include "game/services/MenuItemImageButton.h"
#include "game/ui/hub/UILayer.h"
#include "game/ui/meta/BestScorePopup.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gillwick {

namespace {

constexpr double kFrame = 1.0 / 60;
// A title or replay tap is repeated at most this often, in case one lands during a fade.
constexpr double kMenuTapInterval = 1.0;
// A result screen's offers lead on to one another (the first gift to a draw); beyond a few, an offer
// that keeps coming back is not taken again.
constexpr int kMaxOffersPerResult = 3;
// Traps closer together than this are one obstacle to jump: a doubled slot stands 5° wide.
constexpr float kClusterDegrees = 8;
// Only what lies this far ahead matters for the next jump.
constexpr float kLookAhead = 120;
// The capsule is taken within about 7° of it; stay on the ground that far on each side of it.
constexpr float kCapsuleReach = 8;
constexpr int kMaxObjects = 20;

float ahead(float target, float from)
{
    float d = std::fmod(target - from, 360.0f);
    return d < 0 ? d + 360 : d;
}

// A best-score popup over the result screen. It takes every touch, so until it is closed the
// replay button and the offers cannot be reached.
const BestScorePopup* findBestScorePopup(const RunView& run)
{
    const auto* play = dynamic_cast<const PlayScene*>(&run);
    UILayer* hub = play ? play->getUILayer() : nullptr;
    if (!hub) return nullptr;
    for (engine::Node* child : hub->getChildren()) {
        const auto* popup = dynamic_cast<const BestScorePopup*>(child);
        if (popup && popup->isVisible() && popup->isInputEnabled()) return popup;
    }
    return nullptr;
}

// Its play button, which closes it, once the panel has popped in.
bool playPointOf(const BestScorePopup& popup, engine::Vec2& at)
{
    const engine::Layer* panel = popup.getPanelLayer();
    if (panel && panel->getNumberOfRunningActions() > 0) return false;
    const MenuItemImageButton* button = popup.getPlayButton();
    if (!button || !button->getParent()) return false;
    for (const engine::Node* n = button; n; n = n->getParent())
        if (!n->isVisible()) return false;
    at = button->getParent()->convertToWorldSpace(button->getPosition());
    return true;
}

} // namespace

const RunView* AutoPlayer::findRun()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return nullptr;
    return dynamic_cast<const RunView*>(scene->getChildByTag(PlayScene::kTag));
}

float AutoPlayer::distanceIn(float seconds, float speed, float lapSpeed)
{
    float distance = 0;
    float v = speed;
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (v > lapSpeed) {
            v = std::max(v * 0.875f, lapSpeed);
        } else {
            v = std::min(lapSpeed, v + lapSpeed * 0.015f * static_cast<float>(kFrame / 0.0166));
        }
        distance += v * static_cast<float>(kFrame);
    }
    return distance;
}

double AutoPlayer::nextTimingError()
{
    // Two uniform draws of a 64-bit LCG (Knuth's constants), made normal by Box and Muller.
    auto uniform = [this] {
        random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return (static_cast<double>(random_ >> 11) + 0.5) / 9007199254740992.0;
    };
    const double a = uniform();
    const double b = uniform();
    return spread_ * std::sqrt(-2 * std::log(a)) * std::cos(2 * 3.141592653589793 * b);
}

bool AutoPlayer::shouldJump(const RunView& run)
{
    if (run.getZovuvuStatus() == kStatusFever || run.getSpeed() <= 0) return false;
    const float fish = run.getFishDegrees();
    const float duration = run.getNextJumpDuration();
    const float toTop = distanceIn(duration / 2, run.getSpeed(), run.getLapSpeed());
    const float whole = distanceIn(duration, run.getSpeed(), run.getLapSpeed());
    // The tap is seen in the next frame; half a frame's run keeps the error even on both sides.
    const float margin = run.getSpeed() * static_cast<float>(kFrame) / 2;

    std::array<TrackObject, kMaxObjects> objects{};
    const int count = run.getObstaclesAhead(objects.data(), kMaxObjects);
    std::array<float, kMaxObjects> traps{};
    int trapCount = 0;
    for (int i = 0; i < count; ++i) {
        if (objects[static_cast<std::size_t>(i)].kind != kObjectTrap) continue;
        const float d = ahead(objects[static_cast<std::size_t>(i)].trackDegrees, fish);
        if (d < kLookAhead) traps[static_cast<std::size_t>(trapCount++)] = d;
    }
    std::sort(traps.begin(), traps.begin() + trapCount);
    if (trapCount == 0) return false;

    // The nearest group of traps: aim the top of the jump at its middle.
    float first = traps[0];
    float last = first;
    for (int i = 1; i < trapCount && traps[static_cast<std::size_t>(i)] - last < kClusterDegrees; ++i)
        last = traps[static_cast<std::size_t>(i)];
    const float middle = (first + last) / 2;
    const float firstAt = std::fmod(fish + first, 360.0f);
    if (run.getFishLaps() != aimedLap_ || std::fabs(firstAt - aimedAt_) > 0.01f) {
        aimedLap_ = run.getFishLaps();
        aimedAt_ = firstAt;
        timingError_ = nextTimingError();
    }
    const float late = static_cast<float>(timingError_) * run.getSpeed();
    if (middle + late > toTop + margin) return false;

    // Leaping over the capsule would lose it, and with it the colour that keeps the fish alive.
    if (run.isCapsuleWaiting()) {
        const float capsule = ahead(run.getCapsuleDegrees(), fish);
        if (capsule > kCapsuleReach && capsule - kCapsuleReach < whole && capsule < middle) return false;
    }
    return true;
}

std::optional<AutoMove> AutoPlayer::decideMove(const RunView& run, double now, engine::Vec2 centre)
{
    // A screen to step through comes before any visit.
    if (run.isScreenUp()) {
        if (auto at = decide(run, now, centre)) return AutoMove::tap(*at);
        return std::nullopt;
    }
    engine::Vec2 point;
    const bool resultReady = run.getGameState() == kStateResult && run.getReplayPoint(point) &&
                             !findBestScorePopup(run) &&
                             (offersTaken_ >= kMaxOffersPerResult || !run.getOfferPoint(point));
    if (auto move = tour_.next(run, now, resultReady)) {
        if (move->kind == AutoMove::Kind::Tap) lastMenuTap_ = now;
        return move;
    }
    if (tour_.isVisiting()) return std::nullopt;
    if (auto move = skins_.next(run, now)) {
        if (move->kind != AutoMove::Kind::Back) lastMenuTap_ = now;
        return move;
    }
    if (skins_.isVisiting()) return std::nullopt;
    if (auto at = decide(run, now, centre)) return AutoMove::tap(*at);
    return std::nullopt;
}

std::optional<engine::Vec2> AutoPlayer::decide(const RunView& run, double now, engine::Vec2 centre)
{
    const int state = run.getGameState();
    if (state != kStateResult) offersTaken_ = 0;
    // A screen over the game is stepped through first, as a player would (the tutorial's pages, the
    // gift box, the machine, a popup), and a run paused by a trip to the background is resumed.
    engine::Vec2 press;
    const bool screenUp = run.isScreenUp();
    if (screenUp || state == kStatePaused) {
        if (!(screenUp ? run.getScreenPoint(press) : run.getResumePoint(press))) {
            screenPointSeen_.reset();
            return std::nullopt;
        }
        // A button that has just come up is looked at a moment before it is pressed.
        if (!screenPointSeen_ || screenPoint_ != press) {
            screenPoint_ = press;
            screenPointSeen_ = now;
        }
        if (now - lastMenuTap_ < kMenuTapInterval || now - *screenPointSeen_ < kMenuTapInterval)
            return std::nullopt;
        lastMenuTap_ = now;
        return press;
    }
    if (state == kStateTitle || state == kStateResult) {
        if (now - lastMenuTap_ < kMenuTapInterval) return std::nullopt;
        if (state == kStateTitle && run.isWaitingForTitleTap()) {
            lastMenuTap_ = now;
            return centre;
        }
        if (state == kStateResult) {
            if (const BestScorePopup* popup = findBestScorePopup(run)) {
                engine::Vec2 close;
                if (!playPointOf(*popup, close)) return std::nullopt;
                lastMenuTap_ = now;
                return close;
            }
        }
        engine::Vec2 offer;
        if (state == kStateResult && offersTaken_ < kMaxOffersPerResult && run.getOfferPoint(offer)) {
            lastMenuTap_ = now;
            ++offersTaken_;
            return offer;
        }
        engine::Vec2 replay;
        if (state == kStateResult && run.getReplayPoint(replay)) {
            lastMenuTap_ = now;
            return replay;
        }
        return std::nullopt;
    }
    if (state == kStateRunning && !run.isRunOver() && shouldJump(run)) return centre;
    return std::nullopt;
}

} // namespace gillwick
