/*
 * Routes the typed static calls to the installed host, or to a fallback object that answers every
 * call as missing, so callers need no null check.
 */
#include "engine/platform/Host.h"

namespace engine {

namespace {
NoHost noHost;
Host* installed = nullptr;
} // namespace

Host& Host::get()
{
    return installed ? *installed : noHost;
}

void Host::install(Host* host)
{
    installed = host;
}

void Host::callVoid(HostClass c, const char* method, const char* signature,
                    std::initializer_list<HostValue> args)
{
    get().call(c, method, signature, args, nullptr);
}

bool Host::callBool(HostClass c, const char* method, const char* signature,
                    std::initializer_list<HostValue> args)
{
    HostValue result;
    if (!get().call(c, method, signature, args, &result)) return false;
    // An Int answer counts too: 1 gives true and 0 gives false, while one made by ofFloat gives
    // false because its intValue stays 0.
    return result.kind == HostValue::Kind::Bool ? result.boolValue : result.intValue != 0;
}

float Host::callFloat(HostClass c, const char* method, const char* signature,
                      std::initializer_list<HostValue> args)
{
    HostValue result;
    if (!get().call(c, method, signature, args, &result)) return 0;
    return result.floatValue;
}

} // namespace engine
