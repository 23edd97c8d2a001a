// Feeds arbitrary bytes to the property-list reader and reads back every value of the tree it
// gives, the way sheets and particle files read theirs.
#include "engine/io/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Deep trees are the reader's to bound; the walk stops where a real file would never reach.
constexpr int kMaxWalkDepth = 256;

void walk(const engine::PlistValue& value, int depth)
{
    volatile double sink =
        value.asNumber(-1) + (value.asBool() ? 1 : 0) + static_cast<double>(value.asString().size());
    (void)sink;
    if (depth >= kMaxWalkDepth) return;
    for (const auto& [key, member] : value.dictionary()) {
        if (!value.has(key) || &value[key] != &member) __builtin_trap();
        walk(member, depth + 1);
    }
    for (const engine::PlistValue& element : value.array())
        walk(element, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    engine::PlistValue root =
        engine::PlistValue::parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    walk(root, 0);
    return 0;
}
