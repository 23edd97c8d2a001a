// The result screen's events in the trace (engine::Trace): the offer chosen at the end of a run and
// each follow-up the panel turns it into. While the trace is off every call returns at once.
#pragma once

namespace gillwick {

class ResultTrace {
public:
    // `type` a result type; `sidePanel` whether it shows side offers; `followUp` false for the choice
    // at the end of the run, true for the offer it became after an action.
    static void offer(int type, bool sidePanel, bool followUp);
};

} // namespace gillwick
