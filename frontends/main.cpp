// gillwick: the game in a window, headless, or a look at the stored record.
#include "frontends/CommandLine.h"
#include "frontends/Launch.h"
#include "frontends/desktop/DesktopRunner.h"
#include "frontends/headless/HeadlessRunner.h"
#include "game/data/RecordReport.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A file-size limit below what a write needs must fail that write (EFBIG), which says so,
    // rather than end the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    gillwick::ParseResult parsed = gillwick::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gillwick: %s\n%s", parsed.error.c_str(), gillwick::usageText());
        return 2;
    }
    const gillwick::Options& options = parsed.options;
    switch (options.mode) {
    case gillwick::Options::Mode::Help: std::fputs(gillwick::usageText(), stdout); return 0;
    case gillwick::Options::Mode::RecordShow: {
        // It only looks: nothing is created, moved or written.
        std::string unused;
        gillwick::configureFolders(options, unused, engine::UserDefault::Access::ReadOnly);
        std::printf("%s\n", gillwick::describeStoredRecord(options.raw).c_str());
        if (!gillwick::storedRecordIsReadable()) {
            std::fprintf(stderr, "gillwick: %s\n", engine::UserDefault::getInstance().loadError().c_str());
            return 1;
        }
        return 0;
    }
    case gillwick::Options::Mode::Headless: return gillwick::runHeadless(options);
    case gillwick::Options::Mode::Window: return gillwick::runDesktop(options);
    }
    return 0;
}
