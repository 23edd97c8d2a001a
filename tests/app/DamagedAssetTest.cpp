// The built game on an asset tree with one file cut to half: the file is named on standard error,
// once, with the reason, and the headless run exits non-zero; the intact tree runs clean.
#include "support/GameBinary.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* file; // relative to the assets folder; empty for none
    const char* said; // what the message says of it
};

class DamagedAssetTest : public ::testing::TestWithParam<Damage> {};

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_P(DamagedAssetTest, TheDamagedFileIsNamedOnceAndTheRunFails)
{
    const Damage damage = GetParam();
    const fs::path assets = fs::absolute(testing_support::gameAssets());
    ASSERT_TRUE(fs::exists(assets / "iphonehd5")) << "no generated assets at " << assets;
    const fs::path root = fs::temp_directory_path() / ("gillwick-damaged-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Links to every file but the damaged one, which is a copy cut to half.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path to = root / "assets" / fs::relative(entry.path(), assets);
        if (entry.is_directory()) fs::create_directories(to, error);
        else fs::create_symlink(entry.path(), to, error);
        ASSERT_FALSE(error) << to << ": " << error.message();
    }
    const std::string damaged = *damage.file ? (root / "assets" / damage.file).string() : std::string();
    if (!damaged.empty()) {
        std::ifstream in(assets / damage.file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 2u);
        fs::remove(damaged, error);
        std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const fs::path errors = root / "stderr.txt";
    const std::string command = "'" + testing_support::gameBinary() + "' --headless --autoplay --seconds 12 --assets '" +
                                (root / "assets").string() + "' --data-dir '" + (root / "data").string() +
                                "' >/dev/null 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(root);
    ASSERT_TRUE(WIFEXITED(status));
    if (damaged.empty()) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << said;
        EXPECT_EQ(count(said, "cannot be loaded"), 0u) << said;
        return;
    }
    EXPECT_NE(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(count(said, "the asset " + damaged + " cannot be loaded: " + damage.said), 1u) << said;
    EXPECT_NE(said.find("failed to load"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    CutToHalf, DamagedAssetTest,
    ::testing::Values(Damage{"", ""}, Damage{"iphonehd5/gillwick0.png", "a PNG image-data chunk is longer than the file"},
                      Damage{"iphonehd5/gillwick0.plist", "it is no property list"},
                      Damage{"spines/fish/skeleton.atlas.txt", "it is not a Spine atlas"}));

} // namespace
