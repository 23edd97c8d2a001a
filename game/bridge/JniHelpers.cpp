/*
 * Turns five call shapes into host calls, with each helper supplying the JNI signature so that
 * callers pass only names and values. The helpers keep no state, and the bool shape returns the
 * host's answer directly.
 */
#include "game/bridge/JniHelpers.h"

namespace gillwick {

using engine::Host;
using engine::HostClass;
using engine::HostValue;

bool JniHelpers::callStaticBoolMethod(const char* method, HostClass hostClass)
{
    return Host::callBool(hostClass, method, "()Z");
}

void JniHelpers::callStaticVoidMethod(const char* method, HostClass hostClass)
{
    Host::callVoid(hostClass, method, "()V");
}

void JniHelpers::callStaticVoidMethodWithString(const char* method, HostClass hostClass, const char* text)
{
    Host::callVoid(hostClass, method, "(Ljava/lang/String;)V", {HostValue::ofString(text)});
}

void JniHelpers::callStaticVoidMethodWithStringAndInt(const char* method, HostClass hostClass,
                                                      const char* text, int value)
{
    Host::callVoid(hostClass, method, "(Ljava/lang/String;I)V",
                   {HostValue::ofString(text), HostValue::ofInt(value)});
}

void JniHelpers::callStaticVoidMethodWithStringAndLong(const char* method, HostClass hostClass,
                                                       const char* text, std::int64_t value)
{
    Host::callVoid(hostClass, method, "(Ljava/lang/String;J)V",
                   {HostValue::ofString(text), HostValue::ofLong(value)});
}

} // namespace gillwick
