// `gillwick --headless --screenshot T:FILE.png` draws offscreen and writes the frame at T; a
// screenshot that cannot be taken makes the run fail.
#include "support/GameBinary.h"

#include "engine/io/FileUtils.h"
#include "engine/platform/egl/EglOffscreenContext.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fixture that runs the game binary through the shell and judges each run by its exit code and by
// the files it leaves. Each test gets a folder of its own, which also holds the game's data
// directory, so runs share no saved state.
class HeadlessScreenshotTest : public ::testing::Test {
protected:
    // Every check here is fatal, so a missing binary, missing assets or a machine without
    // offscreen GL ends SetUp with a message saying what to install or build, and the test body is
    // skipped.
    void SetUp() override
    {
        binary_ = testing_support::gameBinary();
        assets_ = testing_support::gameAssets();
        ASSERT_TRUE(fs::exists(binary_)) << "no game binary at " << binary_ << " (build the gillwick target)";
        ASSERT_TRUE(fs::exists(fs::path(assets_) / "iphonehd5"))
            << "no generated assets in " << assets_ << " (build with GILLWICK_GENERATE_ASSETS=ON)";
        std::string error;
        // Asks only whether a context can be made at all, so 4 by 4 is enough.
        ASSERT_TRUE(engine::EglOffscreenContext::create(4, 4, &error))
            << "no offscreen GLES2 context (" << error << "): Mesa's EGL (libegl-mesa0, libgl1-mesa-dri)";
        // The process id keeps test processes running side by side apart. The folder is removed
        // first because an id can come round again and leave old files under the same name.
        folder_ = fs::path(::testing::TempDir()) / ("headless-screenshot-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stopped early, and folder_ is then still empty.
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    // The arguments are appended without quotes so that one string can carry several options; the
    // shell splits them at spaces, so a path among them must contain none.
    int run(const std::string& arguments)
    {
        std::string command = "'" + binary_ + "' --headless --assets '" + assets_ + "' --data-dir '" +
                              (folder_ / "data").string() + "' " + arguments + " > /dev/null 2>&1";
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. Anything but a normal exit becomes
        // -1, which never equals the 0 of a good run.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string binary_, assets_;
    fs::path folder_;
};

TEST_F(HeadlessScreenshotTest, WritesAPngOfTheFrameAtItsTime)
{
    std::string shot = (folder_ / "shot.png").string();
    ASSERT_EQ(run("--seconds 1 --frame-size 320x568 --screenshot 0.5:" + shot), 0);
    // The file is read back and decoded, so the size checked below is that of the image itself.
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(shot);
    auto image = engine::Texture2D::createWithImageData(bytes.data(), bytes.size());
    ASSERT_TRUE(image) << "no PNG at " << shot;
    EXPECT_EQ(image->getPixelsWide(), 320);
    EXPECT_EQ(image->getPixelsHigh(), 568);
}

TEST_F(HeadlessScreenshotTest, AScreenshotThatIsNeverTakenFailsTheRun)
{
    // The run ends at 0.5 s, so the frame due at 2 s is never reached.
    EXPECT_NE(run("--seconds 0.5 --screenshot 2:" + (folder_ / "late.png").string()), 0);
    EXPECT_FALSE(fs::exists(folder_ / "late.png"));
    // Here 0.2 s does fall within the run, so the failure has to come from writing: the parent
    // folders do not exist, and the closing slash makes the path name a folder.
    EXPECT_NE(run("--seconds 0.5 --screenshot 0.2:" +
                  (folder_ / "no-such-folder" / "x" / "shot.png").string() + "/"),
              0)
        << "an unwritable path";
}

// Sizes the command line takes (a side up to 16384) that the offscreen renderer cannot draw in any
// reasonable time or memory are refused when the context is made, and the run ends at once.
TEST_F(HeadlessScreenshotTest, AFrameTooLargeToDrawIsRefusedAtTheStart)
{
    // `says` is a piece of the error text, which shows that the size was refused for the expected
    // reason and not because no context could be made.
    struct Case {
        int width, height;
        const char* says;
    };
    // The two cases meet different limits. 16384 x 16384 is 268,435,456 pixels, too many in all;
    // 100000 x 1 is only 100,000 pixels, but one side is too long.
    const Case cases[] = {
        {16384, 16384, "pixels"},
        {100000, 1, "larger than this renderer draws"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string error;
        EXPECT_FALSE(engine::EglOffscreenContext::create(c.width, c.height, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // An ordinary frame must still pass, or a limit that refused everything would satisfy the loop
    // above.
    std::string error;
    EXPECT_TRUE(engine::EglOffscreenContext::create(1136, 640, &error)) << error;

    // Through the binary: a guard ends it should it run on regardless (it took 600 s and 5.5 GB).
    const std::string shot = (folder_ / "huge.png").string();
    const std::string command = "timeout -s KILL 120 '" + binary_ + "' --headless --assets '" + assets_ +
                                "' --data-dir '" + (folder_ / "data").string() +
                                "' --seconds 600 --frame-size 16384x16384 --screenshot 1:" + shot +
                                " > /dev/null 2>&1";
    // Exit code 1 is the program's own refusal. A run ended by the guard's KILL does not give 1,
    // so the two cannot be confused.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_FALSE(fs::exists(shot));
}

} // namespace
