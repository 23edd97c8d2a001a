// Zirur for skin 34: he rests asleep instead of idling, and wakes before he glares.
#pragma once

#include "game/play/BGLayer.h"

namespace gillwick {

class SleepyZirur : public BGLayer {
public:
    static constexpr int kSkin = 34;

    static engine::RefPtr<SleepyZirur> create() { return engine::createWithInit<SleepyZirur>(); }

    // Asleep, or falling asleep.
    bool isIdleState() const override;
    // As Zirur's, except that idle changes the state only: the eyes keep sleeping.
    void setAnimation(ZirurAnimationType t) override;
    void setZirurAnimationCompleteListers(int eye) override;
    // After all three eyes, he falls asleep.
    void setIdleAniAfterCountThree() override;
    // He wakes first; the glare follows the waking.
    void setZirurToGlare() override;
};

} // namespace gillwick
