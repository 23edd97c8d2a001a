// The desktop's stand-ins for the host's services.
#include "engine/platform/Host.h"

#include "engine/core/Trace.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A new tab, told nothing of the game's page (browsers allow it inside a person's gesture).
// clang-format off
EM_JS(void, gillwick_open_page, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; openInBrowser() hands it to posix_spawnp so the
// child gets this process's environment.
extern char** environ;
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// Pairs a host method name with the page it opens. Both point at string literals, so urlFor() can
// hand one out with no question of ownership.
struct Page {
    const char* method;
    const char* url;
};
// The studio's pages (the phone's host knows them too).
constexpr Page kPages[] = {
    {"rateApp", "https://play.google.com/store/apps/details?id=com.gillwick.game"},
    {"openFacebookPage", "https://www.facebook.com/gillwick.game"},
    {"openHomepage", "https://gillwick.game/"},
    {"openArtworkPage", "https://gillwick.game/artwork"},
    {"openYoutubePage", "https://www.youtube.com/@gillwickgame"},
};

// Compares the text, since == on two char pointers would compare addresses. Neither may be null.
bool is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// The pointer leads into the caller's own list, because copying an initializer_list does not copy
// its elements; it is good only while that list lives. Null past the end lets call() treat an
// argument left out as empty or 0.
const HostValue* argument(std::initializer_list<HostValue> args, std::size_t index)
{
    return index < args.size() ? args.begin() + index : nullptr;
}

// "share-20240131-235959" from the wall clock, in UTC.
std::string shareStem()
{
    const double wall = Clock::get().wallSeconds();
    // Casting NaN or infinity to an integer is undefined, so such a time becomes 0 and the stem
    // "share-19700101-000000".
    const std::time_t seconds = std::isfinite(wall) ? static_cast<std::time_t>(wall) : 0;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    // 0 means the stamp did not fit and the buffer's content is unspecified. The usual stamp takes
    // 15 characters and the terminator.
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc) == 0) return "share";
    return std::string("share-") + stamp;
}

} // namespace

DesktopHost::DesktopHost() : urlOpener_(&DesktopHost::openInBrowser) {}

// Null for a name not in the table: call() relies on it to go on and answer false.
const char* DesktopHost::urlFor(const char* method)
{
    for (const Page& page : kPages)
        if (is(page.method, method)) return page.url;
    return nullptr;
}

// A folder set explicitly wins; otherwise the writable path is asked for on each call, not
// remembered.
std::string DesktopHost::shareFolder() const
{
    if (!shareFolder_.empty()) return shareFolder_;
    return (fs::path(FileUtils::getInstance().getWritablePath()) / "shared").string();
}

// True means the request was handed over, not that a page appeared: nobody waits for the outcome.
bool DesktopHost::openInBrowser(const std::string& url)
{
#ifdef __EMSCRIPTEN__
    // In the browser there is no xdg-open, and no process to start: the page opens in a tab.
    gillwick_open_page(url.c_str());
    return true;
#else
    // One argument vector, no shell: nothing in the address can become a command.
    std::string program = "xdg-open";
    // A copy, because argv takes pointers to mutable characters and `url` is const.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // Looks the program up in PATH, and reports failure by its return value instead of errno.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open may wait for the browser; reap it whenever it ends.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
#endif
}

void DesktopHost::say(const std::string& line) const
{
    if (notice_) {
        notice_(line);
    } else {
        std::fprintf(stderr, "gillwick: %s\n", line.c_str());
    }
}

// Picks the service by class, method name and JNI signature together; a known name with another
// signature is not handled. True means the call was recognised here, even when the action itself
// failed, as with a link that does not open or a share that cannot be written. `result` is written
// by the boot time call alone and may be null.
bool DesktopHost::call(HostClass hostClass, const char* method, const char* signature,
                       std::initializer_list<HostValue> args, HostValue* result)
{
    if (hostClass == HostClass::Social) {
        if (is(method, "getCurrentTimeSinceLastBootInSec") && is(signature, "()F")) {
            if (result) *result = HostValue::ofFloat(static_cast<float>(Clock::get().bootSeconds()));
            return true;
        }
        if (is(method, "openActionSheetWithMessage") &&
            is(signature, "(Ljava/lang/String;Ljava/lang/String;)V")) {
            const HostValue* message = argument(args, 0);
            const HostValue* image = argument(args, 1);
            share(message ? message->stringValue : nullptr, image ? image->stringValue : nullptr);
            return true;
        }
        if (is(method, "showExitPopup") && is(signature, "()V")) {
            // With no dialog set the call counts as not handled, and nothing is traced.
            if (!exitDialog_) return false;
            Trace::emit("exitDialog");
            // Runs a copy, so the function stays alive even if the dialog replaces or clears
            // exitDialog_ while it runs.
            ExitDialog dialog = exitDialog_;
            dialog();
            return true;
        }
        // The link is traced before the attempt, so the trace has it whether or not it opens; a
        // failure goes to say().
        if (const char* url = urlFor(method); url && is(signature, "()V")) {
            Trace::emit("link", {{"url", url}});
            if (!urlOpener_ || !urlOpener_(url)) say(std::string("could not open ") + url);
            return true;
        }
        return false;
    }
    if (hostClass == HostClass::Activity) {
        if (is(method, "registerLocalNotification") && is(signature, "(Ljava/lang/String;II)V")) {
            const HostValue* text = argument(args, 0);
            const HostValue* delay = argument(args, 1);
            const HostValue* id = argument(args, 2);
            // The notification is only traced, not scheduled. Arguments left out are traced as 0
            // or empty text.
            Trace::emit("notify", {{"id", id ? static_cast<int>(id->intValue) : 0},
                                   {"delay", delay ? static_cast<int>(delay->intValue) : 0},
                                   {"text", text && text->stringValue ? text->stringValue : ""}});
            return true;
        }
        // Nothing the desktop registers stays pending.
        if (is(method, "cancelAllNotifications") && is(signature, "()V")) return true;
    }
    return false;
}

// Writes the message to a text file and copies the picture beside it under the same stem. The text
// is required: without it the share ends with an error trace. The picture is optional, and a
// failed copy only leaves it out.
void DesktopHost::share(const char* message, const char* imagePath)
{
    const fs::path folder = shareFolder();
    std::error_code error;
    // The error is not checked here: if the folder is not there, opening the text file fails and
    // is reported below.
    fs::create_directories(folder, error);
    // A second share within the same second gets a number of its own.
    const std::string base = shareStem();
    std::string stem = base;
    // With "share-20240131-235959.txt" taken, the next stems end in "-2", "-3" and so on. An error
    // from exists() reads as false, which ends the loop.
    for (int n = 2; fs::exists(folder / (stem + ".txt"), error); ++n)
        stem = base + "-" + std::to_string(n);

    const fs::path text = folder / (stem + ".txt");
    std::ofstream out(text, std::ios::binary | std::ios::trunc);
    out << (message ? message : "") << '\n';
    out.close();
    // Tested after close(), which flushes the buffer, so a write that fails only at that point is
    // caught too.
    if (!out) {
        say("could not share: " + text.string() + " cannot be written");
        Trace::emit("share", {{"error", text.string()}});
        return;
    }
    std::string picture;
    if (imagePath && *imagePath) {
        const fs::path image = folder / (stem + ".png");
        if (fs::copy_file(imagePath, image, fs::copy_options::overwrite_existing, error)) {
            picture = image.string();
        } else {
            say("the picture " + std::string(imagePath) + " could not be shared (" + error.message() + ")");
        }
    }
    say("shared into " + folder.string() + ": " + text.filename().string() +
        (picture.empty() ? "" : " and " + fs::path(picture).filename().string()));
    // "picture" is empty both when none was given and when its copy failed.
    Trace::emit("share", {{"folder", folder.string()}, {"text", text.string()}, {"picture", picture}});
}

} // namespace engine
