// The game's lower floors include nothing above them: the player data stands on the engine alone,
// and the presentation services on the player data. What they must tell the rest of the game goes
// through listeners the app wires at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Floor {
    const char* folder;
    std::vector<std::string> mayInclude; // game folders, its own among them
};

TEST(IncludeFloors, LowerFloorsIncludeNothingAboveThem)
{
    const Floor floors[] = {
        {"game/data", {"game/data/"}},
        {"game/services", {"game/data/", "game/services/"}},
    };
    const std::regex gameInclude(R"re(^\s*#\s*include\s*"(game/[^"]*)")re");
    for (const auto& floor : floors) {
        SCOPED_TRACE(floor.folder);
        int files = 0;
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(GILLWICK_SOURCE_DIR) / floor.folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, gameInclude)) continue;
                const std::string included = match[1];
                bool allowed = false;
                for (const auto& folder : floor.mayInclude)
                    allowed = allowed || included.rfind(folder, 0) == 0;
                EXPECT_TRUE(allowed) << entry.path().filename().string() << ":" << number << " includes "
                                     << included;
            }
        }
        EXPECT_GT(files, 0) << "no sources found";
    }
}

} // namespace
