// The built game and its generated assets, where the build put them. GILLWICK_BINARY and
// GILLWICK_ASSETS in the environment point elsewhere (an installed game, another build).
#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

inline std::string fromEnvironmentOr(const char* variable, const char* built)
{
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : std::string(built);
}

inline std::string gameBinary()
{
    return fromEnvironmentOr("GILLWICK_BINARY", GILLWICK_TEST_BINARY);
}
inline std::string gameAssets()
{
    return fromEnvironmentOr("GILLWICK_ASSETS", GILLWICK_TEST_ASSETS);
}

} // namespace testing_support
