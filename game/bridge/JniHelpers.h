// Host calls by shape, method name first and class second, one fixed signature per shape.
#pragma once

#include "engine/platform/Host.h"

#include <cstdint>

namespace gillwick {

class JniHelpers {
public:
    static bool callStaticBoolMethod(const char* method, engine::HostClass hostClass);
    static void callStaticVoidMethod(const char* method, engine::HostClass hostClass);
    static void callStaticVoidMethodWithString(const char* method, engine::HostClass hostClass, const char* text);
    static void callStaticVoidMethodWithStringAndInt(const char* method, engine::HostClass hostClass,
                                                     const char* text, int value);
    static void callStaticVoidMethodWithStringAndLong(const char* method, engine::HostClass hostClass,
                                                      const char* text, std::int64_t value);
};

} // namespace gillwick
