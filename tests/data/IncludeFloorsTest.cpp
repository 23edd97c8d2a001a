// The game's lower floors include nothing above them: the player data stands on the engine alone,
// and the presentation services on the player data. What they must tell the rest of the game goes
// through listeners the app wires at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game header a line includes (`#include "game/..."`), or empty. Read by hand: GCC 12 warns
// inside std::regex at -O2.
std::string gameIncludeOf(std::string_view line)
{
    auto skipSpace = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    auto take = [&line](std::string_view word) {
        if (line.substr(0, word.size()) != word) return false;
        line.remove_prefix(word.size());
        return true;
    };
    skipSpace();
    if (!take("#")) return {};
    skipSpace();
    if (!take("include")) return {};
    skipSpace();
    if (!take("\"game/")) return {};
    const std::size_t end = line.find('"');
    if (end == std::string_view::npos) return {};
    return "game/" + std::string(line.substr(0, end));
}

TEST(IncludeFloors, TheIncludeReaderFindsGameIncludesOnly)
{
    EXPECT_EQ(gameIncludeOf("#include \"game/data/UserInfo.h\""), "game/data/UserInfo.h");
    EXPECT_EQ(gameIncludeOf("  #  include\t\"game/app/X.h\" // why"), "game/app/X.h");
    EXPECT_EQ(gameIncludeOf("#include \"engine/io/FileUtils.h\""), "");
    EXPECT_EQ(gameIncludeOf("#include <game/data/UserInfo.h>"), "");
    EXPECT_EQ(gameIncludeOf("// #include \"game/app/X.h\""), "");
    EXPECT_EQ(gameIncludeOf("#include \"game/app/X.h"), "") << "unterminated";
}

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
                const std::string included = gameIncludeOf(line);
                if (included.empty()) continue;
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
