/*
 * Drives a DesktopHost, mostly through the static Host calls, and checks what it leaves behind:
 * files in the share folder, notice lines, trace events and return values. The fixture gives each
 * test a temporary folder, which serves as the writable path and holds the trace, and a clock that
 * stands still, so file names can be spelled out exactly. Notices arrive in a vector through a
 * callback, while trace events are read back from the file on disk. Clock, host, trace and
 * writable path are process-wide, so TearDown has to undo what SetUp installs.
 */
#include "support/EngineFixture.h"

#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Host.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string instead of an error, so the
// comparison with the expected text is what fails. Binary mode keeps the bytes exactly as written.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopHostTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        folder = fs::temp_directory_path() / ("gillwick-desktop-host-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder of the same name may be left from an earlier
        // run. An old share file in it would make the host pick a numbered name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        previousWritable = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(folder.string());
        // The clock and the host are members of the fixture, so these pointers must be taken out
        // again before the fixture is destroyed.
        Clock::install(&clock);
        Host::install(&host);
        host.setNotice([this](const std::string& line) { notices.push_back(line); });
        // When this fails, googletest skips the test body but still runs TearDown.
        ASSERT_TRUE(Trace::open((folder / "trace.jsonl").string()));
    }
    void TearDown() override
    {
        // The trace file lies in the folder removed below, so it is closed first.
        Trace::close();
        Host::install(nullptr);
        Clock::install(nullptr);
        FileUtils::getInstance().setWritablePath(previousWritable);
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // The trace's events of kind `event`.
    std::vector<nlohmann::json> traced(const std::string& event) const
    {
        std::vector<nlohmann::json> found;
        // Reads the file while the trace is still open, so it counts on finished events having
        // reached the disk. Each line is a JSON document of its own; a malformed one throws and
        // fails the test.
        std::istringstream lines(readFile(folder / "trace.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            auto json = nlohmann::json::parse(line);
            if (json["event"] == event) found.push_back(json);
        }
        return found;
    }
    // A null image stands for a share without a picture.
    void share(const char* message, const char* image)
    {
        Host::callVoid(HostClass::Social, "openActionSheetWithMessage",
                       "(Ljava/lang/String;Ljava/lang/String;)V",
                       {HostValue::ofString(message), HostValue::ofString(image)});
    }

    fs::path folder;
    std::string previousWritable;
    // One second before the month ends: a name made in a time zone ahead of UTC would carry a
    // February date. The second value is what the host reports as the time since boot.
    ManualClock clock{1706745599, 4321}; // 2024-01-31 23:59:59 UTC
    DesktopHost host;
    std::vector<std::string> notices;
};

TEST_F(DesktopHostTest, ASharePutsTheMessageAndThePictureInTheShareFolderAndSaysWhere)
{
    const fs::path picture = folder / "share.png";
    // The temporary stream closes at the end of this statement, so the whole picture is on disk
    // before the share copies it.
    std::ofstream(picture, std::ios::binary) << "\x89PNG picture";
    share("Best 1234 \xF0\x9F\x90\x9F", picture.string().c_str());

    const fs::path shared = folder / "shared";
    // No test code set this folder: it defaults to "shared" under the writable path.
    EXPECT_EQ(host.shareFolder(), shared.string());
    EXPECT_EQ(readFile(shared / "share-20240131-235959.txt"), "Best 1234 \xF0\x9F\x90\x9F\n");
    EXPECT_EQ(readFile(shared / "share-20240131-235959.png"), "\x89PNG picture");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(shared.string()), std::string::npos) << notices[0];
    const auto events = traced("share");
    ASSERT_EQ(events.size(), 1u);
    // The trace names the copy, not the picture that was passed in.
    EXPECT_EQ(events[0]["picture"], (shared / "share-20240131-235959.png").string());

    // A failed capture shares the text alone; a second share in the same second keeps the first.
    share("Just text", nullptr);
    EXPECT_EQ(readFile(shared / "share-20240131-235959-2.txt"), "Just text\n");
    EXPECT_FALSE(fs::exists(shared / "share-20240131-235959-2.png"));
    EXPECT_EQ(readFile(shared / "share-20240131-235959.txt"), "Best 1234 \xF0\x9F\x90\x9F\n");
}

TEST_F(DesktopHostTest, AShareThatCannotBeWrittenSaysSo)
{
    // A plain file can have no children, so creating a folder below it fails whatever rights the
    // user has.
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    host.setShareFolder((folder / "blocked" / "shared").string());
    share("text", nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("could not share"), std::string::npos) << notices[0];
    EXPECT_EQ(traced("share").at(0).count("error"), 1u);
}

TEST_F(DesktopHostTest, SocialLinksOpenTheirPagesAndAFailedOpenIsSaid)
{
    std::vector<std::string> opened;
    host.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        // The address is already in the list here, so the size is 1 for the first call and 2 for
        // the second: the first open succeeds and the second fails, which leaves one notice, about
        // opened[1].
        return opened.size() == 1;
    });
    for (const char* method : {"openFacebookPage", "rateApp"})
        Host::callVoid(HostClass::Social, method, "()V");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], DesktopHost::urlFor("openFacebookPage"));
    EXPECT_EQ(opened[1], DesktopHost::urlFor("rateApp"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(opened[1]), std::string::npos);
    // The failed open is traced as well as the one that worked.
    EXPECT_EQ(traced("link").size(), 2u);
    for (const char* method : {"openHomepage", "openArtworkPage", "openYoutubePage"})
        EXPECT_NE(DesktopHost::urlFor(method), nullptr) << method;
}

TEST_F(DesktopHostTest, TheBrowserGetsTheAddressAsOneArgumentWithNoShellBetween)
{
    // A stand-in xdg-open first on the PATH that writes down the arguments it was given.
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    const fs::path log = folder / "args.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // Writes the argument count, then each argument on its own line. The text goes to a
        // ".part" file that is then renamed, so the log never exists half written for the loop
        // below to read.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << log.string() << ".part'\nmv '"
               << log.string() << ".part' '" << log.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const fs::path marker = folder / "ran";
    // A shell reading this address would split it at the space and run one of the touch commands,
    // which would create the marker.
    const std::string url = "https://gillwick.game/a b?x=1&y=$(touch " + marker.string() + ");touch " +
                            marker.string() + " `touch " + marker.string() + "`";
    // PATH is put back before the assertion, which could return early and leave the changed value
    // to later tests.
    const bool started = DesktopHost::openInBrowser(url);
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(started);
    // The opener runs as a process of its own, so its log is awaited for up to 500 times 10 ms,
    // five seconds.
    for (int i = 0; i < 500 && !fs::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile(log), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DesktopHostTest, NotificationsAreTracedAndNoVideoIsEverAvailable)
{
    // The two integers go in as delay, then id.
    Host::callVoid(HostClass::Activity, "registerLocalNotification", "(Ljava/lang/String;II)V",
                   {HostValue::ofString("Your gift is ready"), HostValue::ofInt(21630), HostValue::ofInt(1)});
    const auto events = traced("notify");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], 1);
    EXPECT_EQ(events[0]["delay"], 21630);
    EXPECT_EQ(events[0]["text"], "Your gift is ready");

    EXPECT_FALSE(Host::callBool(HostClass::RewardedVideo, "isVideoAvailable", "()Z"));
    EXPECT_FALSE(Host::callBool(HostClass::Offers, "isVideoReady", "()Z"));
    EXPECT_FALSE(Host::callBool(HostClass::GameServices, "isSignedIn", "()Z"));
    EXPECT_FLOAT_EQ(Host::callFloat(HostClass::Social, "getCurrentTimeSinceLastBootInSec", "()F"), 4321);
}

TEST_F(DesktopHostTest, TheExitDialogIsTheFrontEndsOrMissing)
{
    HostValue none;
    // False means that nothing handled the call, here because no dialog is set yet. Once one is
    // set, it runs before the call returns.
    EXPECT_FALSE(host.call(HostClass::Social, "showExitPopup", "()V", {}, &none));
    int shown = 0;
    host.setExitDialog([&] { ++shown; });
    EXPECT_TRUE(host.call(HostClass::Social, "showExitPopup", "()V", {}, &none));
    EXPECT_EQ(shown, 1);
}

} // namespace
