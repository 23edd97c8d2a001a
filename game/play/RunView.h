// A read-only look at a run, as a player would see it: the state, where the fish is and how fast it
// goes, how long its next jump lasts, and what waits on the track ahead. The built-in player and the
// headless runner read a run through it; nothing here changes the game.
#pragma once

#include "engine/base/Geometry.h"

namespace gillwick {

// Something on the track: a trap or a coin (its ObjectType) at track degrees.
struct TrackObject {
    float trackDegrees = 0;
    int kind = 0;
};

class RunView {
public:
    virtual ~RunView() = default;

    // The play scene's gameState: 3 title, 2 intro, 0 running, 1 in the air, 4 paused, 5 result.
    virtual int getGameState() const = 0;
    virtual bool isRunOver() const = 0;
    // A tap now would start the run from the title.
    virtual bool isWaitingForTitleTap() const = 0;
    virtual float getFishDegrees() const = 0;
    virtual int getFishLaps() const = 0;
    virtual float getSpeed() const = 0;
    // The pace the fish accelerates (or its burst decays) towards.
    virtual float getLapSpeed() const = 0;
    // The length of the jump a tap would start now.
    virtual float getNextJumpDuration() const = 0;
    virtual bool isBlinking() const = 0;
    // -1 none, 0 fever, 1 coins, 2 slow.
    virtual int getZovuvuStatus() const = 0;
    // The obstacles of this lap the fish has not met yet, at most `capacity`; returns how many.
    virtual int getObstaclesAhead(TrackObject* out, int capacity) const = 0;
    // Whether the capsule waits to be taken, and where.
    virtual bool isCapsuleWaiting() const = 0;
    virtual float getCapsuleDegrees() const = 0;
    // Where a tap replays after the run (a design point); false while there is no replay to press.
    virtual bool getReplayPoint(engine::Vec2& at) const = 0;
    // Where a tap takes the result screen's gift or draw offer; false while neither can be taken.
    virtual bool getOfferPoint(engine::Vec2& at) const = 0;
    // Where a tap reaches one of the meta screens' controls (a MetaTarget); false while it cannot
    // be pressed. A run without meta screens has none.
    virtual bool getMetaPoint(int /*target*/, engine::Vec2& /*at*/) const { return false; }
    // The achievement pages, the options, the credits or the tutorial opened from the options are
    // open (the back key is theirs).
    virtual bool isMetaScreenOpen() const { return false; }
    // Where a tap reaches one of the skin selection's controls (a SkinTarget); false while it cannot
    // be pressed.
    virtual bool getSkinPoint(int /*target*/, engine::Vec2& /*at*/) const { return false; }
    // The item centred on the open skin selection (0 the random entry, skin + 1 for a skin), -1
    // while it is not open; whether its strip is still moving.
    virtual int getSkinSelectionItem() const { return -1; }
    virtual bool isSkinStripMoving() const { return false; }
    // Whether the open skin selection lets item `item` be chosen (the random entry, an owned skin).
    virtual bool isSkinItemChoosable(int /*item*/) const { return false; }
    // Where a tap resumes a paused run; false while no pause screen is up.
    virtual bool getResumePoint(engine::Vec2& /*at*/) const { return false; }
    // Whether a screen lies over the game that a player steps through (the tutorial, the free gift,
    // the vending machine, a popup), and where a tap moves it on now; false while it waits.
    virtual bool isScreenUp() const { return false; }
    virtual bool getScreenPoint(engine::Vec2& /*at*/) const { return false; }
};

// What getMetaPoint can point at.
enum MetaTarget : int {
    kMetaPosterButton = 0,  // the title's button that opens the achievement pages
    kMetaSlot = 1,          // a slot of the open pages: an unlocked one where there is one
    kMetaOptionsButton = 2, // the result screen's options button
    kMetaCreditsButton = 3, // the open options' credits button
    kMetaPageSwipeFrom = 4, // the open pages, where a swipe to the next page starts (none on the last)
    kMetaPageSwipeTo = 5,   // and where it ends
    kMetaPoster = 6,        // the open poster, away from its buttons: a tap there toggles the overlay
    kMetaPosterTitle = 7,   // the open poster's title button, while its overlay is shown
    kMetaSoundSwitch = 8,   // the open options' switches and tutorial button
    kMetaNotificationSwitch = 9,
    kMetaTutorialButton = 10,
    kMetaHiddenFish = 11, // the credits' fish, once the roll has stopped and it shows
    kMetaLockedSlot = 12, // a locked slot of the open pages' page shown, where there is one
};

// What getSkinPoint can point at.
enum SkinTarget : int {
    kSkinButton = 0,       // the title's button that opens the skin selection
    kSkinSelectButton = 1, // the open selection's select button, while the centred item is owned
    kSkinCloseButton = 2,  // the open selection's close button
    kSkinStripCentre = 3,  // the middle of the open selection's strip, where a drag starts
};

} // namespace gillwick
