// The page's address options (its query string): how the game runs in the browser.
//
//   step=fixed     every frame advances the game by 1/60 s, whatever time passed
//   step=driven    frames advance only when the page's driver asks (a test steps the game)
//   clock=EPOCH    the wall clock at launch; with a fixed step it advances by the frames
//   boot=S         the boot clock at launch, likewise
//   frame-size=WxH the device screen the game lays itself out for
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
};

struct PageOptionsResult {
    PageOptions options;
    std::string error; // empty when every known key was understood
};

// `query` is the address's search part, with or without its leading '?'.
PageOptionsResult parsePageOptions(std::string_view query);

} // namespace gillwick
