/*
 * Turns Zirur's rest into sleep by steering his states from the completion callbacks of his eyes.
 * The end of an opening or a calming leads to falling asleep and from there to sleep, while a
 * glare is asked for as a waking, whose end brings on the glaring itself.
 */
#include "game/play/SleepyZirur.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace gillwick {

bool SleepyZirur::isIdleState() const
{
    return getState() == kZirurFallingAsleep || getState() == kZirurAsleep;
}

void SleepyZirur::setZirurToGlare()
{
    setAnimation(kZirurWaking);
}

void SleepyZirur::setAnimation(ZirurAnimationType t)
{
    if (t == kZirurIdle) {
        // Dying must outlast a request for idle, because the listener counts finished eyes towards
        // the death only while the state is kZirurDying.
        if (getState() != kZirurDying) setStateOnly(kZirurIdle);
        return;
    }
    BGLayer::setAnimation(t);
}

void SleepyZirur::setIdleAniAfterCountThree()
{
    if (countCompletion()) setAnimation(kZirurFallingAsleep);
}

void SleepyZirur::setZirurAnimationCompleteListers(int eye)
{
    if (eye < 0 || eye >= kEyeCount) return;
    engine::SkeletonAnimation* node = getEye(eye);
    if (!node) return;
    node->setCompleteListener([this](int, const std::string&) {
        switch (getState()) {
        case kZirurDying: countDyingEye(); break;
        case kZirurOpening:
        case kZirurCalming: setIdleAniAfterCountThree(); break;
        case kZirurFallingAsleep: setAnimation(kZirurAsleep); break;
        case kZirurWaking: setAnimation(kZirurGlaring); break;
        default: break;
        }
    });
}

} // namespace gillwick
