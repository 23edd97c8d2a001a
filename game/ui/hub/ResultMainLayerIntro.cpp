// The panel's motion and touch: the pop-in intro, the idle pulses of the button and the side icons,
// and the side icons' own touch handling (the centre button is a menu of its own).
#include "game/ui/hub/ResultMainLayer.h"

#include "game/bridge/TapjoyX.h"
#include "game/data/SharedTables.h"
#include "game/services/GraySprite.h"
#include "game/services/MenuItemImageButton.h"
#include "game/services/SoundManager.h"

#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"

namespace gillwick {

namespace {

// The intro runs as one action under this tag, so startIntroAction can stop an earlier run and
// isIntroRunning can tell whether one is still going.
constexpr int kIntroTag = 4400;
constexpr float kPopStart = 0.4f; // of the resting scale
constexpr float kPopSeconds = 0.5f;
constexpr float kPopPeriod = 0.25f;
constexpr float kPulseStart = 0.8f;
constexpr float kPulseSeconds = 0.55f;
constexpr float kPulseRest = 2;
constexpr float kLeftPulseWait = 0.6f;
constexpr float kRightPulseWait = 1.2f;

// Moments of the intro, in seconds from its start.
constexpr float kTwoSidedLeftAt = 0.18f;
constexpr float kTwoSidedRightAt = 0.33f;
constexpr float kTwoSidedBodyAt = 0.5f;
constexpr float kTwoSidedCentreAt = 0.8f;
constexpr float kSingleBodyAt = 0.3f;
constexpr float kSingleCentreAt = 0.5f;

engine::RefPtr<engine::FiniteTimeAction> after(float seconds, std::function<void()> call)
{
    return engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call))});
}

void setShown(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}

// The slot a main button's press calls, by result type.
int slotOfType(int type)
{
    // Both variants of an offer share a slot, so kResultDraw1 and kResultDraw2 each lead to
    // kSlotDraw. A type outside the list gives -1, which callers must test before indexing the
    // actions.
    switch (type) {
    case kResultGift1:
    case kResultGift2: return kSlotGift;
    case kResultDraw1:
    case kResultDraw2: return kSlotDraw;
    case kResultVideo1:
    case kResultVideo2: return kSlotVideo;
    case kResultRate: return kSlotRate;
    case kResultFacebook: return kSlotSocial;
    case kResultShare: return kSlotShareVideo;
    case kResultArtwork: return kSlotArtwork;
    default: return -1;
    }
}

} // namespace

// Intro -----------------------------------------------------------------------------------------------

void ResultMainLayer::startIntroAction()
{
    // Without this a second start would leave two intros running, and each part would pop twice.
    stopActionByTag(kIntroTag);
    auto centre = [this] {
        popCentre();
        SoundManager::getInstance()->playSoundEffect(kSoundButtonAppear);
    };
    engine::RefPtr<engine::Action> intro;
    if (gillwick::hasSidePanel(resultType)) {
        // The spawn lasts as long as its longest branch, 0.8 s here and 0.5 s for a single panel.
        // The pops run on the nodes themselves, so those started late are still moving when
        // isIntroRunning turns false.
        intro = engine::Spawn::create({after(kTwoSidedLeftAt, [this] { popSide(true); }),
                                       after(kTwoSidedRightAt, [this] { popSide(false); }),
                                       after(kTwoSidedBodyAt, [this] { popBody(); }),
                                       after(kTwoSidedCentreAt, centre)});
    } else {
        intro = engine::Spawn::create(
            {after(kSingleBodyAt, [this] { popBody(); }), after(kSingleCentreAt, centre)});
    }
    intro->setTag(kIntroTag);
    runAction(intro);
}

void ResultMainLayer::restartIntroAction()
{
    // The intro shows a part only when its moment comes, so parts left visible from an earlier
    // showing would stand there and then jump.
    hideAll();
    startIntroAction();
}

bool ResultMainLayer::isIntroRunning() const
{
    return getActionByTag(kIntroTag) != nullptr;
}

// Changes visibility only: scales and running actions stay as they are until a part is popped
// again. A hidden side icon also stops answering touches, because isOver tests visibility.
void ResultMainLayer::hideAll()
{
    setShown(body, false);
    setShown(mainButton, false);
    setShown(centerTitle, false);
    setShown(centerDetail, false);
    setShown(leftIcon, false);
    setShown(rightIcon, false);
    setShown(leftLabel, false);
    setShown(rightLabel, false);
    setShown(leftDetail, false);
    setShown(rightDetail, false);
}

void ResultMainLayer::popIn(engine::Node* node, float restScale)
{
    if (!node) return;
    // A pulse repeats forever and would fight the pop over the scale, so whatever the node is
    // running goes first.
    node->stopAllActions();
    node->setScale(kPopStart * restScale);
    node->setVisible(true);
    node->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(kPopSeconds, restScale), kPopPeriod));
}

void ResultMainLayer::popBody()
{
    popIn(body, s);
}

void ResultMainLayer::popCentre()
{
    if (centerState == kStateButton) {
        if (!mainButton) return;
        mainButton->setScale(kPopStart * s);
        mainButton->setVisible(true);
        // The pulse's first step jumps to 0.8 of the resting scale, so the button enters with its
        // first pulse rather than through popIn.
        setMainButtonAction();
    } else if (centerState == kStateInfo) {
        popIn(centerDetail, centreTextScale(centerDetail));
        popIn(centerTitle, centreTextScale(centerTitle));
    }
}

void ResultMainLayer::popSide(bool left)
{
    GraySprite* icon = left ? leftIcon : rightIcon;
    // The icon carries the side: without it the label and the detail stay hidden too.
    if (!icon) return;
    // The pop must come before the pulse. It makes the icon visible, and in the other order its
    // stopAllActions would end the pulse just started.
    popIn(icon, sideScale);
    // A coloured icon's pulse takes over at once; only a grey one visibly pops.
    if (left) {
        setLeftIconAction();
    } else {
        setRightIconAction();
    }
    engine::Label* detail = left ? leftDetail : rightDetail;
    engine::Label* label = left ? leftLabel : rightLabel;
    if ((left ? leftState : rightState) == kStateInfo) popIn(detail, sideTextScale(detail));
    popIn(label, sideTextScale(label));
}

// Idle pulses -------------------------------------------------------------------------------------------

void ResultMainLayer::setMainButtonAction()
{
    if (!mainButton) return;
    mainButton->stopAllActions();
    mainButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0, kPulseStart * s),
                                  engine::EaseElasticOut::create(engine::ScaleTo::create(kPulseSeconds, s)),
                                  engine::DelayTime::create(kPulseRest)})));
}

namespace {

void pulseSideIcon(GraySprite* icon, float restScale, float wait)
{
    // A grey icon is left untouched, so the pop that popSide has just started plays to its end.
    if (!icon || icon->isGrayed()) return;
    icon->stopAllActions();
    // The cycle opens with a wait, during which the icon would otherwise stay at the size a press
    // or an unfinished pop left it.
    icon->setScale(restScale);
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::ScaleTo::create(0, kPulseStart * restScale),
         engine::EaseElasticOut::create(engine::ScaleTo::create(kPulseSeconds, restScale)),
         engine::DelayTime::create(kPulseRest)})));
}

} // namespace

void ResultMainLayer::setLeftIconAction()
{
    pulseSideIcon(leftIcon, sideScale, kLeftPulseWait);
}
void ResultMainLayer::setRightIconAction()
{
    pulseSideIcon(rightIcon, sideScale, kRightPulseWait);
}

// Touch -----------------------------------------------------------------------------------------------

bool ResultMainLayer::isOver(GraySprite* icon, engine::Vec2 at) const
{
    // Hiding an icon does not take it out of the panel, so visibility has to be tested here or an
    // unseen icon could be pressed.
    if (!icon || !icon->isVisible()) return false;
    return icon->getBoundingBox().containsPoint(convertToNodeSpace(at));
}

// The left icon is tested first and the search ends at the first hit. A grey icon is remembered as
// touched as well, and touchEnded then drops it.
bool ResultMainLayer::touchBegan(engine::Vec2 at)
{
    touchedSide = TouchedSide::None;
    for (bool left : {true, false}) {
        GraySprite* icon = left ? leftIcon : rightIcon;
        if (!isOver(icon, at)) continue;
        if (icon->isGrayed()) {
            SoundManager::getInstance()->playSoundEffect(kSoundButtonNotWork);
            icon->setScale(sideScale);
        } else {
            // A running pulse would overwrite the pressed scale on its next step.
            icon->stopAllActions();
            icon->setScale(pressedSideScale);
        }
        touchedSide = left ? TouchedSide::Left : TouchedSide::Right;
        break;
    }
    // The panel takes every touch while it listens.
    return true;
}

void ResultMainLayer::touchMoved(engine::Vec2 at)
{
    for (bool left : {true, false}) {
        GraySprite* icon = left ? leftIcon : rightIcon;
        if (!icon || !icon->isVisible()) continue;
        // The side chosen in touchBegan stays fixed for the whole touch: sliding off the icon
        // releases it, sliding back presses it again, and sliding onto the other icon does not
        // press that one.
        const bool touched = touchedSide == (left ? TouchedSide::Left : TouchedSide::Right);
        const bool pressed = touched && !icon->isGrayed() && isOver(icon, at);
        icon->setScale(pressed ? pressedSideScale : sideScale);
    }
}

void ResultMainLayer::touchEnded(engine::Vec2 at)
{
    // Taken and cleared before anything else, so no early return and no action leaves a stale side
    // behind.
    const TouchedSide side = touchedSide;
    touchedSide = TouchedSide::None;
    if (side == TouchedSide::None) return;
    const bool left = side == TouchedSide::Left;
    GraySprite* icon = left ? leftIcon : rightIcon;
    if (!icon || !icon->isVisible()) return;
    // Letting go outside the icon cancels the press and restarts the pulse that touchBegan
    // stopped.
    if (!isOver(icon, at)) {
        if (left) {
            setLeftIconAction();
        } else {
            setRightIconAction();
        }
        return;
    }
    icon->setScale(sideScale);
    if (icon->isGrayed()) return;
    // The action may open a screen over the panel or hide it; keep it alive through the call.
    engine::RefPtr<ResultMainLayer> keep(this);
    if (left) {
        selectedLeft();
    } else {
        selectedRight();
    }
}

void ResultMainLayer::selectedLeft()
{
    lastSide = kSideLeft;
    if (!leftIcon) return;
    // The icon's tag holds the kind of offer it shows. On the left anything but the gift counts as
    // the draw.
    const int slot = leftIcon->getTag() == kOfferGift ? kSlotGift : kSlotDraw;
    // The call goes through a copy, which stays valid even if the action replaces the entry it
    // came from.
    if (const Action action = actions[static_cast<std::size_t>(slot)]) action();
}

void ResultMainLayer::selectedRight()
{
    lastSide = kSideRight;
    if (!rightIcon) return;
    int slot = kSlotGift;
    switch (rightIcon->getTag()) {
    case kOfferDraw: slot = kSlotDraw; break;
    case kOfferVideo:
        // Raised before the action runs, so code called by it can already tell a side choice from
        // the main button.
        videoChosenFromSide = true;
        slot = kSlotVideo;
        break;
    default: break;
    }
    if (const Action action = actions[static_cast<std::size_t>(slot)]) action();
}

void ResultMainLayer::btnCallback(engine::Node*)
{
    lastSide = kSideMain;
    const int slot = slotOfType(resultType);
    // Leaving here or at an empty action keeps the press out of the analytics, though lastSide has
    // already changed.
    if (slot < 0) return;
    const Action action = actions[static_cast<std::size_t>(slot)];
    if (!action) return;
    TapjoyX::getInstance()->logEventInResultFlowResultButton(slot, 0);
    engine::RefPtr<ResultMainLayer> keep(this);
    action();
}

bool ResultMainLayer::getOfferPoint(int kind, engine::Vec2& at) const
{
    // Only an offer that leads somewhere: a kind without its action would be tapped in vain.
    const int slot = kind == kOfferGift    ? kSlotGift
                     : kind == kOfferDraw  ? kSlotDraw
                     : kind == kOfferVideo ? kSlotVideo
                                           : -1;
    if (slot < 0 || !actions[static_cast<std::size_t>(slot)]) return false;
    // During the intro parts are still hidden or growing, so no point is given. On every false
    // return `at` keeps its old value.
    if (!isVisible() || isIntroRunning()) return false;
    // The centre is tried before the sides, so a kind offered in both places yields the main
    // button.
    if (mainButton && mainButton->isVisible() && centerState == kStateButton &&
        mainButton->getTag() == kind) {
        at = mainButton->getParent()->convertToWorldSpace(mainButton->getPosition());
        return true;
    }
    for (GraySprite* icon : {leftIcon, rightIcon}) {
        if (!icon || !icon->isVisible() || icon->isGrayed() || icon->getTag() != kind) continue;
        // The middle is taken in the icon's own space and then converted, so the icon's scale and
        // position are accounted for.
        const engine::Size size = icon->getContentSize();
        at = icon->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        return true;
    }
    return false;
}

} // namespace gillwick
