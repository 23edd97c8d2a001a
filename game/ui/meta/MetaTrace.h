// The meta screens' events in the trace (engine::Trace): a banner shown, a poster opened, a
// tooltip opened, an options control pressed. While the trace is off every call returns at once.
#pragma once

namespace gillwick {

class MetaTrace {
public:
    // `achievement` 0..30.
    static void banner(int achievement);
    // `number` 1..31, the poster of achievement number - 1.
    static void poster(int number);
    // The achievement index (0..30) a tooltip explains; -1 for the title-poster message.
    static void tooltip(int achievement);
    // The tag of the options control pressed.
    static void option(int tag);
};

} // namespace gillwick
