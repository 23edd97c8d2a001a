/*
 * Writes one trace event per offer, with the type as its name and followUp as the word "action" or
 * "run".
 */
#include "game/ui/hub/ResultTrace.h"

#include "game/ui/hub/ResultOffer.h"

#include "engine/core/Trace.h"

namespace gillwick {

using engine::Trace;

void ResultTrace::offer(int type, bool sidePanel, bool followUp)
{
    if (!Trace::isOn()) return;
    Trace::emit(
        "offer",
        {{"type", resultTypeName(type)}, {"side", sidePanel}, {"after", followUp ? "action" : "run"}});
}

} // namespace gillwick
