// What scripts/install-deps.sh installs and the tests draw on. A test that finds one missing fails
// and names it: the README's test command runs every test, none passes by skipping.
#pragma once

namespace testing_support {

inline constexpr const char* kNoOffscreenGl =
    "no offscreen GLES2 context (Mesa's EGL and llvmpipe: libegl-mesa0 and libgl1-mesa-dri, which "
    "scripts/install-deps.sh installs): ";

inline constexpr const char* kNoMicroHei =
    "fonts-wqy-microhei is not installed (scripts/install-deps.sh installs it): no ";

} // namespace testing_support
