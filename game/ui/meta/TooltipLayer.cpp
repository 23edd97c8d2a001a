/*
 * Builds a speech bubble around a text and takes it away again after a fixed time or a touch. The
 * two init calls make their labels first, because the measured text decides how wide and tall
 * initBackground draws the body, caps and tail; the centre it returns is where the labels then go.
 * Bounds, when set, steer both the line wrapping and the final position, so they have to be in
 * place before either init call. Timer and touch both end in removeThis, which a flag limits to a
 * single run. The number helpers turn a player's record into the progress line.
 */
#include "game/ui/meta/TooltipLayer.h"

#include "game/data/UserInfo.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/meta/MetaTrace.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

namespace gillwick {

namespace {

constexpr const char* kBodyArt = "GW_gillposter_speechbubble00.png";
constexpr const char* kCapArt = "GW_gillposter_speechbubble01.png";
constexpr const char* kTailArt = "GW_gillposter_speechbubble02.png";
constexpr float kTextPadding = 20;
constexpr float kDescriptionFontSize = 23;
constexpr float kProgressFontSize = 22;
constexpr engine::Color4B kDescriptionColor{7, 130, 255, 255};
constexpr engine::Color4B kProgressColor{0, 0, 0, 255};
constexpr float kSlotReach = 1.2f; // of the slot width: how far the bubble's near end stays put
constexpr float kTailShift = 0.3f; // of the slot width
constexpr float kCentredTailTurn = -5;
constexpr int kColumns = 3;
// Achievements 0..11 and 30 have no progress line.
constexpr int kFirstCountedAchievement = 12;
constexpr int kUncountedAchievement = 30;
// A 64-bit number takes at most 20 characters with its sign; 6 commas and the terminator make 27,
// which fits.
constexpr std::size_t kNumberBuffer = 32;

enum class Progress { TotalScore, DeathCount, BestReached, Launches, Achievements, Coins, Skins };
// One row ties an achievement to the record value it counts and the amount needed. The counter is
// an index into the record's deathCounts and is read for DeathCount rows alone; the other rows
// leave it 0.
struct ProgressEntry {
    Progress source;
    int counter; // the death counter, for DeathCount
    int goal;
};
// By achievement index, from 12 to 29.
constexpr std::array<ProgressEntry, 18> kProgress = {{
    {Progress::TotalScore, 0, 1000000},
    {Progress::TotalScore, 0, 5000000},
    {Progress::TotalScore, 0, 10000000},
    {Progress::DeathCount, 0, 7},
    {Progress::DeathCount, 2, 14},
    {Progress::DeathCount, 1, 21},
    {Progress::DeathCount, 3, 10},
    {Progress::DeathCount, 4, 100},
    {Progress::DeathCount, 5, 100},
    {Progress::DeathCount, 6, 1000},
    {Progress::BestReached, 0, 5},
    {Progress::Launches, 0, 5},
    {Progress::Achievements, 0, 5},
    {Progress::Achievements, 0, 15},
    {Progress::Achievements, 0, 26},
    {Progress::Coins, 0, 999},
    {Progress::Skins, 0, 10},
    {Progress::Skins, 0, 30},
}};
// The meta achievements count achievements 0..26.
constexpr std::uint32_t kMetaCountedBits = (1u << 27) - 1;

// Falls back to the plain digits if the grouped form does not fit its buffer.
std::string withCommas(long long value)
{
    char digits[kNumberBuffer];
    std::snprintf(digits, sizeof digits, "%lld", value);
    char out[kNumberBuffer];
    if (util_add_comma_to_num2(digits, out, sizeof out) < 0) return digits;
    return out;
}

engine::RefPtr<engine::Sprite> bubblePart(const char* file)
{
    return engine::Sprite::create(file);
}

} // namespace

int util_add_comma_to_num2(const char* digits, char* out, std::size_t outSize)
{
    if (!out || outSize == 0) return -1;
    // Emptied before the remaining checks, so every later failure leaves a terminated, empty
    // string.
    out[0] = '\0';
    if (!digits) return -1;
    const std::size_t length = std::strlen(digits);
    // The first digit never gets a comma before it, hence the minus one: 6 digits need 5 / 3 = 1
    // comma, 7 digits need 6 / 3 = 2.
    const std::size_t commas = length == 0 ? 0 : (length - 1) / 3;
    if (length + commas + 1 > outSize) return -1;
    // The leading group holds one to three digits. For 1000000 it is 6 % 3 + 1 = 1, so commas go
    // in before positions 1 and 4.
    std::size_t firstGroup = length == 0 ? 0 : (length - 1) % 3 + 1;
    std::size_t written = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (i == firstGroup || (i > firstGroup && (i - firstGroup) % 3 == 0)) out[written++] = ',';
        out[written++] = digits[i];
    }
    out[written] = '\0';
    return static_cast<int>(commas);
}

bool TooltipLayer::achievementProgress(int index, const UserInfo& record, long long& value, long long& goal)
{
    // This range check keeps the table lookup below within its 18 rows. On false, value and goal
    // are left as the caller set them.
    if (index < kFirstCountedAchievement || index >= kUncountedAchievement) return false;
    const ProgressEntry& entry = kProgress[static_cast<std::size_t>(index - kFirstCountedAchievement)];
    goal = entry.goal;
    switch (entry.source) {
    case Progress::TotalScore: value = record.totalScore; break;
    case Progress::DeathCount: value = record.deathCounts[static_cast<std::size_t>(entry.counter)]; break;
    case Progress::BestReached: value = record.bestReachedCount; break;
    case Progress::Launches: value = record.launchCount; break;
    // Counts the set bits among the lowest 27, so flags of later achievements add nothing to these
    // totals.
    case Progress::Achievements: value = std::popcount(record.achievementFlags & kMetaCountedBits); break;
    case Progress::Coins: value = record.coins; break;
    case Progress::Skins: value = record.getNumberOfUnlockedSkin(); break;
    }
    return true;
}

std::string TooltipLayer::progressLine(long long value, long long goal)
{
    // A value past the goal shows as the goal: 1500000 of 1000000 reads "1,000,000 / 1,000,000".
    // The upper limit is held at 0 or more because std::clamp requires its low bound not to exceed
    // the high one.
    return withCommas(std::clamp(value, 0LL, std::max(goal, 0LL))) + " / " + withCommas(goal);
}

bool TooltipLayer::init()
{
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleSizeHalf_ = visibleSize_ / 2;
    visibleOrigin_ = director->getVisibleOrigin();
    // Init clears the callback, so an owner has to set its own after the layer is created.
    closeCallback_ = nullptr;
    return true;
}

engine::Vec2 TooltipLayer::initBackground(float width, float slotWidth, engine::Vec2 position, int side,
                                          float textHeight)
{
    auto body = bubblePart(kBodyArt);
    const float artHeight = body ? body->getContentSize().height : 0;
    // Texts taller than the art: the bubble grows upwards to hold them, its tail where it was.
    const float bodyHeight = textHeight > artHeight ? textHeight + kTextPadding : artHeight;
    // Raising the centre by half the growth leaves the bottom edge in place. With art 80 high and
    // text 100 high, the body becomes 120, the centre rises 20 and the bottom stays 40 below the
    // given position.
    position.y += (bodyHeight - artHeight) * 0.5f;
    if (boundsMax_ > boundsMin_) position.y = std::min(position.y, boundsTop_ - bodyHeight * 0.5f);
    // Taken after the top limit, so the tail follows a lowered bubble, but before the sideways
    // moves, so it keeps pointing at the slot.
    const engine::Vec2 tailPoint = position - engine::Vec2(0, bodyHeight * 0.5f);
    // Without body art there is no height to divide by, and the parts keep their own scale.
    const float stretch = artHeight > 0 ? bodyHeight / artHeight : 1;

    engine::Vec2 centre = position;
    // Keeps the near end fixed while the far end grows with the text. For a width of 300 and a
    // slot of 100 the centre moves 90 to the right, so the body runs from 60 left of the point to
    // 240 right of it.
    if (side == kReachRight) centre.x += (width - slotWidth * kSlotReach) * 0.5f;
    if (side == kReachLeft) centre.x += (slotWidth * kSlotReach - width) * 0.5f;
    // A bubble that would cross the bounds' edge slides back inside; its tail stays at the slot.
    if (boundsMax_ > boundsMin_) {
        // The caps stand outside the body's width, so one cap is added to each half before
        // comparing with the bounds.
        const float half = width * 0.5f + capWidth();
        centre.x = std::max(centre.x, boundsMin_ + half);
        // Applied last, so for a bubble wider than the bounds the right limit wins over the left
        // one.
        centre.x = std::min(centre.x, boundsMax_ - half);
    }

    if (body) {
        body->setPosition(centre);
        body->setScaleX(width / std::max(body->getContentSize().width, 1.0f));
        if (stretch != 1) body->setScaleY(stretch);
        addChild(body);
        body_ = body.get();
    }
    if (auto cap = bubblePart(kCapArt)) {
        cap->setAnchorPoint({1, 0.5f});
        cap->setPosition(centre + engine::Vec2(-width / 2, 0));
        if (stretch != 1) cap->setScaleY(stretch);
        addChild(cap);
    }
    // The right end reuses the same art, turned half round, with its anchored edge against the
    // body.
    if (auto cap = bubblePart(kCapArt)) {
        cap->setAnchorPoint({1, 0.5f});
        cap->setRotation(180);
        cap->setPosition(centre + engine::Vec2(width / 2, 0));
        if (stretch != 1) cap->setScaleY(stretch);
        addChild(cap);
    }
    if (auto tail = bubblePart(kTailArt)) {
        engine::Vec2 at = tailPoint;
        if (side == kReachRight) {
            // The tail moves towards the near end of the body: 0.3 slot widths off the point,
            // inside the 0.6 that the body reaches there.
            at.x -= slotWidth * kTailShift;
            tail->setFlippedX(true);
        } else if (side == kReachLeft) {
            at.x += slotWidth * kTailShift;
        } else {
            tail->setRotation(kCentredTailTurn);
        }
        tail->setPosition(at);
        addChild(tail);
        tail_ = tail.get();
    }
    return centre;
}

// Loads a cap just to measure it; a missing picture counts as no width.
float TooltipLayer::capWidth() const
{
    auto cap = bubblePart(kCapArt);
    return cap ? cap->getContentSize().width : 0;
}

// Returns a child of the layer, or null when the label cannot be made. Depth 1 keeps the text in
// front of the bubble parts, which are added later at the default depth.
engine::Label* TooltipLayer::makeLabel(const std::string& text, float size)
{
    auto label = engine::Label::createWithTTF(text, currentFontPath(), size, 0, engine::TextHAlignment::Center);
    if (!label) return nullptr;
    // Within the bounds, a longer text wraps.
    if (boundsMax_ > boundsMin_)
        label->setMaxLineWidth(std::max(boundsMax_ - boundsMin_ - 2 * capWidth() - kTextPadding, 1.f));
    addChild(label, 1);
    return label.get();
}

void TooltipLayer::initWithAchievementType(engine::Vec2 position, float slotWidth, int index)
{
    if (index < 0 || index >= kAchievementTotal) {
        // Nothing to explain: it goes as any tooltip would.
        scheduleRemoval();
        return;
    }
    char key[32];
    // The text keys count from 01 while the index counts from 0: index 4 reads
    // "AchievementDesc05".
    std::snprintf(key, sizeof key, "AchievementDesc%02d", index + 1);
    engine::Label* description =
        makeLabel(LocalizationManager::getInstance()->getLocalizationString(key), kDescriptionFontSize);
    long long value = 0;
    long long goal = 0;
    engine::Label* progress = description && achievementProgress(index, *UserInfo::getInstance(), value, goal)
                                  ? makeLabel(progressLine(value, goal), kProgressFontSize)
                                  : nullptr;
    const float width = (description ? description->getContentSize().width : 0) + kTextPadding;
    const float descriptionHeight = description ? description->getContentSize().height : 0;
    const float progressHeight = progress ? progress->getContentSize().height : 0;
    const float textHeight = descriptionHeight + progressHeight;
    // The remainder matches the Side values directly: column 0 reaches right, 1 is centred and 2
    // reaches left, so bubbles in the outer columns extend towards the page's middle.
    const engine::Vec2 centre = initBackground(width, slotWidth, position, index % kColumns, textHeight);
    if (description) {
        description->setPosition(centre);
        description->setTextColor(kDescriptionColor);
        descriptionLabel_ = description;
    }
    if (progress) {
        // A grown bubble holds the two stacked in its middle.
        const bool grown = body_ && body_->getScaleY() != 1;
        const float above = grown ? progressHeight * 0.5f : descriptionHeight * 0.5f;
        description->setPosition(centre + engine::Vec2(0, above));
        progress->setTextColor(kProgressColor);
        progress->setPosition(description->getPosition() - engine::Vec2(0, grown ? (descriptionHeight + progressHeight) * 0.5f : descriptionHeight));
        progressLabel_ = progress;
    }
    MetaTrace::tooltip(index);
    scheduleRemoval();
}

void TooltipLayer::initWithStringKey(engine::Vec2 position, float width, int)
{
    engine::Label* message = makeLabel(
        LocalizationManager::getInstance()->getLocalizationString("TitleMessage"), kDescriptionFontSize);
    const float bubbleWidth = (message ? message->getContentSize().width : 0) + kTextPadding;
    const engine::Vec2 centre = initBackground(bubbleWidth, width, position, kCentred,
                                               message ? message->getContentSize().height : 0);
    if (message) {
        message->setPosition(centre);
        message->setTextColor(kDescriptionColor);
        descriptionLabel_ = message;
    }
    // This message belongs to no achievement, so -1 is traced in place of an index.
    MetaTrace::tooltip(-1);
    scheduleRemoval();
}

void TooltipLayer::scheduleRemoval()
{
    // The name given here is the one removeThis uses to cancel the timer.
    scheduleOnce([this](float dt) { removeThis(dt); }, kShownSeconds, "removeThis");
}

void TooltipLayer::removeThis(float)
{
    // The timer, a touch and the owner can all get here; the flag is set before the callback runs,
    // so a nested call returns at once.
    if (removed_) return;
    removed_ = true;
    // The callback may let go of the last reference but this one.
    engine::RefPtr<TooltipLayer> keep(this);
    // A touch may close the bubble early, and the pending timer must not fire afterwards.
    unschedule("removeThis");
    if (closeCallback_) {
        // Calling a copy keeps the function alive even if the callback replaces or clears the
        // stored one.
        CloseCallback callback = closeCallback_;
        callback(this);
    }
    removeFromParent();
}

void TooltipLayer::enableLayerTouch()
{
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    if (!touchListener_) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(true);
        // Claiming the touch at its start is what brings the matching end event to this listener.
        touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
            // Switched off first, so no further touch is taken while the layer is being removed.
            touchListener_->setEnabled(false);
            removeThis(0);
        };
    }
    touchListener_->setEnabled(true);
    // The listener is made once and reused; registering it again on a repeated call is avoided
    // here.
    if (!touchListener_->isRegistered()) events.addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void TooltipLayer::disableLayerTouch()
{
    // The listener stays registered, and enableLayerTouch can simply switch it on again.
    if (touchListener_) touchListener_->setEnabled(false);
}

} // namespace gillwick
