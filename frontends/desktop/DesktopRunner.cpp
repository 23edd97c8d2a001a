#include "frontends/desktop/DesktopRunner.h"

#include "frontends/headless/HeadlessRunner.h"

#include <cstdio>

namespace gillwick {

// The window arrives with the renderer; until then the game runs headless.
int runDesktop(const Options& options)
{
    std::fprintf(stderr, "gillwick: no window yet; running headless\n");
    return runHeadless(options);
}

} // namespace gillwick
