// The page's address options (its query string): how the game runs in the browser.
//
//   step=fixed     every frame advances the game by 1/60 s, whatever time passed
//   step=driven    frames advance only when the page's driver asks (a test steps the game)
//   clock=EPOCH    the wall clock at launch; with a fixed step it advances by the frames
//   boot=S         the boot clock at launch, likewise
//   frame-size=WxH the device screen the game lays itself out for; without it, the screen of the
//                  browser's viewport (frameForViewport)
//
// Keys it does not know are left to the page; a known key with a bad value is an error.
#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace gillwick {

struct PageOptions {
    enum class Step { RealTime, Fixed, Driven } step = Step::RealTime;
    std::optional<double> clock;
    std::optional<double> bootClock;
    engine::Size frameSize{640, 1136};
    bool frameSizeGiven = false;
};

// The device screen for a viewport of `width` x `height` CSS pixels: as wide as the art (640) and
// as tall as the viewport's shape, within the shapes of phones and tablets held upright (3:4 to
// 9:21); a landscape viewport gets the game's own 640 x 1136 (the page asks to turn the phone).
// Sizes that are not finite and positive give 640 x 1136 too.
engine::Size frameForViewport(double width, double height);

struct PageOptionsResult {
    PageOptions options;
    std::string error; // empty when every known key was understood
};

// `query` is the address's search part, with or without its leading '?'.
PageOptionsResult parsePageOptions(std::string_view query);

} // namespace gillwick
