/*
 * Sends each event to the trace under its own name with a single number, and asks isOn() first so
 * that no field list is built while the trace is off.
 */
#include "game/ui/meta/MetaTrace.h"

#include "engine/core/Trace.h"

namespace gillwick {

using engine::Trace;

void MetaTrace::banner(int achievement)
{
    if (Trace::isOn()) Trace::emit("banner", {{"achievement", achievement}});
}

void MetaTrace::poster(int number)
{
    if (Trace::isOn()) Trace::emit("poster", {{"number", number}});
}

void MetaTrace::tooltip(int achievement)
{
    if (Trace::isOn()) Trace::emit("tooltip", {{"achievement", achievement}});
}

void MetaTrace::option(int tag)
{
    if (Trace::isOn()) Trace::emit("option", {{"tag", tag}});
}

} // namespace gillwick
